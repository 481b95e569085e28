/*
 * Keeps a growing set of caption buttons on a window-coloured background. The constructor creates
 * the button with index 0, so the set is not empty when the first Build comes. Build reuses the
 * buttons that exist, gets the others from addButton and places them by QuickButtonPositions. A
 * click on a button leaves the pane as buttonClicked with that button's index.
 */
#include "editor/helperpanes/quickbuttonpane.h"

#include "editor/helperpanes/panegeometry.h"
#include "platform/fonts.h"
#include "platform/qvbotton.h"
#include "platform/twips.h"
#include "platform/wincolor.h"

namespace editor {

namespace {
QFont buttonFont() { return platform::SongTi(12); }
}  // namespace

QuickButtonPane::QuickButtonPane(QWidget* body) : QWidget(body) {
    setObjectName(QStringLiteral("Picts"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, platform::WinColor(platform::kSysWindow));
    setPalette(pal);
    addButton()->move(platform::TwipsToPixels(60), platform::TwipsToPixels(60));
}

platform::Qvbotton* QuickButtonPane::addButton() {
    using B = platform::Qvbotton;
    auto* b = new B(this);
    // Taken before the push_back below, so the index equals the button's position in buttons_,
    // which Button(index) relies on.
    const int index = static_cast<int>(buttons_.size());
    b->setObjectName(QStringLiteral("btnTS"));
    b->setProperty("Index", index);
    b->setFont(buttonFont());
    b->resize(platform::TwipsToPixels(kQuickButtonWidth), platform::TwipsToPixels(kQuickButtonHeight));
    // The design colours, the same in every skin: a flat face that turns
    // green under the pointer, with a dark-red caption there.
    b->SetColor(B::ColorTopNormal, 0xE0E0E0);
    b->SetColor(B::ColorTopHover, 0xC0FFC0);
    b->SetColor(B::ColorTopDown, 0xE0E0E0);
    b->SetColor(B::ColorFrame, 0x404040);
    b->SetColor(B::ColorTextHover, 0x000080);
    if (!buttons_.isEmpty()) b->move(buttons_.first()->pos());
    // index is captured by value because the lambda runs long after this call has returned.
    connect(b, &QAbstractButton::clicked, this, [this, index] { emit buttonClicked(index); });
    b->show();
    buttons_.push_back(b);
    return b;
}

void QuickButtonPane::Build(const QStringList& captions, int perRow) {
    // With perRow 3 the fourth button starts the second row at (30, 510) twips: 30 + 450 + 30.
    const QVector<QPoint> places = QuickButtonPositions(static_cast<int>(captions.size()), perRow);
    for (int k = 0; k < captions.size(); ++k) {
        platform::Qvbotton* b = k < buttons_.size() ? buttons_[k] : addButton();
        b->SetCaption(captions[k]);
        b->move(platform::TwipsToPixels(places[k].x()), platform::TwipsToPixels(places[k].y()));
    }
}

}  // namespace editor
