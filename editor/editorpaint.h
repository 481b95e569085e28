#pragma once
#include <QFont>
#include <QImage>
#include <QString>

#include "core/skin/skinpalette.h"

// What the report editor paints from the skin palette, on a picture box's
// persistent surface (pixels; a line covers the pixels up to, not including,
// its end point).
namespace editor {

// Header band of a side pane: edge lines on rows 0 and BandHeight, the
// gradient between them, the left and right edges, the caption centred in
// the band. withSlotSeparator adds the report picture pane's separator
// (rows 2 x BandHeight + 5 and + 6) under its row of buttons.
void PaintPaneHeader(QImage& surface, int width, int height, const core::SkinPalette& palette,
                     const QString& caption, const QFont& font, bool withSlotSeparator);

// The bottom bar: four rows of the form colour, a frame line, then the
// status-bar gradient from row 5.
void PaintBottomBar(QImage& surface, int width, int height, const core::SkinPalette& palette);

// The band of a helper holder (PicmcRect, PicRect): frame lines on rows 0 and
// BandHeight and the gradient between; the caption (if any) centred in black.
void PaintHolderBand(QImage& surface, int width, const core::SkinPalette& palette, const QString& caption,
                     const QFont& font);

// The frame of the findings page (open under its tab, the first 198 pixels)
// and of the video page (open from 203 to 400).
void PaintFindingsPageFrame(QImage& surface, int width, int height, platform::WinColorValue frame);
void PaintVideoPageFrame(QImage& surface, int width, int height, platform::WinColorValue frame);

// Left and right edges of a side pane.
void PaintSidePaneEdges(QImage& surface, int width, int height, platform::WinColorValue frame);

// A caption in black at the centre of the band, in that font.
void DrawBandCaption(QImage& surface, int width, int bandHeight, const QString& caption, const QFont& font);

}  // namespace editor
