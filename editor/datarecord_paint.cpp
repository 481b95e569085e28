// The report editor's colours and drawings from the skin palette.
#include <QPainter>

#include "core/skin/skinpalette.h"
#include "editor/datarecord.h"
#include "editor/editorfields.h"
#include "editor/editorpaint.h"
#include "platform/fonts.h"
#include "platform/picturebox.h"
#include "platform/qvbotton.h"

namespace editor {

namespace {

// Searches the whole tree below root by objectName and type; a null root, an unknown name or a
// control of another type gives null.
template <class T>
T* Child(const QWidget* root, const char* name) {
    return root ? root->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}

// The window's default font, used by the pane captions.
QFont CaptionFont() { return platform::SongTi(9); }

}  // namespace

// Takes the colours from the current skin and finds the controls by name. The controls must
// already be built, since most of the lookups are used without a null check.
void DataRecord::ApplySkin() {
    const core::SkinPalette& pal = core::Skin();
    // 1. Back colours.
    QPalette own = palette();
    own.setColor(QPalette::Window, platform::WinColor(pal.FormBackColor));
    setPalette(own);
    setAutoFillBackground(true);
    Child<platform::PictureBox>(body_, "Pictitle")->SetBackColor(pal.FormBackColor);
    Child<platform::PictureBox>(body_, "Pictool")->SetBackColor(pal.ToolbarBackColor);
    // A name that has no PictureBox under the body is passed over here.
    for (const char* name : {"Picpic", "Picdata", "Picdata2", "RptPictureBox", "Picmc", "Picts", "Picms", "Picyc3",
                             "Picyc"})
        if (auto* box = Child<platform::PictureBox>(body_, name))  // helper panes of their own colour themselves
            box->SetBackColor(pal.PanelBackColor);
    // 2. Tool-bar separators.
    for (const char* name : {"Linetool1", "Linetool2"})
        Child<platform::LineControl>(body_, name)->SetBorderColor(pal.FrameColor);
    // 3. Report picture slots.
    for (int j = 1; j <= 4; ++j) Picload(j)->SetBackColor(pal.PanelBackColor);
    // 4. to 7.
    DrawToolbarLine();
    // Headers and bottom bar are drawn at the size the panes have now, so a later change of size
    // calls for drawing them again.
    DrawPatientPaneHeader();
    Child<platform::LineControl>(body_, "PicdataLine")->SetBorderColor(pal.FrameColor);
    DrawReportPicturePaneHeader();
    Child<platform::LineControl>(body_, "RptPictureBoxLine")->SetBorderColor(pal.FrameColor);
    DrawBottomBar();
    // 8. Buttons.
    for (const EditorButtonSpec& button : kEditorButtons)
        core::ToolbarButtonStyle(Child<platform::Qvbotton>(body_, button.control));
    for (const char* name : {"BVidOn", "BVidForm", "BVidSet", "BVidavi", "Bcodec", "BVidCapture", "ButtonAddPic",
                             "Bpicview1", "ButtonDelPic", "ButtonConvert", "Bpicback", "Bpicview2", "ButtonDelPicR"})
        core::DialogButtonStyle(Child<platform::Qvbotton>(body_, name));
    // All six tabs get the same style here. Which one is active is shown by ColourPageTabs and
    // ColourHelperTabs, which have to run afterwards to mark it.
    for (const char* name : {"Buttninfo", "Buttnpic", "btnMS", "btnFH", "btnCK", "btnYC"})
        core::TabButtonStyle(Child<platform::Qvbotton>(body_, name), true);
}

// The painter is ended before Refresh, so that the drawing on the surface is finished before it is
// shown.
void DataRecord::DrawToolbarLine() {
    auto* tool = Child<platform::PictureBox>(body_, "Pictool");
    QPainter p(&tool->Surface());
    core::DrawToolbarLine(p, tool->width(), tool->height());
    p.end();
    tool->Refresh();
}

void DataRecord::DrawPatientPaneHeader() {
    auto* pane = Child<platform::PictureBox>(body_, "Picdata");
    PaintPaneHeader(pane->Surface(), pane->width(), pane->height(), core::Skin(), QStringLiteral("基本信息"),
                    CaptionFont(), false);
    pane->Refresh();
}

// Shares its painter with the patient pane; only the caption and the last flag differ.
void DataRecord::DrawReportPicturePaneHeader() {
    auto* pane = Child<platform::PictureBox>(body_, "RptPictureBox");
    PaintPaneHeader(pane->Surface(), pane->width(), pane->height(), core::Skin(), QStringLiteral("报告图像"),
                    CaptionFont(), true);
    pane->Refresh();
}

void DataRecord::DrawBottomBar() {
    auto* bar = Child<platform::PictureBox>(body_, "Picbottom");
    PaintBottomBar(bar->Surface(), bar->width(), bar->height(), core::Skin());
    bar->Refresh();
}

// Cls comes first, as a frame drawn for an earlier size would otherwise stay visible inside the
// new one.
void DataRecord::PaintFindingsPage() {
    auto* page = Child<platform::PictureBox>(body_, "Picdata2");
    page->Cls();
    PaintFindingsPageFrame(page->Surface(), page->width(), page->height(), core::Skin().FrameColor);
    page->Refresh();
}

// Same sequence as the findings page: clear, draw the frame at the present size, show.
void DataRecord::PaintVideoPage() {
    auto* page = Child<platform::PictureBox>(body_, "Picpic");
    page->Cls();
    PaintVideoPageFrame(page->Surface(), page->width(), page->height(), core::Skin().FrameColor);
    page->Refresh();
}

// The back colour is set before the band is painted over it. The caption is empty, as this holder
// is the row of the helper tabs.
void DataRecord::PaintHelperBand() {
    auto* holder = Child<platform::PictureBox>(body_, "PicmcRect");
    holder->SetBackColor(core::Skin().FormBackColor);
    PaintHolderBand(holder->Surface(), holder->width(), core::Skin(), QString(), CaptionFont());
    holder->Refresh();
}

// Uses the same band painter as the helper row, but with a caption and without setting the
// holder's back colour.
void DataRecord::PaintPrestoreBand() {
    auto* band = Child<platform::PictureBox>(body_, "PicRect");
    PaintHolderBand(band->Surface(), band->width(), core::Skin(), QStringLiteral("采图预存区"), CaptionFont());
    band->Refresh();
}

// Redraws the edges of both side panes and moves their bottom lines to the panes' present height.
void DataRecord::PaintSidePaneEdges() {
    for (const char* name : {"Picdata", "RptPictureBox"}) {
        auto* pane = Child<platform::PictureBox>(body_, name);
        // The namespace is needed: inside the class the plain name finds this method, which takes
        // no arguments, and hides the free function.
        editor::PaintSidePaneEdges(pane->Surface(), pane->width(), pane->height(), core::Skin().FrameColor);
        pane->Refresh();
        // QByteArray makes this a comparison of the text; two const char pointers would be
        // compared by address.
        const char* lineName = QByteArray(name) == "Picdata" ? "PicdataLine" : "RptPictureBoxLine";
        auto* line = Child<platform::LineControl>(pane, lineName);
        // Keeps the horizontal ends and moves both to the last pixel row: a pane 400 high gets its
        // line at 399.
        line->SetPoints(line->X1(), pane->height() - 1, line->X2(), pane->height() - 1);
    }
}

// ViewSytle 1 makes Buttnpic the active tab, any other value Buttninfo. The active tab starts from
// the panel's back colour, the inactive one from the accent colour.
void DataRecord::ColourPageTabs() {
    const core::SkinPalette& pal = core::Skin();
    auto* info = Child<platform::Qvbotton>(body_, "Buttninfo");
    auto* pic = Child<platform::Qvbotton>(body_, "Buttnpic");
    platform::Qvbotton* active = ViewSytle == 1 ? pic : info;
    platform::Qvbotton* inactive = ViewSytle == 1 ? info : pic;
    core::SetTabColors(inactive, core::AdjustColor(pal.AccentColor, 60), core::AdjustColor(pal.AccentColor, 5));
    core::SetTabColors(active, core::AdjustColor(pal.PanelBackColor, 10), core::AdjustColor(pal.AccentColor, -20));
}

// The selected tab gets the accent adjusted by 30 and 10, the others by 80 and 40. A null argument
// leaves all tabs as they are.
void DataRecord::ColourHelperTabs(platform::Qvbotton* selected) {
    if (!selected) return;
    const platform::WinColorValue accent = core::Skin().AccentColor;
    core::SetTabColors(selected, core::AdjustColor(accent, 30), core::AdjustColor(accent, 10));
    for (const char* name : {"btnCK", "btnFH", "btnMS", "btnYC"}) {
        auto* tab = Child<platform::Qvbotton>(body_, name);
        // Compared by pointer, so the tab just coloured isn't overwritten with the unselected
        // colours.
        if (tab && tab != selected)
            core::SetTabColors(tab, core::AdjustColor(accent, 80), core::AdjustColor(accent, 40));
    }
}

}  // namespace editor
