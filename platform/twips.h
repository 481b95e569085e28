#pragma once

// Window geometry is laid out in twips (1/1440 inch); the screen runs at
// 96 dots per inch with high-DPI scaling off, so one pixel is 15 twips.
namespace platform {

constexpr int kTwipsPerPixel = 15;

constexpr int TwipsToPixels(int twips) { return twips / kTwipsPerPixel; }
constexpr int PixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

}  // namespace platform
