/*
 * Shows suggested terms as a pool of labels that is reused from one look-up to the next. ShowTerms
 * grows the pool, sets the captions, has FlowLayout compute the places and takes over the
 * resulting height. Height and top are held in twips, and applyGeometry turns them into the pixel
 * geometry, so every change of either goes through it. A press on a label comes out as
 * labelClicked with the label's index.
 */
#include "editor/helperpanes/suggestionpane.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <cmath>

#include "editor/helperpanes/suggestions.h"
#include "platform/fonts.h"
#include "platform/twips.h"
#include "platform/wincolor.h"

namespace editor {

namespace {
int px(int twips) { return static_cast<int>(std::lround(static_cast<double>(twips) / platform::kTwipsPerPixel)); }

QFont paneFont() { return platform::SongTi(10.5); }
}  // namespace

SuggestionLabel::SuggestionLabel(int index, QWidget* parent) : QLabel(parent), index_(index) {
    setObjectName(QStringLiteral("Labelzych"));
    setProperty("Index", index);
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    setCursor(Qt::UpArrowCursor);
    setMargin(0);
    setIndent(0);
}

void SuggestionLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit clicked(index_);
    QLabel::mousePressEvent(event);
}

SuggestionPane::SuggestionPane(QWidget* body) : QWidget(body) {
    setObjectName(QStringLiteral("Piczymc"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, platform::WinColor(0xE0E0E0));
    setPalette(pal);
    // Set before any label exists: EnsureLabels copies this font to its labels and the text
    // measuring uses it too, so measured widths match what is drawn.
    setFont(paneFont());
    applyGeometry();
}

QString SuggestionPane::Caption(int index) const {
    const SuggestionLabel* l = labels_.value(index);
    return l ? l->text() : QString();
}

void SuggestionPane::ResetLabels() {
    while (labels_.size() > kSuggestionLabelStep) delete labels_.takeLast();
    // Surplus labels were deleted from the end, so the remaining ones keep an index equal to their
    // position.
    EnsureLabels(kSuggestionLabelStep);
    ClearCaptions();
    topTwips_ = 0;
    heightTwips_ = kDesignHeight;
    applyGeometry();
}

void SuggestionPane::ClearCaptions() {
    for (SuggestionLabel* l : labels_) {
        l->clear();
        l->adjustSize();
    }
}

void SuggestionPane::EnsureLabels(int count) {
    while (labels_.size() < count) {
        // A new instance stands where the first one stood until it is placed.
        auto* l = new SuggestionLabel(static_cast<int>(labels_.size()), this);
        l->setFont(font());
        if (!labels_.isEmpty()) l->move(labels_.first()->pos());
        connect(l, &SuggestionLabel::clicked, this, &SuggestionPane::labelClicked);
        l->adjustSize();
        l->show();
        labels_.push_back(l);
    }
}

int SuggestionPane::TextWidthTwips(const QString& text) const {
    return platform::PixelsToTwips(QFontMetrics(font()).horizontalAdvance(text));
}

int SuggestionPane::TextHeightTwips(const QString&) const {
    return platform::PixelsToTwips(QFontMetrics(font()).height());
}

void SuggestionPane::ShowTerms(const QStringList& terms) {
    const int n = static_cast<int>(terms.size());
    EnsureLabels(NeededLabelCount(LabelCount(), n));
    // Runs over the whole pool, not just n, so that labels left from a longer earlier list lose
    // their captions.
    for (int i = 0; i < LabelCount(); ++i) {
        labels_[i]->setText(i < n ? terms[i] : QString());
        labels_[i]->adjustSize();
    }
    const FlowResult flow = FlowLayout(
        terms, platform::PixelsToTwips(width()), [this](const QString& t) { return TextWidthTwips(t); },
        [this](const QString& t) { return TextHeightTwips(t); });
    for (int i = 0; i < n; ++i) labels_[i]->move(px(flow.items[i].left), px(flow.items[i].top));
    heightTwips_ = flow.paneHeight;
    topTwips_ = 0;
    applyGeometry();
}

void SuggestionPane::SetHeightTwips(int twips) {
    heightTwips_ = std::max(0, twips);
    applyGeometry();
}

void SuggestionPane::SetTopTwips(int twips) {
    topTwips_ = twips;
    applyGeometry();
}

void SuggestionPane::ScrollOn() {
    // With a height of 600 the top goes 0, -250, -500, -750 and then stops, as 750 is no longer
    // below 600.
    if (-topTwips_ < heightTwips_) SetTopTwips(topTwips_ - kScrollStep);
}

void SuggestionPane::ScrollBack() {
    // Steps back only when a full step is left, so the top never passes 0 from above the body.
    if (-topTwips_ >= kScrollStep) SetTopTwips(topTwips_ + kScrollStep);
}

void SuggestionPane::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // applyGeometry also triggers this event, but with the height that heightTwips_ rounds to. The
    // comparison keeps the exact twips value then, and takes over only a height that came from
    // elsewhere.
    if (height() != px(heightTwips_)) heightTwips_ = platform::PixelsToTwips(height());
}

void SuggestionPane::applyGeometry() {
    setGeometry(0, px(topTwips_), width(), px(heightTwips_));
}

}  // namespace editor
