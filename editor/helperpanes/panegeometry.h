#pragma once
#include <QPoint>
#include <QSize>
#include <QVector>

// Sizes of the helper panes that follow from the screen and the editor's fit
// setting ([system] kz: 1 = follow the screen, 0 = lay out for a 1024-pixel
// screen). All lengths in twips.
namespace editor {

constexpr int kPatientPaneWidth = 2760;  // Picdata, never changes
constexpr int kPicturePaneWidth = 2760;  // RptPictureBox, never changes
constexpr int kReferenceScreenWidth = 1024;
constexpr int kReferenceScreenHeight = 768;

// Quick buttons (btnTS): design size and the count a row holds.
constexpr int kQuickButtonWidth = 480;
constexpr int kQuickButtonHeight = 450;
int QuickButtonsPerRow(int fitWindow, QSize screenPixels);
// Left and top of each of count buttons, b to a row.
QVector<QPoint> QuickButtonPositions(int count, int perRow);

// The stock-phrase grid (Gridms), laid out once per opening of the editor.
constexpr int kPhraseGridLeft = 1260;
struct PhraseGridLayout {
    QVector<int> columnWidths;
    QVector<int> rowHeights;
};
PhraseGridLayout LayoutPhraseGrid(int fitWindow, QSize screenPixels);

}  // namespace editor
