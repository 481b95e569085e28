#pragma once
#include <cstdint>

#include "platform/wincolor.h"

class QWidget;
class QPainter;
class QImage;
namespace platform {
class PictureBox;
class Qvbotton;
}  // namespace platform

// The three skins: a band height and twenty colours that every window paints
// itself from when it loads.
namespace core {

using platform::WinColorValue;

struct SkinPalette {
    int BandHeight = 0;
    WinColorValue FrameColor = 0;
    WinColorValue AccentColor = 0;
    WinColorValue AccentLightColor = 0;
    WinColorValue StatusBarBottomColor = 0;
    WinColorValue StatusBarTopColor = 0;
    WinColorValue FormBackColor = 0;
    WinColorValue ToolbarBackColor = 0;
    WinColorValue PanelBackColor = 0;
    WinColorValue MenuBarColor1 = 0;
    WinColorValue MenuBarColor2 = 0;
    WinColorValue MenuBarColor3 = 0;
    WinColorValue MenuBarColor4 = 0;
    WinColorValue ButtonColor1 = 0;
    WinColorValue ButtonColor2 = 0;
    WinColorValue ButtonColor3 = 0;
    WinColorValue ButtonColor4 = 0;
    WinColorValue ButtonColor5 = 0;
    WinColorValue ButtonColor6 = 0;
    WinColorValue ButtonColor7 = 0;
    WinColorValue SelectedFillColor = 0;
};

// The process-wide palette (all 0 until the first ApplySkinPalette).
SkinPalette& Skin();

// Writes the palette of skin 1, 2 or 3; any other id changes nothing.
void ApplySkinPalette(int skinId);
// True for the ids of the three skins (1, 2, 3).
bool IsSkinId(int skinId);
// The values one skin sets (all 0 for an id that names no skin).
SkinPalette SkinPaletteOf(int skinId);

struct ColorRecord {
    std::int16_t red, green, blue;
};
ColorRecord SplitColor(WinColorValue color);
WinColorValue AdjustColor(WinColorValue color, std::int32_t delta);

// A line of single pixels from (x1, y1) up to, not including, (x2, y2).
void DrawPixelLine(QPainter& painter, int x1, int y1, int x2, int y2, WinColorValue color);

// Drawing on a widget's persistent surface (pixel coordinates). Rows y0+k0 .. y0+n.
void PaintGradientBand(QPainter& painter, int width, WinColorValue top, WinColorValue bottom, int y0,
                       int k0, int n);
// Frame-colour line along the bottom row of a tool bar of that size.
void DrawToolbarLine(QPainter& painter, int width, int height);
// Frame-colour lines around the outermost pixels of a data panel.
void DrawDataFrame(QPainter& painter, int width, int height);
// The same on a box's own surface, shown at once.
void DrawToolbarLine(platform::PictureBox* toolbar);
void DrawDataFrame(platform::PictureBox* panel);

// A window's or box's back colour (filled behind its children).
void SetBackColor(QWidget* widget, WinColorValue color);

void ToolbarButtonStyle(platform::Qvbotton* button);
void DialogButtonStyle(platform::Qvbotton* button);
// Sets the frame colour (and, withTextColors, the three text colours to ButtonColor5).
void TabButtonStyle(platform::Qvbotton* button, bool withTextColors = false);
// A tab's two colours from the window's tab switch.
void SetTabColors(platform::Qvbotton* button, WinColorValue first, WinColorValue second);

}  // namespace core
