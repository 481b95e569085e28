#pragma once

// Geometry rules of the report editor window, as plain functions of the
// window's and the screen's sizes. Sizes are single-precision and may hold
// fractions of a pixel; the window rounds them when it places its controls.
//
// Units: the window's own coordinates are twips; inside Picdata2, Picpic,
// PicVideo and Picyc the unit is the pixel; inside PicmcRect and Picmc the twip.
namespace editor {

struct LayoutRect {
    float left = 0, top = 0, width = 0, height = 0;
    float right() const { return left + width; }
    bool operator==(const LayoutRect&) const = default;
};

constexpr float kLayoutTwipsPerPixel = 15.0f;
constexpr int kVideoButtonCount = 5;  // BVidOn, BVidForm, BVidSet, Bcodec, BVidavi

struct EditorLayout {
    // Window (twips).
    float toolHeight = 1020;    // Pictool, docked at the top
    float bottomHeight = 495;   // Picbottom, docked at the bottom
    LayoutRect picdata{60, 1080, 2760, 9000};
    LayoutRect pictitle{2880, 1080, 9855, 330};
    LayoutRect picdata2{2880, 1400, 9615, 8430};
    LayoutRect picpic{2880, 1400, 9660, 8760};
    LayoutRect rptPictureBox{12480, 1080, 2760, 8880};
    LayoutRect picyc{2890, 7310, 9585, 2830};  // placed by PlacePrestoreStrip
    // Findings page Picdata2 (pixels).
    LayoutRect picmcRect{1, 372, 625, 201};
    LayoutRect text14{376, 14, 262, 22};
    LayoutRect text15{80, 41, 558, 224};
    LayoutRect text16{80, 270, 558, 92};
    LayoutRect label17{8, 272, 64, 18};
    // Helper area PicmcRect (twips).
    LayoutRect picmc{0, 330, 9375, 1935};
    // Helper panes inside Picmc (twips); Piczymc's height belongs to the word pane.
    LayoutRect piczymc{0, 0, 9375, 15};
    LayoutRect picts{0, 0, 9375, 1935};
    LayoutRect picms{0, 0, 9375, 1935};
    // Video page Picpic (pixels).
    LayoutRect picRect{1, 372, 632, 26};
    LayoutRect picVideo{1, 1, 504, 384};
    LayoutRect qvVfw1{0, 0, 500, 380};  // inside PicVideo
    float videoButtonLeft[kVideoButtonCount] = {536, 536, 536, 536, 536};
    float videoButtonTop[kVideoButtonCount] = {16, 48, 80, 128, 160};
    float videoButtonWidth = 81, videoButtonHeight = 25;
    // Pre-store strip Picyc (pixels).
    float picyc2Width = 495, picyc2Height = 188;
    float picyc3Left = 495;
};

// The window's outer and inner (client) size in twips.
struct WindowSize {
    float width = 0, height = 0, innerWidth = 0, innerHeight = 0;
};

// Extra pixels of a screen taller than 768 pixels (0 otherwise).
int TallScreenExtra(float screenHeightPixels);
// The load's adjustment for a tall screen: the lower panes move down by
// extra pixels, the two findings boxes share the extra height.
void ApplyTallScreen(EditorLayout& layout, int extra);

// Resize of the window: rules V (height), H (width by FitWindow) and the
// video rule, each pane's own rules following when its size changes.
void ApplyWindowRules(EditorLayout& layout, const WindowSize& window, int fitWindow, int viewStyle);

// Resize of the findings page / the video page.
void FindingsPageRules(EditorLayout& layout, int fitWindow);
void VideoPageRules(EditorLayout& layout);

// The 4:3 video box of a video page (sizes in twips; Picyc's height in twips).
struct VideoBox {
    float width = 0, height = 0;  // PicVideo, pixels
    float captureWidth = 0, captureHeight = 0;  // QvVFW1, 4 pixels smaller
    float buttonLeft = 0;  // left of the five video buttons
    bool operator==(const VideoBox&) const = default;
};
VideoBox ComputeVideoBox(float picpicWidthTwips, float picpicHeightTwips, float picycHeightTwips,
                         float videoOnButtonWidthPixels);
void ApplyVideoRule(EditorLayout& layout);

// The page switch's placing: with FitWindow 0 the picture pane follows the
// shown page; the pre-store strip goes over the shown page's lower pane.
void PlaceForPage(EditorLayout& layout, int viewStyle, int fitWindow);

// Whole number nearest to x, a half going to the even one.
float RoundHalfEven(float x);

}  // namespace editor
