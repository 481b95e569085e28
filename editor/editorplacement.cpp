/*
 * Turns the layout's rectangles into widget geometry for one window size. The body is stretched
 * over the window first, then the tool bar and bottom bar take the full width at its top and
 * bottom, and the panes and their contents follow. Two units are in play: a rectangle in twips
 * goes through kTwip, one already in pixels through a scale of 1, so each call must pass the scale
 * that fits its rectangle.
 */
#include "editor/editorplacement.h"

#include <QLineEdit>

#include "editor/editorcontrols.h"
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

// Pixels per twip: multiplying a twip length by it gives pixels.
constexpr float kTwip = 1.0f / kLayoutTwipsPerPixel;

// Each value is rounded on its own, so a right edge can differ by a pixel from the rounded sum:
// left 10.4 and width 10.4 end at 20, though 20.8 rounds to 21.
QRect ToPixels(const LayoutRect& r, float scale) {
    return QRect(qRound(r.left * scale), qRound(r.top * scale), qRound(r.width * scale), qRound(r.height * scale));
}

// A null widget is skipped, so a control that has not been built needs no check by the caller.
void Place(QWidget* w, const LayoutRect& r, float scale) {
    if (w) w->setGeometry(ToPixels(r, scale));
}

}  // namespace

void PlaceControls(const EditorControls& ui, const EditorLayout& l, QWidget& body, QSize window,
                   HelperPanes* panes) {
    body.setGeometry(QRect(QPoint(0, 0), window));
    const int toolHeight = qRound(l.toolHeight * kTwip), bottomHeight = qRound(l.bottomHeight * kTwip);
    ui.Pictool->setGeometry(0, 0, window.width(), toolHeight);
    ui.Picbottom->setGeometry(0, window.height() - bottomHeight, window.width(), bottomHeight);
    Place(ui.Picdata, l.picdata, kTwip);
    Place(ui.Pictitle, l.pictitle, kTwip);
    Place(ui.Picdata2, l.picdata2, kTwip);
    Place(ui.Picpic, l.picpic, kTwip);
    Place(ui.RptPictureBox, l.rptPictureBox, kTwip);
    Place(ui.Picyc, l.picyc, kTwip);
    // Findings page (pixels) and its helper area (twips).
    Place(ui.PicmcRect, l.picmcRect, 1);
    Place(ui.clinicalDiagnosis, l.text14, 1);
    Place(ui.findings, l.text15, 1);
    Place(ui.conclusion, l.text16, 1);
    Place(ui.labels[std::size_t(LabelIndex(QStringLiteral("Label17")))], l.label17, 1);
    Place(ui.Picmc, l.picmc, kTwip);
    // The helper panes exist from the load's step 5 on.
    if (panes) {
        Place(panes->QuickPane(), l.picts, kTwip);
        Place(panes->PhrasePane(), l.picms, kTwip);
        QWidget* words = panes->WordPane();  // its top and height are the word pane's
        words->resize(qRound(l.piczymc.width * kTwip), words->height());
    }
    // Video page (pixels).
    Place(ui.PicRect, l.picRect, 1);
    Place(ui.PicVideo, l.picVideo, 1);
    Place(ui.QvVFW1, l.qvVfw1, 1);
    // The layout's left and top arrays run parallel to kVideoButtons: entry i of each belongs to
    // button i.
    for (int i = 0; i < kVideoButtonCount; ++i)
        Place(ui.*kVideoButtons[i].member,
              LayoutRect{l.videoButtonLeft[i], l.videoButtonTop[i], l.videoButtonWidth, l.videoButtonHeight}, 1);
    // Pre-store strip (pixels inside).
    const int stripWidth = qRound(l.picyc.width * kTwip), stripHeight = qRound(l.picyc.height * kTwip);
    Place(ui.Picyc2, LayoutRect{0, 0, l.picyc2Width, static_cast<float>(stripHeight)}, 1);
    // Picyc3 takes what is left of the strip to the right of its own left edge. With a strip of
    // 200 pixels and a left of 230 the width is 0, not -30.
    Place(ui.Picyc3,
          LayoutRect{l.picyc3Left, 0, qMax(0.0f, stripWidth - l.picyc3Left), static_cast<float>(stripHeight)}, 1);
}

}  // namespace editor
