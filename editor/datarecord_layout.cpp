// Placing the report editor's controls from its layout rules.
#include <QResizeEvent>

#include "editor/datarecord.h"
#include "platform/picturebox.h"

namespace editor {

namespace {

constexpr float kTwip = 1.0f / kLayoutTwipsPerPixel;

QRect ToPixels(const LayoutRect& r, float scale) {
    return QRect(qRound(r.left * scale), qRound(r.top * scale), qRound(r.width * scale), qRound(r.height * scale));
}

void Place(QWidget* root, const char* name, const LayoutRect& r, float scale) {
    if (QWidget* w = root->findChild<QWidget*>(QString::fromLatin1(name))) w->setGeometry(ToPixels(r, scale));
}

}  // namespace

void DataRecord::ApplyGeometry() {
    if (!body_) return;
    const EditorLayout& l = layout_;
    body_->setGeometry(rect());
    const int toolHeight = qRound(l.toolHeight * kTwip), bottomHeight = qRound(l.bottomHeight * kTwip);
    body_->findChild<QWidget*>("Pictool")->setGeometry(0, 0, width(), toolHeight);
    body_->findChild<QWidget*>("Picbottom")->setGeometry(0, height() - bottomHeight, width(), bottomHeight);
    Place(body_, "Picdata", l.picdata, kTwip);
    Place(body_, "Pictitle", l.pictitle, kTwip);
    Place(body_, "Picdata2", l.picdata2, kTwip);
    Place(body_, "Picpic", l.picpic, kTwip);
    Place(body_, "RptPictureBox", l.rptPictureBox, kTwip);
    Place(body_, "Picyc", l.picyc, kTwip);
    // Findings page (pixels) and its helper area (twips).
    Place(body_, "PicmcRect", l.picmcRect, 1);
    Place(body_, "Text14", l.text14, 1);
    Place(body_, "Text15", l.text15, 1);
    Place(body_, "Text16", l.text16, 1);
    Place(body_, "Label17", l.label17, 1);
    Place(body_, "Picmc", l.picmc, kTwip);
    Place(body_, "Picts", l.picts, kTwip);
    Place(body_, "Picms", l.picms, kTwip);
    if (QWidget* words = body_->findChild<QWidget*>("Piczymc"))  // its top and height are the word pane's
        words->resize(qRound(l.piczymc.width * kTwip), words->height());
    // Video page (pixels).
    Place(body_, "PicRect", l.picRect, 1);
    Place(body_, "PicVideo", l.picVideo, 1);
    Place(body_, "QvVFW1", l.qvVfw1, 1);
    const char* buttons[kVideoButtonCount] = {"BVidOn", "BVidForm", "BVidSet", "Bcodec", "BVidavi"};
    for (int i = 0; i < kVideoButtonCount; ++i)
        Place(body_, buttons[i],
              LayoutRect{l.videoButtonLeft[i], l.videoButtonTop[i], l.videoButtonWidth, l.videoButtonHeight}, 1);
    // Pre-store strip (pixels inside).
    const int stripWidth = qRound(l.picyc.width * kTwip), stripHeight = qRound(l.picyc.height * kTwip);
    Place(body_, "Picyc2", LayoutRect{0, 0, l.picyc2Width, static_cast<float>(stripHeight)}, 1);
    Place(body_, "Picyc3",
          LayoutRect{l.picyc3Left, 0, qMax(0.0f, stripWidth - l.picyc3Left), static_cast<float>(stripHeight)}, 1);
}

void DataRecord::RunWindowRules() {
    if (!body_) return;
    const float t = kLayoutTwipsPerPixel;
    const QRect frame = frameGeometry();
    WindowSize size{frame.width() * t, frame.height() * t, width() * t, height() * t};
    ApplyWindowRules(layout_, size, FitWindow, ViewSytle);
    ApplyGeometry();
    // The Resize handlers of the panes.
    DrawToolbarLine();
    DrawBottomBar();
    PaintFindingsPage();
    PaintVideoPage();
    PaintHelperBand();
    PaintPrestoreBand();
    PaintSidePaneEdges();
}

void DataRecord::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (loaded_) RunWindowRules();
}

}  // namespace editor
