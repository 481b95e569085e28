/*
 * Paints frame lines, gradient bands and captions straight onto a QImage, each public function
 * opening its own QPainter and releasing it on return. An image takes one active painter at a
 * time, so the caller must not have another open on the surface. Later steps paint over earlier
 * ones, which makes the order within a function matter.
 */
#include "editor/editorpaint.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

namespace editor {

namespace {

// The end point is left out, so 0 to 203 fills columns 0 to 202; an empty or reversed range draws
// nothing.
void HLine(QPainter& p, int x1, int x2, int y, platform::WinColorValue c) {
    if (x2 > x1) p.fillRect(x1, y, x2 - x1, 1, platform::WinColor(c));
}
void VLine(QPainter& p, int x, int y1, int y2, platform::WinColorValue c) {
    if (y2 > y1) p.fillRect(x, y1, 1, y2 - y1, platform::WinColor(c));
}

void DrawCaption(QPainter& p, int width, int bandHeight, const QString& caption, const QFont& font) {
    if (caption.isEmpty()) return;
    p.setFont(font);
    const QFontMetrics fm(font);
    const int w = fm.horizontalAdvance(caption), h = fm.height();
    p.setPen(QColor(0, 0, 0));
    // drawText wants the baseline, so the ascent is added to the centred top: band 24, height 14
    // and ascent 11 give 5 + 11 = 16. A caption wider than the pane starts at a negative x and
    // loses both ends.
    p.drawText((width - w) / 2, (bandHeight - h) / 2 + fm.ascent(), caption);
}

}  // namespace

// Adds text over what is already there, so a changed caption needs the band repainted first.
void DrawBandCaption(QImage& surface, int width, int bandHeight, const QString& caption, const QFont& font) {
    QPainter p(&surface);
    DrawCaption(p, width, bandHeight, caption, font);
}

void PaintPaneHeader(QImage& surface, int width, int height, const core::SkinPalette& pal, const QString& caption,
                     const QFont& font, bool withSlotSeparator) {
    QPainter p(&surface);
    const int band = pal.BandHeight;
    HLine(p, 0, width, 0, pal.FrameColor);
    HLine(p, 0, width, band, pal.FrameColor);
    if (withSlotSeparator) {
        HLine(p, 0, width, 2 * band + 5, 0xC0C0C0);
        HLine(p, 0, width, 2 * band + 6, 0xFFFFFF);
    }
    core::PaintGradientBand(p, width, pal.AccentLightColor, pal.AccentColor, 0, 1, band - 1);
    // Drawn after the gradient so that the outer columns keep the frame colour.
    VLine(p, 0, 0, height, pal.FrameColor);
    VLine(p, width - 1, 0, height, pal.FrameColor);
    DrawCaption(p, width, band, caption, font);
}

void PaintBottomBar(QImage& surface, int width, int height, const core::SkinPalette& pal) {
    QPainter p(&surface);
    for (int y = 0; y <= 3; ++y) HLine(p, 0, width, y, pal.FormBackColor);
    HLine(p, 0, width, 4, pal.FrameColor);
    // Rows 0 to 4 are already taken, so a bar 33 pixels high leaves 28.
    const int n = static_cast<int>(std::nearbyint(static_cast<double>(height) - 5));
    core::PaintGradientBand(p, width, pal.StatusBarTopColor, pal.StatusBarBottomColor, 5, 0, n);
}

void PaintHolderBand(QImage& surface, int width, const core::SkinPalette& pal, const QString& caption,
                     const QFont& font) {
    QPainter p(&surface);
    const int band = pal.BandHeight;
    HLine(p, 0, width, 0, pal.FrameColor);
    HLine(p, 0, width, band, pal.FrameColor);
    core::PaintGradientBand(p, width, pal.AccentLightColor, pal.AccentColor, 0, 1, band - 1);
    DrawCaption(p, width, band, caption, font);
}

// The left edge still fills the pixel at column 0 of the top row, so the opening runs from column
// 1 to 197.
void PaintFindingsPageFrame(QImage& surface, int w, int h, platform::WinColorValue frame) {
    QPainter p(&surface);
    HLine(p, 198, w, 0, frame);
    VLine(p, 0, 0, h - 1, frame);
    HLine(p, 0, w, h - 1, frame);
    VLine(p, w - 1, 0, h, frame);
}

// The opening covers columns 203 to 399. Both side edges stop one row short, and the bottom line
// fills the corners.
void PaintVideoPageFrame(QImage& surface, int w, int h, platform::WinColorValue frame) {
    QPainter p(&surface);
    HLine(p, 0, 203, 0, frame);
    HLine(p, 400, w, 0, frame);
    VLine(p, 0, 0, h - 1, frame);
    HLine(p, 0, w, h - 1, frame);
    VLine(p, w - 1, 0, h - 1, frame);
}

void PaintSidePaneEdges(QImage& surface, int w, int h, platform::WinColorValue frame) {
    QPainter p(&surface);
    VLine(p, 0, 0, h, frame);
    VLine(p, w - 1, 0, h, frame);
}

}  // namespace editor
