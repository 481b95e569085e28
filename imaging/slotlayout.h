#pragma once
#include <QIcon>
#include <QRect>

// Where the picture slots and their buttons stand, in pixels of their panel
// (the design's twips over 15).
namespace imaging {

// Pre-store slot k = 1..18 inside Picyc2: thumbnail Pictmp(k-1) and frame ShapeSel(k-1).
QRect PrestoreThumbRect(int k);
QRect PrestoreFrameRect(int k);
// Inside Picyc3: i = 0 BVidCapture, 1 ButtonAddPic, 2 Bpicview1, 3 ButtonDelPic, 4 ButtonConvert.
QRect PrestoreButtonRect(int i);
// Report slot j = 1..4 inside RptPictureBox: picture Picload(j-1) and frame ShapeSelR(j-1).
QRect ReportPictureRect(int j);
QRect ReportFrameRect(int j);
// Inside RptPictureBox: i = 0 Bpicback, 1 Bpicview2, 2 ButtonDelPicR.
QRect ReportButtonRect(int i);
// The report pane's icons, in the same order.
QIcon ReportButtonIcon(int i);

}  // namespace imaging
