/*
 * Works out the editor's geometry purely as numbers in an EditorLayout. ApplyWindowRules starts
 * from the window size, sets the panes and pages, lets a page whose size changed refit its inner
 * parts, and ends with the video box. PlaceForPage then reads those results to lay the strip over
 * the shown page. The video box in turn depends on the strip's height, so the order of calls
 * affects the outcome.
 */
#include "editor/editorlayout.h"

#include <cmath>

namespace editor {

namespace {

constexpr float kTpp = kLayoutTwipsPerPixel;

// Setting a pane's size raises its Resize at once when the size changes.
void SetPicpicHeight(EditorLayout& l, float h) {
    if (l.picpic.height == h) return;
    l.picpic.height = h;
    VideoPageRules(l);
}
void SetPicpicWidth(EditorLayout& l, float w) {
    if (l.picpic.width == w) return;
    l.picpic.width = w;
    VideoPageRules(l);
}
void SetPicdata2Height(EditorLayout& l, float h, int fit) {
    // An unchanged height skips the page rules, even if something else they read has changed, such
    // as picmcRect.top after ApplyTallScreen; FindingsPageRules has to be called directly in that
    // case.
    if (l.picdata2.height == h) return;
    l.picdata2.height = h;
    FindingsPageRules(l, fit);
}
void SetPicdata2Width(EditorLayout& l, float w, int fit) {
    if (l.picdata2.width == w) return;
    l.picdata2.width = w;
    FindingsPageRules(l, fit);
}

}  // namespace

// Relies on the default floating-point rounding mode: 2.5 gives 2 and 3.5 gives 4.
float RoundHalfEven(float x) { return std::nearbyint(x); }

int TallScreenExtra(float screenHeightPixels) {
    if (!(screenHeightPixels > 768.0f)) return 0;
    return static_cast<int>(RoundHalfEven(screenHeightPixels - 768.0f));
}

// Adds to the current values, so it belongs once on a fresh layout; a second call shifts
// everything again. With extra 312, text15 grows from 224 to 380 and text16 moves from 270 to 426,
// which keeps the 5-pixel gap between them.
void ApplyTallScreen(EditorLayout& l, int extra) {
    if (extra == 0) return;
    const float e = static_cast<float>(extra);
    l.picmcRect.top += e;
    l.picRect.top += e;
    l.text15.height += e / 2;
    l.text16.height += e / 2;
    l.text16.top += e / 2;
    l.label17.top += e / 2;
}

void FindingsPageRules(EditorLayout& l, int fit) {
    const float w = l.picdata2.width / kTpp;
    const float h = l.picdata2.height / kTpp;
    if (w > 1) {
        l.picmcRect.width = w - 2;
        const float inner = l.picmcRect.width * kTpp;
        l.picmc.width = inner;
        l.piczymc.width = inner;
        l.picts.width = inner;
        l.picms.width = inner;
        if (fit == 1) {
            l.text14.width = w - l.text14.left - 5;
            l.text15.width = w - l.text15.left - 5;
            l.text16.width = w - l.text16.left - 5;
        }
    }
    // Needs more than 24 pixels below the top edge, otherwise the old heights stay. That keeps
    // picmc above 23 * 15 - 330 = 15 twips. A page 562 pixels high with top 372 gives 189 pixels,
    // and picmc 2505 twips.
    if (l.picmcRect.top + 24 < h) {
        l.picmcRect.height = h - l.picmcRect.top - 1;
        l.picmc.height = l.picmcRect.height * kTpp - 330;
        l.picts.height = l.picmc.height - l.picts.top;
        l.picms.height = l.picts.height;
    }
}

void VideoPageRules(EditorLayout& l) {
    const float w = l.picpic.width / kTpp;
    if (w > 1) l.picRect.width = w - 2;
}

// Takes the height left above the strip, widens it to 4:3, and falls back to the width left beside
// the buttons if that is smaller. The default layout gives a height of about 369.3, a width of
// 492.4 and a limit of 514, so height decides; with a limit of 400 the box would be 400 by 300.
VideoBox ComputeVideoBox(float picpicWidthTwips, float picpicHeightTwips, float picycHeightTwips,
                         float videoOnButtonWidthPixels) {
    VideoBox b;
    const float p = RoundHalfEven(picpicWidthTwips / kTpp);
    const float h = picpicHeightTwips / kTpp - picycHeightTwips / kTpp - 2 - 24;
    const float w = h / 3 * 4;
    const float limit = p - videoOnButtonWidthPixels - 48 - 1;
    if (w >= limit) {
        b.width = limit;
        b.height = limit / 4 * 3;
    } else {
        b.width = w;
        b.height = h;
    }
    b.captureWidth = b.width - 4;
    b.captureHeight = b.height - 4;
    b.buttonLeft = b.width + 25;
    return b;
}

void ApplyVideoRule(EditorLayout& l) {
    const VideoBox b = ComputeVideoBox(l.picpic.width, l.picpic.height, l.picyc.height, l.videoButtonWidth);
    l.picVideo.width = b.width;
    l.picVideo.height = b.height;
    l.qvVfw1.width = b.captureWidth;
    l.qvVfw1.height = b.captureHeight;
    for (float& left : l.videoButtonLeft) left = b.buttonLeft;
}

// Windows up to 8000 twips high or 9000 wide keep their previous sizes in that direction. Heights
// come first because the width for fit 0 is derived from picpic.height.
void ApplyWindowRules(EditorLayout& l, const WindowSize& win, int fit, int viewStyle) {
    if (win.height > 8000) {
        SetPicpicHeight(l, win.innerHeight - l.picpic.top - l.bottomHeight);
        SetPicdata2Height(l, l.picpic.height, fit);
        l.picdata.height = win.innerHeight - l.picdata.top - l.bottomHeight;
        l.rptPictureBox.height = win.innerHeight - l.rptPictureBox.top - l.bottomHeight;
    }
    if (win.width > 9000) {
        const float f = win.innerWidth - l.picdata.width - l.rptPictureBox.width - 230;
        if (fit == 1) {
            SetPicpicWidth(l, f);
            SetPicdata2Width(l, l.picpic.width, fit);
            l.pictitle.width = l.picpic.width;
            l.rptPictureBox.left = l.picpic.left + l.picpic.width + 60;
        } else if (fit == 0) {
            // A page 8760 twips high asks for 1800 + 8760 + 30 = 10590, cut down to f when the
            // window has less room. Only picpic is resized here; picdata2 keeps its width.
            float w = RoundHalfEven(120 * kTpp + l.picpic.height + 30);
            if (f < w) w = RoundHalfEven(f);
            SetPicpicWidth(l, w);
            const LayoutRect& page = viewStyle == 1 ? l.picpic : l.picdata2;
            l.rptPictureBox.left = page.left + page.width + 60;
        }
    }
    ApplyVideoRule(l);
}

// Run it after the window rules, as it reads picmcRect and picVideo.
void PlaceForPage(EditorLayout& l, int viewStyle, int fit) {
    if (viewStyle != 0 && viewStyle != 1) return;
    const LayoutRect& page = viewStyle == 1 ? l.picpic : l.picdata2;
    if (fit == 0) l.rptPictureBox.left = page.left + page.width + 60;
    l.picyc.left = page.left + 10;
    // picmcRect is in pixels and the strip in twips: 372 * 15 + 1400 + 330 = 7310. The same
    // rectangle serves both pages.
    l.picyc.top = l.picmcRect.top * kTpp + page.top + 330;
    l.picyc.height = l.picmcRect.height * kTpp - 330;
    l.picyc.width = page.width - (viewStyle == 1 ? 240 : 30);
    l.picyc2Height = l.picyc.height / kTpp;
    if (viewStyle == 1)
        l.picyc2Width = l.picVideo.width > 495 ? l.picVideo.width : 495;
    else
        l.picyc2Width = 495;
    l.picyc3Left = l.picyc2Width;
}

}  // namespace editor
