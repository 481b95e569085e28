#pragma once
#include <QColor>
#include <cstdint>

// Windows colour values: 0x00BBGGRR (red in the lowest byte); a value
// 0x80000000 + n names system colour n.
namespace platform {

using WinColorValue = std::uint32_t;

constexpr WinColorValue kSysHighlight = 0x8000000D;   // selection highlight (13)
constexpr WinColorValue kSys3DLight = 0x80000016;     // light 3-D edge (22)
constexpr WinColorValue kSysButtonFace = 0x8000000F;  // button face (15)
constexpr WinColorValue kSysButtonShadow = 0x80000010;
constexpr WinColorValue kSysWindow = 0x80000005;
constexpr WinColorValue kSysWindowText = 0x80000008;
constexpr WinColorValue kSysHighlightText = 0x8000000E;
constexpr WinColorValue kSysButtonText = 0x80000012;

constexpr WinColorValue Rgb(int r, int g, int b) {
    return static_cast<WinColorValue>(r & 0xFF) | (static_cast<WinColorValue>(g & 0xFF) << 8) |
           (static_cast<WinColorValue>(b & 0xFF) << 16);
}

// The QColor of a colour value; system colours come from one fixed table
// (the classic Windows scheme), so painting does not depend on the desktop.
QColor WinColor(WinColorValue value);

// The colour value of a QColor (always a plain colour).
WinColorValue ToWinColor(const QColor& color);

}  // namespace platform
