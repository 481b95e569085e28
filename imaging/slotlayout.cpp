/*
 * Computes where the picture slots, their frames and the buttons stand, turning fixed twip
 * positions into pixel rectangles, and paints the report pane's icons in code. Slot numbers count
 * from 1, button numbers from 0, and neither is range-checked before it indexes a table.
 */
#include "imaging/slotlayout.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "platform/twips.h"

namespace imaging {

namespace {

// Integer division cuts towards zero. The values used here are multiples of 15, so nothing is
// lost: 1155 x 855 gives 77 x 57, the size at which thumbnails are drawn.
QRect Twips(int left, int top, int width, int height) {
    const auto px = [](int twips) { return twips / platform::kTwipsPerPixel; };
    return QRect(px(left), px(top), px(width), px(height));
}

constexpr int kThumbTops[3] = {45, 960, 1875};
// The last step is 1935 and not 1920, hence a table instead of a formula. Each frame top below is
// 15 twips, one pixel, higher than its picture.
constexpr int kPictureTops[4] = {960, 2880, 4800, 6735};
constexpr int kFrameTops[4] = {945, 2865, 4785, 6720};
constexpr int kPrestoreButtonTops[5] = {120, 840, 1320, 1800, 2280};
constexpr int kReportButtonLefts[3] = {1560, 1935, 2310};

}  // namespace

QRect PrestoreThumbRect(int k) {
    // Six slots to a row: k = 8 gives column 1, row 1, so left 1275 and top 960 twips, or pixel
    // (85, 64).
    const int c = (k - 1) % 6, r = (k - 1) / 6;
    return Twips(45 + 1230 * c, kThumbTops[r], 1155, 855);
}

QRect PrestoreFrameRect(int k) {
    const QRect thumb = PrestoreThumbRect(k);
    // At 80 x 60 the frame reaches one pixel past the thumbnail at the left and top and two at the
    // right and bottom.
    return QRect(thumb.left() - 1, thumb.top() - 1, 1200 / platform::kTwipsPerPixel, 900 / platform::kTwipsPerPixel);
}

QRect PrestoreButtonRect(int i) { return Twips(360, kPrestoreButtonTops[i], 1215, 375); }

QRect ReportPictureRect(int j) { return Twips(195, kPictureTops[j - 1], 2400, 1800); }

QRect ReportFrameRect(int j) { return Twips(180, kFrameTops[j - 1], 2445, 1845); }

QRect ReportButtonRect(int i) { return Twips(kReportButtonLefts[i], 360, 315, 315); }

QIcon ReportButtonIcon(int i) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(0x20, 0x40, 0x80), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    if (i == 0) {  // back: an arrow to the left
        p.drawLine(QPointF(13, 8), QPointF(3, 8));
        p.drawLine(QPointF(3, 8), QPointF(7, 4));
        p.drawLine(QPointF(3, 8), QPointF(7, 12));
    } else if (i == 1) {  // view: a magnifier
        p.drawEllipse(QPointF(6.5, 6.5), 4, 4);
        p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
    } else {  // delete: a cross
        pen.setColor(QColor(0xB0, 0x20, 0x20));
        // The painter holds its own copy of the pen, so the new colour needs a second setPen.
        p.setPen(pen);
        p.drawLine(QPointF(3, 3), QPointF(13, 13));
        p.drawLine(QPointF(13, 3), QPointF(3, 13));
    }
    p.end();
    return QIcon(pixmap);
}

}  // namespace imaging
