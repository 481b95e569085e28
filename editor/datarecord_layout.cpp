// Placing the report editor's controls from its layout rules.
#include <QLineEdit>
#include <QResizeEvent>

#include "editor/datarecord.h"
#include "editor/editorfields.h"
#include "editor/helperpanes/descriptionpane.h"
#include "editor/helperpanes/helperpanes.h"
#include "editor/helperpanes/quickbuttonpane.h"
#include "editor/helperpanes/suggestionpane.h"
#include "platform/combobox.h"
#include "platform/picturebox.h"
#include "platform/qvbotton.h"
#include "platform/textbox.h"
#include "platform/videocapture.h"

namespace editor {

namespace {

// Factor for layout values in twips; values already in pixels are placed with a scale of 1.
constexpr float kTwip = 1.0f / kLayoutTwipsPerPixel;

// Position and size are rounded separately, so a right edge can differ by a pixel from the rounded
// sum: left 10.4 and width 10.4 give 10 and 10, ending at 20, not 21.
QRect ToPixels(const LayoutRect& r, float scale) {
    return QRect(qRound(r.left * scale), qRound(r.top * scale), qRound(r.width * scale), qRound(r.height * scale));
}

void Place(QWidget* w, const LayoutRect& r, float scale) {
    if (w) w->setGeometry(ToPixels(r, scale));
}

}  // namespace

// Only places what layout_ already holds; RunWindowRules works the values out first. Passing the
// wrong scale for a rectangle would shrink or blow up its control, so the scale must follow the
// unit of each layout value.
void DataRecord::ApplyGeometry() {
    if (!body_) return;
    const EditorLayout& l = layout_;
    body_->setGeometry(rect());
    const int toolHeight = qRound(l.toolHeight * kTwip), bottomHeight = qRound(l.bottomHeight * kTwip);
    ui_.Pictool->setGeometry(0, 0, width(), toolHeight);
    // Hung from the lower edge: a bar 40 high in a window 600 high starts at 560.
    ui_.Picbottom->setGeometry(0, height() - bottomHeight, width(), bottomHeight);
    Place(ui_.Picdata, l.picdata, kTwip);
    Place(ui_.Pictitle, l.pictitle, kTwip);
    Place(ui_.Picdata2, l.picdata2, kTwip);
    Place(ui_.Picpic, l.picpic, kTwip);
    Place(ui_.RptPictureBox, l.rptPictureBox, kTwip);
    Place(ui_.Picyc, l.picyc, kTwip);
    // Findings page (pixels) and its helper area (twips).
    Place(ui_.PicmcRect, l.picmcRect, 1);
    Place(ui_.clinicalDiagnosis, l.text14, 1);
    Place(ui_.findings, l.text15, 1);
    Place(ui_.conclusion, l.text16, 1);
    Place(FieldLabel(QStringLiteral("Label17")), l.label17, 1);
    Place(ui_.Picmc, l.picmc, kTwip);
    // The helper panes exist from the load's step 5 on.
    if (panes_) {
        Place(panes_->QuickPane(), l.picts, kTwip);
        Place(panes_->PhrasePane(), l.picms, kTwip);
        QWidget* words = panes_->WordPane();  // its top and height are the word pane's
        // Keeping the height lets a pane that EnterViewAfterSave has collapsed to 0 stay collapsed
        // when the window is resized.
        words->resize(qRound(l.piczymc.width * kTwip), words->height());
    }
    // Video page (pixels).
    Place(ui_.PicRect, l.picRect, 1);
    Place(ui_.PicVideo, l.picVideo, 1);
    Place(ui_.QvVFW1, l.qvVfw1, 1);
    // Row i of kVideoButtons takes entry i of the layout's left and top arrays, so both must keep
    // the same order.
    for (int i = 0; i < kVideoButtonCount; ++i)
        Place(ui_.*kVideoButtons[i].member,
              LayoutRect{l.videoButtonLeft[i], l.videoButtonTop[i], l.videoButtonWidth, l.videoButtonHeight}, 1);
    // Pre-store strip (pixels inside).
    const int stripWidth = qRound(l.picyc.width * kTwip), stripHeight = qRound(l.picyc.height * kTwip);
    Place(ui_.Picyc2, LayoutRect{0, 0, l.picyc2Width, static_cast<float>(stripHeight)}, 1);
    // Takes what is left of the strip. With a strip of 500 and a left of 560 the width becomes 0
    // instead of -60.
    Place(ui_.Picyc3,
          LayoutRect{l.picyc3Left, 0, qMax(0.0f, stripWidth - l.picyc3Left), static_cast<float>(stripHeight)}, 1);
}

// The order matters: the rules update layout_ from the window size, ApplyGeometry places the
// controls by it, and the painting then finds the panes at their new sizes.
void DataRecord::RunWindowRules() {
    if (!body_) return;
    const float t = kLayoutTwipsPerPixel;
    const QRect frame = frameGeometry();
    // The rules work in twips, so the outer frame and the inner area are both converted from
    // pixels.
    WindowSize size{frame.width() * t, frame.height() * t, width() * t, height() * t};
    ApplyWindowRules(layout_, size, FitWindow, opening_.ViewSytle);
    ApplyGeometry();
    // The Resize handlers of the panes.
    skin_.PaintAfterResize();
}

// Until loaded_ is set, a resize gets no further than QDialog, so the rules don't run over a
// half-built set of controls.
void DataRecord::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (loaded_) RunWindowRules();
}

}  // namespace editor
