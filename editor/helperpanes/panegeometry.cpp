#include "editor/helperpanes/panegeometry.h"

#include <cmath>

#include "platform/twips.h"

namespace editor {

namespace {
// Whole number nearest to x, halves to the even one.
long long roundEven(double x) { return static_cast<long long>(std::nearbyint(x)); }
}  // namespace

int QuickButtonsPerRow(int fitWindow, QSize screenPixels) {
    const int reference = platform::PixelsToTwips(fitWindow == 1 ? screenPixels.width() : kReferenceScreenWidth);
    const long long free = roundEven(reference - kPatientPaneWidth - kPicturePaneWidth - 230);
    const long long per = free / roundEven(kQuickButtonWidth + 30);
    return per < 1 ? 1 : static_cast<int>(per);
}

QVector<QPoint> QuickButtonPositions(int count, int perRow) {
    QVector<QPoint> out;
    out.reserve(count);
    perRow = std::max(1, perRow);
    int x = 30, y = 30;
    for (int k = 1; k <= count; ++k) {
        out.push_back({x, y});
        if (k % perRow == 0) {
            y = kQuickButtonHeight + y + 30;
            x = 30;
        } else {
            x = kQuickButtonWidth + x + 30;
        }
    }
    return out;
}

PhraseGridLayout LayoutPhraseGrid(int fitWindow, QSize screenPixels) {
    // Single precision, as the layout has always been computed.
    const float tpp = static_cast<float>(platform::kTwipsPerPixel);
    float width = 0;     // expected grid width
    float k = 0;         // widening factor
    float c = 0;         // heightening factor
    float budget = 0;    // height budget
    if (fitWindow == 1) {
        const float sw = static_cast<float>(screenPixels.width());
        const float sh = static_cast<float>(screenPixels.height());
        width = sw * tpp;
        k = (sw / kReferenceScreenWidth - 1.0f) * 2.0f / 5.0f;
        c = (sh / kReferenceScreenHeight - 1.0f) / 2.0f;
        budget = 2865;
    } else {
        // kz 0, and any other value (which the settings window shows unticked):
        // laid out for the reference screen.
        width = kReferenceScreenWidth * tpp;
        budget = 2865;
    }
    if (width != 0) width = width - kPatientPaneWidth - kPicturePaneWidth - 290 - kPhraseGridLeft;

    const float p = (1.0f + k) * 1600.0f;
    const long long d = std::max(1LL, roundEven((1.0f + c) * 270.0f));
    const long long w = roundEven(width);
    const long long pr = std::max(1LL, roundEven(p));

    PhraseGridLayout out;
    long long n = w > 0 ? w / pr : 0;
    if (n >= 1) {
        const long long e = w % pr;
        out.columnWidths.fill(static_cast<int>(pr), static_cast<int>(n));
        const int wide = static_cast<int>(roundEven(p + static_cast<float>(e) / 2.0f - 5.0f));
        out.columnWidths[n - 1] = wide;
        if (n >= 2) out.columnWidths[n - 2] = wide;
    } else {
        // Too narrow for one base column: one column of the base width.
        out.columnWidths = {static_cast<int>(pr)};
    }

    const long long b = roundEven(budget);
    const long long m = b / d;
    if (m >= 1) {
        const long long g = b % d;
        const int height = static_cast<int>(roundEven(static_cast<double>(d) + static_cast<double>(g) / m));
        out.rowHeights.fill(height, static_cast<int>(m));
    } else {
        out.rowHeights = {static_cast<int>(d)};
    }
    return out;
}

}  // namespace editor
