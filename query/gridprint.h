#pragma once
#include <QString>
#include <QVector>
#include <cstdint>

class QWidget;
namespace platform { class MSHFlexGrid; }
namespace printing { class DrawSurface; }

// Printing a result grid (the query window's and the statistics window's)
// in page-sized bands of whole rows and whole columns, with the page setup
// of section [gridprint] of options.ini.
namespace query {

// The grid page setup of one window: all numbers 0 and no printer name
// until the first load; each load overwrites the fields it reaches.
struct GridPageSetup {
    QString PrinterName;
    std::int32_t PaperCode = 0;
    // Colour mode, orientation and quality as read; converted when applied.
    QString ColorMode;
    QString Orientation;
    QString PrintQuality;
    // Margins in twips (the file holds millimetres).
    float TopMargin = 0;
    float BottomMargin = 0;
    float LeftMargin = 0;
    float RightMargin = 0;
    // Printable page of the printer, whole twips.
    std::int32_t PageWidth = 0;
    std::int32_t PageHeight = 0;
};

// The one test of a typed or stored number that the page setup window and
// the loader share: blanks around it allowed, a sign, decimals and an
// exponent; an empty text is no number.
bool ParseGridNumber(const QString& text, double* value = nullptr);
// A number as a whole number, a half going to the even neighbour; false
// for no number or one outside the range.
bool ParseGridWhole(const QString& text, std::int64_t low, std::int64_t high, std::int64_t* value);

// Reads [gridprint] into the setup, makes the saved printer current (when it
// is installed), applies paper, colour mode, orientation and quality to it
// (each refusal passed over), sets its unit to twips and measures its page.
// A missing or unreadable mPaper or margin shows "13：类型不匹配" (stop icon,
// "错误"), ends the load there and returns false: the caller then does not
// print, since the setup is not one to print with.
bool LoadGridPrintSettings(GridPageSetup& setup, QWidget* parent = nullptr);

// One band of whole rows or columns: first and last index.
struct GridBand {
    int first;
    int last;
    bool operator==(const GridBand&) const = default;
};
// Cuts sizes (row heights or column widths, twips) into bands: a band takes
// entries while their running sum is at most usable; an entry larger than
// usable forms a band of its own.
QVector<GridBand> CutGridBands(const QVector<int>& sizes, double usable);

// Prints the whole grid on the current printer as one document, one page
// per row band and column band, and ends the document. A failure shows its
// number and description (stop icon, "错误"), throws the document away and
// returns false. A grid without rows or columns prints nothing. The grid's
// current cell and selection stay as they were.
bool PrintGrid(platform::MSHFlexGrid& grid, const GridPageSetup& setup, QWidget* parent = nullptr);
// The same on any drawing surface (its unit set to twips); the document is
// ended only by the overload above.
void DrawGridPages(platform::MSHFlexGrid& grid, const GridPageSetup& setup, printing::DrawSurface& surface);

}  // namespace query
