/*
 * Colours the editor's controls and draws lines, headers, frames and bands on its panes, with
 * colours from the current skin. Apply does the full pass while the editor loads, PaintAfterResize
 * redraws what depends on the size, and the two tab methods recolour the tabs when the choice
 * changes. The drawing methods paint on a pane's surface at the size the pane has at that moment
 * and then refresh it, so the panes must be placed first. The object holds only a reference to the
 * controls, which must outlive it.
 */
#include <QPainter>

#include "core/skin/skinpalette.h"
#include "editor/editorskin.h"

#include "editor/editorcontrols.h"
#include "editor/editorfields.h"
#include "editor/editortoolbar.h"
#include "editor/editorpaint.h"
#include "platform/fonts.h"
#include "platform/picturebox.h"
#include "platform/qvbotton.h"

namespace editor {

namespace {

// The window's default font, used by the pane captions.
QFont CaptionFont() { return platform::SongTi(9); }

}  // namespace

// The page frames, the two holder bands and the side pane edges are not drawn here; they come with
// PaintAfterResize. An opening needs both calls for the complete look.
void EditorSkin::Apply(QWidget& window) const {
    const core::SkinPalette& pal = core::Skin();
    // 1. Back colours.
    QPalette own = window.palette();
    // Only the Window role is changed, on a copy of the window's palette, so its other colours
    // stay as they were.
    own.setColor(QPalette::Window, platform::WinColor(pal.FormBackColor));
    window.setPalette(own);
    // Qt does not fill a child widget with its palette's Window colour unless this is on.
    window.setAutoFillBackground(true);
    ui_.Pictitle->SetBackColor(pal.FormBackColor);
    ui_.Pictool->SetBackColor(pal.ToolbarBackColor);
    // The helper panes (Picts, Picms) are built later in the load and colour themselves.
    for (platform::PictureBox* box : {ui_.Picpic, ui_.Picdata, ui_.Picdata2, ui_.RptPictureBox, ui_.Picmc, ui_.Picyc3,
                                      ui_.Picyc})
        box->SetBackColor(pal.PanelBackColor);
    // 2. Tool-bar separators.
    for (platform::LineControl* line : {ui_.Linetool1, ui_.Linetool2}) line->SetBorderColor(pal.FrameColor);
    // 3. Report picture slots.
    for (platform::PictureBox* slot : ui_.Picload) slot->SetBackColor(pal.PanelBackColor);
    // 4. to 7.
    drawToolbarLine();
    // The headers are drawn on panes whose back colour was set in step 1, so the colouring stays
    // ahead of the drawing.
    drawPatientPaneHeader();
    ui_.PicdataLine->SetBorderColor(pal.FrameColor);
    drawReportPicturePaneHeader();
    ui_.RptPictureBoxLine->SetBorderColor(pal.FrameColor);
    drawBottomBar();
    // 8. Buttons.
    for (const EditorButtonRow& button : kEditorButtons) core::ToolbarButtonStyle(ui_.*button.member);
    // A row holds a pointer to a member of the controls, not a button; ui_.*button.member finds
    // the button of this opening, so the same tables serve each opening.
    for (const EditorButtonRow& button : kVideoButtons) core::DialogButtonStyle(ui_.*button.member);
    for (const EditorButtonRow& button : kPrestoreButtons) core::DialogButtonStyle(ui_.*button.member);
    for (const EditorButtonRow& button : kReportPictureButtons) core::DialogButtonStyle(ui_.*button.member);
    // The six tabs get one common style here. ColourPageTabs and ColourHelperTabs are what set the
    // chosen tab apart.
    for (platform::Qvbotton* tab : {ui_.Buttninfo, ui_.Buttnpic, ui_.btnMS, ui_.btnFH, ui_.btnCK, ui_.btnYC})
        core::TabButtonStyle(tab, true);
}

void EditorSkin::drawToolbarLine() const {
    platform::PictureBox* tool = ui_.Pictool;
    QPainter p(&tool->Surface());
    core::DrawToolbarLine(p, tool->width(), tool->height());
    // The painter is ended before the refresh, so the drawing is finished and the surface free
    // when the box shows it.
    p.end();
    tool->Refresh();
}

// Runs from Apply only. After a resize this pane gets new edges from paintSidePaneEdges, but its
// header is not drawn again.
void EditorSkin::drawPatientPaneHeader() const {
    platform::PictureBox* pane = ui_.Picdata;
    PaintPaneHeader(pane->Surface(), pane->width(), pane->height(), core::Skin(), QStringLiteral("基本信息"),
                    CaptionFont(), false);
    pane->Refresh();
}

void EditorSkin::drawReportPicturePaneHeader() const {
    platform::PictureBox* pane = ui_.RptPictureBox;
    PaintPaneHeader(pane->Surface(), pane->width(), pane->height(), core::Skin(), QStringLiteral("报告图像"),
                    CaptionFont(), true);
    pane->Refresh();
}

void EditorSkin::drawBottomBar() const {
    platform::PictureBox* bar = ui_.Picbottom;
    PaintBottomBar(bar->Surface(), bar->width(), bar->height(), core::Skin());
    bar->Refresh();
}

void EditorSkin::paintFindingsPage() const {
    platform::PictureBox* page = ui_.Picdata2;
    // The surface is cleared first, or the frame drawn for the previous size would stay visible
    // beside the new one.
    page->Cls();
    PaintFindingsPageFrame(page->Surface(), page->width(), page->height(), core::Skin().FrameColor);
    page->Refresh();
}

void EditorSkin::paintVideoPage() const {
    platform::PictureBox* page = ui_.Picpic;
    // Cleared for the same reason as the findings page: the frame follows the new size.
    page->Cls();
    PaintVideoPageFrame(page->Surface(), page->width(), page->height(), core::Skin().FrameColor);
    page->Refresh();
}

void EditorSkin::paintHelperBand() const {
    platform::PictureBox* holder = ui_.PicmcRect;
    // Apply does not colour PicmcRect, so its back colour is set here, before the band is drawn
    // over it.
    holder->SetBackColor(core::Skin().FormBackColor);
    PaintHolderBand(holder->Surface(), holder->width(), core::Skin(), QString(), CaptionFont());
    holder->Refresh();
}

void EditorSkin::paintPrestoreBand() const {
    platform::PictureBox* band = ui_.PicRect;
    PaintHolderBand(band->Surface(), band->width(), core::Skin(), QStringLiteral("采图预存区"), CaptionFont());
    band->Refresh();
}

// Handles the two side panes alike, each paired with the separator line that belongs to its lower
// edge.
void EditorSkin::paintSidePaneEdges() const {
    const std::pair<platform::PictureBox*, platform::LineControl*> panes[] = {{ui_.Picdata, ui_.PicdataLine},
                                                                               {ui_.RptPictureBox, ui_.RptPictureBoxLine}};
    for (const auto& [pane, line] : panes) {
        editor::PaintSidePaneEdges(pane->Surface(), pane->width(), pane->height(), core::Skin().FrameColor);
        pane->Refresh();
        // The line keeps its horizontal ends and moves to the pane's last pixel row: a pane 400
        // high puts it at 399, since rows count from 0.
        line->SetPoints(line->X1(), pane->height() - 1, line->X2(), pane->height() - 1);
    }
}

// Call it after the panes have their new geometry, because each step reads the current width and
// height. Back colours and button styles do not depend on the size and are left to Apply, except
// for the helper band's.
void EditorSkin::PaintAfterResize() const {
    drawToolbarLine();
    drawBottomBar();
    paintFindingsPage();
    paintVideoPage();
    paintHelperBand();
    paintPrestoreBand();
    paintSidePaneEdges();
}

void EditorSkin::ColourPageTabs(int viewStyle) const {
    const core::SkinPalette& pal = core::Skin();
    platform::Qvbotton* info = ui_.Buttninfo;
    platform::Qvbotton* pic = ui_.Buttnpic;
    // Only 1 makes the picture tab active; any other value, 0 or 2 alike, makes the findings tab
    // active. Both tabs are recoloured at each call, so the earlier state need not be known.
    platform::Qvbotton* active = viewStyle == 1 ? pic : info;
    platform::Qvbotton* inactive = viewStyle == 1 ? info : pic;
    core::SetTabColors(inactive, core::AdjustColor(pal.AccentColor, 60), core::AdjustColor(pal.AccentColor, 5));
    core::SetTabColors(active, core::AdjustColor(pal.PanelBackColor, 10), core::AdjustColor(pal.AccentColor, -20));
}

void EditorSkin::ColourHelperTabs(platform::Qvbotton* selected) const {
    // Without a selected tab the colours stay as they are.
    if (!selected) return;
    const platform::WinColorValue accent = core::Skin().AccentColor;
    core::SetTabColors(selected, core::AdjustColor(accent, 30), core::AdjustColor(accent, 10));
    for (platform::Qvbotton* tab : {ui_.btnCK, ui_.btnFH, ui_.btnMS, ui_.btnYC}) {
        // The selected tab is passed over, or the loop would overwrite the colours it has just
        // been given. A null tab is passed over too.
        if (tab && tab != selected)
            core::SetTabColors(tab, core::AdjustColor(accent, 80), core::AdjustColor(accent, 40));
    }
}

}  // namespace editor
