/*
 * Holds the current skin's colours and draws the parts that use them. ApplySkinPalette copies one
 * of three fixed palettes into the object behind Skin(), and the frame and button functions read
 * that object at the moment they are called. So the palette has to be chosen before windows are
 * painted or styled, and after a change they need a repaint and their style calls again. Lines,
 * frames and gradient rows all end in DrawPixelLine, which leaves out the end point.
 */
#include "core/skin/skinpalette.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/picturebox.h"
#include "platform/qvbotton.h"

namespace core {
namespace {

using platform::Qvbotton;

// Each palette starts from zeroed fields, so a field left out here would stay 0, which is black.
// In plain colours red is the low byte: 0x40D0FF has red 255, green 208 and blue 64.
SkinPalette MetalPalette() {  // 1 "金属时代"
    SkinPalette p;
    p.BandHeight = 21;
    p.FrameColor = 0x404040;
    p.AccentColor = 0xA0A0A0;
    p.AccentLightColor = 0xF8F8F8;
    p.StatusBarBottomColor = 0xA0A0A0;
    p.StatusBarTopColor = 0xF0F0F0;
    p.FormBackColor = 0xC8C8C8;
    p.ToolbarBackColor = 0xE0E0E0;
    p.PanelBackColor = 0xF0F0F0;
    p.MenuBarColor1 = 0x909090;
    p.MenuBarColor2 = 0x80000016;
    p.MenuBarColor3 = 0x40D0FF;
    p.MenuBarColor4 = 0x404080;
    p.ButtonColor1 = 0xE0E0E0;
    p.ButtonColor2 = 0xE0E0E0;
    p.ButtonColor3 = 0xFFFFFF;
    p.ButtonColor4 = 0xC6C6C6;
    p.ButtonColor5 = 0x000000;
    p.ButtonColor6 = 0x000080;
    p.ButtonColor7 = 0x000000;
    p.SelectedFillColor = 0xE6E6E6;
    return p;
}

// ButtonColor1 and ButtonColor2 repeat ToolbarBackColor in each of the three palettes, so a
// resting tool-bar button blends into its bar; change the three together.
SkinPalette OceanPalette() {  // 2 "海洋世界"
    SkinPalette p;
    p.BandHeight = 21;
    p.FrameColor = 0x9C3801;
    p.AccentColor = 0xF2BA6F;
    p.AccentLightColor = 0xFFF7EB;
    p.StatusBarBottomColor = 0xF2BA6F;
    p.StatusBarTopColor = 0xFFEDD5;
    p.FormBackColor = 0xEED8BA;
    p.ToolbarBackColor = 0xFFEAD0;
    p.PanelBackColor = 0xFDF1E7;
    p.MenuBarColor1 = 0x8000000D;
    p.MenuBarColor2 = 0x80000016;
    p.MenuBarColor3 = 0x90FF90;
    p.MenuBarColor4 = 0x006000;
    p.ButtonColor1 = 0xFFEAD0;
    p.ButtonColor2 = 0xFFEAD0;
    p.ButtonColor3 = 0xFFFFFF;
    p.ButtonColor4 = 0xF2BA6F;
    p.ButtonColor5 = 0x000000;
    p.ButtonColor6 = 0x802000;
    p.ButtonColor7 = 0x000000;
    p.SelectedFillColor = 0xFFF7EB;
    return p;
}

SkinPalette SpringPalette() {  // 3 "山野春色"
    SkinPalette p;
    p.BandHeight = 21;
    p.FrameColor = 0x004000;
    p.AccentColor = 0x00D080;
    p.AccentLightColor = 0xC0FFFF;
    p.StatusBarBottomColor = 0x00D080;
    p.StatusBarTopColor = 0xA0FFF0;
    p.FormBackColor = 0xE1F1E1;
    p.ToolbarBackColor = 0xA0FFF0;
    p.PanelBackColor = 0xD0F0F0;
    p.MenuBarColor1 = 0x009000;
    p.MenuBarColor2 = 0xFFFFFF;
    p.MenuBarColor3 = 0xC0E0FF;
    p.MenuBarColor4 = 0x800080;
    p.ButtonColor1 = 0xA0FFF0;
    p.ButtonColor2 = 0xA0FFF0;
    p.ButtonColor3 = 0xFFFFFF;
    p.ButtonColor4 = 0x00E096;
    p.ButtonColor5 = 0x000000;
    p.ButtonColor6 = 0x800080;
    p.ButtonColor7 = 0x000000;
    p.SelectedFillColor = 0xC0FFFF;
    return p;
}

}  // namespace

// Created on the first call and handed out by reference, so an assignment to it is seen by every
// later reader.
SkinPalette& Skin() {
    static SkinPalette palette;
    return palette;
}

bool IsSkinId(int skinId) { return skinId >= 1 && skinId <= 3; }

SkinPalette SkinPaletteOf(int skinId) {
    switch (skinId) {
        case 1: return MetalPalette();
        case 2: return OceanPalette();
        case 3: return SpringPalette();
        default: return SkinPalette{};
    }
}

// The check comes first because SkinPaletteOf returns zeros for an unknown id, which would blacken
// the skin in use.
void ApplySkinPalette(int skinId) {
    if (!IsSkinId(skinId)) return;
    Skin() = SkinPaletteOf(skinId);
}

// Takes the bytes from the low end: 0x9C3801 gives red 1, green 56, blue 156. A value with the top
// bit set is not looked up as a system colour; 0x8000000D would give blue -32767, so gradients
// need plain colours.
ColorRecord SplitColor(WinColorValue color) {
    const auto c = static_cast<std::int32_t>(color);
    return {static_cast<std::int16_t>(c & 0xFF), static_cast<std::int16_t>((c & 0xFFFF) / 256),
            static_cast<std::int16_t>(c / 65536)};
}

// Adds delta to each channel and limits it only on the side it moves toward: 0xE0E0E0 with 40
// makes 264 per channel, cut to 255, so the result is 0xFFFFFF. The 64-bit sums cannot overflow
// for a 32-bit delta.
WinColorValue AdjustColor(WinColorValue color, std::int32_t delta) {
    const std::int64_t c = static_cast<std::int32_t>(color);
    std::int64_t channel[3] = {(c & 0xFF) + delta, (c / 256) % 256 + delta, (c / 65536) % 256 + delta};
    for (auto& v : channel) {
        if (delta > 0 && v > 255) v = 255;
        if (delta < 0 && v < 0) v = 0;
    }
    const std::int64_t result = channel[0] + 256 * channel[1] + 65536 * channel[2];
    return static_cast<WinColorValue>(static_cast<std::uint64_t>(result) & 0xFFFFFFFFu);
}

void DrawPixelLine(QPainter& painter, int x1, int y1, int x2, int y2, WinColorValue color) {
    const QColor c = platform::WinColor(color);
    if (y1 == y2 || x1 == x2) {
        if (x1 == x2 && y1 == y2) return;
        // The pixels from the first point toward the second, the second excluded.
        const int xa = x2 > x1 ? x1 : (x2 < x1 ? x2 + 1 : x1);
        // QRect takes in both corner points, so the excluded end is left out by moving one side: 0
        // to 5 fills 0..4, while 5 to 0 fills 1..5.
        const int xb = x2 > x1 ? x2 - 1 : x1;
        const int ya = y2 > y1 ? y1 : (y2 < y1 ? y2 + 1 : y1);
        const int yb = y2 > y1 ? y2 - 1 : y1;
        painter.fillRect(QRect(QPoint(xa, ya), QPoint(xb, yb)), c);
        return;
    }
    // A slanted line: Bresenham's steps, the end point excluded.
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int err = dx + dy, x = x1, y = y1;
    // From (0, 0) to (3, 1) this paints (0, 0), (1, 0) and (2, 1), and stops on reaching the end
    // point.
    while (x != x2 || y != y2) {
        painter.fillRect(QRect(x, y, 1, 1), c);
        const int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x += sx; }
        if (e2 <= dx) { err += dx; y += sy; }
    }
}

// Row k is mixed at k / n, whatever k0 is, so starting at k0 = 1 skips the pure top colour. With n
// = 51, red going from 235 to 111 gives 233 in row 1, as -124 / 51 rounds to -2, and 111 in row
// 51. Nothing is painted when k0 exceeds n.
void PaintGradientBand(QPainter& painter, int width, WinColorValue top, WinColorValue bottom, int y0, int k0,
                       int n) {
    const ColorRecord t = SplitColor(top);
    const ColorRecord b = SplitColor(bottom);
    const int dR = b.red - t.red, dG = b.green - t.green, dB = b.blue - t.blue;
    for (int k = k0; k <= n; ++k) {
        // Avoids 0 / 0 for a single row, which takes the bottom colour.
        const double f = n == 0 ? 1.0 : static_cast<double>(k) / n;
        // Nearest whole number, a half going to the even one.
        const int r = t.red + static_cast<int>(std::nearbyint(dR * f));
        const int g = t.green + static_cast<int>(std::nearbyint(dG * f));
        const int bl = t.blue + static_cast<int>(std::nearbyint(dB * f));
        DrawPixelLine(painter, 0, y0 + k, width, y0 + k, platform::Rgb(r, g, bl));
    }
}

void DrawToolbarLine(QPainter& painter, int width, int height) {
    DrawPixelLine(painter, 0, height - 1, width, height - 1, Skin().FrameColor);
}

void DrawDataFrame(QPainter& painter, int width, int height) {
    const WinColorValue c = Skin().FrameColor;
    DrawPixelLine(painter, 0, 0, width, 0, c);
    DrawPixelLine(painter, 0, 0, 0, height - 1, c);
    DrawPixelLine(painter, 0, height - 1, width, height - 1, c);
    DrawPixelLine(painter, width - 1, 0, width - 1, height, c);
}

void DrawToolbarLine(platform::PictureBox* toolbar) {
    {
        // The painter must be gone before Refresh, so that drawing on the surface has ended; hence
        // the inner block.
        QPainter p(&toolbar->Surface());
        DrawToolbarLine(p, toolbar->width(), toolbar->height());
    }
    toolbar->Refresh();
}

void DrawDataFrame(platform::PictureBox* panel) {
    {
        QPainter p(&panel->Surface());
        DrawDataFrame(p, panel->width(), panel->height());
    }
    panel->Refresh();
}

void SetBackColor(QWidget* widget, WinColorValue color) {
    if (!widget) return;
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, platform::WinColor(color));
    // Buttons and check boxes fill their background from their own role.
    pal.setColor(widget->backgroundRole(), platform::WinColor(color));
    widget->setPalette(pal);
    // Without this a plain child widget would let its parent's background show through.
    widget->setAutoFillBackground(true);
}

void ToolbarButtonStyle(Qvbotton* button) {
    if (!button) return;
    const SkinPalette& s = Skin();
    button->SetColor(Qvbotton::ColorFrame, s.FrameColor);
    button->SetColor(Qvbotton::ColorTextHover, s.ButtonColor6);
    button->SetColor(Qvbotton::ColorTextDown, s.ButtonColor6);
    button->SetColor(Qvbotton::ColorTextNormal, s.ButtonColor5);
    button->SetColor(Qvbotton::ColorTopHover, s.ButtonColor3);
    button->SetColor(Qvbotton::ColorTopDown, s.ButtonColor3);
    button->SetColor(Qvbotton::ColorTopNormal, s.ButtonColor1);
    button->SetColor(Qvbotton::ColorBottomHover, s.ButtonColor4);
    button->SetColor(Qvbotton::ColorBottomDown, s.ButtonColor4);
    button->SetColor(Qvbotton::ColorBottomNormal, s.ButtonColor2);
    button->SetColor(Qvbotton::BorderStyleOut, s.ButtonColor7);
}

// At rest the gradient runs from ButtonColor3 down to ButtonColor4; hover and press turn it upside
// down.
void DialogButtonStyle(Qvbotton* button) {
    if (!button) return;
    const SkinPalette& s = Skin();
    button->SetColor(Qvbotton::ColorFrame, s.FrameColor);
    button->SetColor(Qvbotton::ColorTextHover, s.ButtonColor6);
    button->SetColor(Qvbotton::ColorTextDown, s.ButtonColor6);
    button->SetColor(Qvbotton::ColorTextNormal, s.ButtonColor5);
    button->SetColor(Qvbotton::ColorTopHover, s.ButtonColor4);
    button->SetColor(Qvbotton::ColorTopDown, s.ButtonColor4);
    button->SetColor(Qvbotton::ColorTopNormal, s.ButtonColor3);
    button->SetColor(Qvbotton::ColorBottomHover, s.ButtonColor3);
    button->SetColor(Qvbotton::ColorBottomDown, s.ButtonColor3);
    button->SetColor(Qvbotton::ColorBottomNormal, s.ButtonColor4);
}

void TabButtonStyle(Qvbotton* button, bool withTextColors) {
    if (!button) return;
    const SkinPalette& s = Skin();
    button->SetColor(Qvbotton::ColorFrame, s.FrameColor);
    if (withTextColors) {
        button->SetColor(Qvbotton::ColorTextHover, s.ButtonColor5);
        button->SetColor(Qvbotton::ColorTextDown, s.ButtonColor5);
        button->SetColor(Qvbotton::ColorTextNormal, s.ButtonColor5);
    }
}

// The first colour goes to the bottom and the second to the top. All three states get the same
// pair, so the tab's fill does not change under the mouse.
void SetTabColors(Qvbotton* button, WinColorValue first, WinColorValue second) {
    if (!button) return;
    button->SetColor(Qvbotton::ColorTopHover, second);
    button->SetColor(Qvbotton::ColorTopDown, second);
    button->SetColor(Qvbotton::ColorTopNormal, second);
    button->SetColor(Qvbotton::ColorBottomHover, first);
    button->SetColor(Qvbotton::ColorBottomDown, first);
    button->SetColor(Qvbotton::ColorBottomNormal, first);
}

}  // namespace core
