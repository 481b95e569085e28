#include "query/gridprint.h"

#include <QLocale>
#include <cmath>
#include <limits>

#include "core/data/inifile.h"
#include "platform/flexgrid.h"
#include "platform/messagebox.h"
#include "platform/programfolder.h"
#include "printing/printer.h"

namespace query {
namespace {

constexpr char kSection[] = "gridprint";
// The failure of reading a number from the page setup, and of the printer.
constexpr int kTypeMismatch = 13;
const QString kTypeMismatchText = QStringLiteral("类型不匹配");
constexpr int kPrinterError = 482;
const QString kPrinterErrorText = QStringLiteral("打印机错误");
// Twips of a cell's text kept clear of its edges.
constexpr double kTextInset = 40;

void ShowFailure(int number, const QString& description, QWidget* parent) {
    platform::ShowError(QString::number(number) + QStringLiteral("：") + description, parent);
}

// Nearest whole number, a half going to the even one.
double RoundEven(double value) { return std::nearbyint(value); }

// A 16-bit code from a stored text; false when it does not convert.
bool ShortCode(const QString& text, int* code) {
    std::int64_t v = 0;
    if (!ParseGridWhole(text, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max(), &v))
        return false;
    *code = static_cast<int>(v);
    return true;
}

}  // namespace

bool ParseGridNumber(const QString& text, double* value) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v)) return false;
    if (value) *value = v;
    return true;
}

bool ParseGridWhole(const QString& text, std::int64_t low, std::int64_t high, std::int64_t* value) {
    double v = 0;
    if (!ParseGridNumber(text, &v)) return false;
    v = RoundEven(v);
    if (v < static_cast<double>(low) || v > static_cast<double>(high)) return false;
    if (value) *value = static_cast<std::int64_t>(v);
    return true;
}

bool LoadGridPrintSettings(GridPageSetup& setup, QWidget* parent) {
    const QString file = platform::OptionsFile();
    const auto read = [&file](const char* key) { return core::ReadIniValue(kSection, key, QString(), file); };

    // Each key is stored as soon as it is read; the first that does not
    // convert ends the load, the fields after it keep their values.
    setup.PrinterName = read("mPrinter");
    std::int64_t paper = 0;
    if (!ParseGridWhole(read("mPaper"), std::numeric_limits<std::int32_t>::min(),
                        std::numeric_limits<std::int32_t>::max(), &paper)) {
        ShowFailure(kTypeMismatch, kTypeMismatchText, parent);
        return false;
    }
    setup.PaperCode = static_cast<std::int32_t>(paper);
    setup.ColorMode = read("mColor");
    setup.Orientation = read("mDirection");
    setup.PrintQuality = read("mQuality");
    float* margins[] = {&setup.TopMargin, &setup.BottomMargin, &setup.LeftMargin, &setup.RightMargin};
    const char* marginKeys[] = {"bTop", "bBotton", "bLeft", "bRight"};
    for (int i = 0; i < 4; ++i) {
        double mm = 0;
        if (!ParseGridNumber(read(marginKeys[i]), &mm) || std::fabs(mm) > std::numeric_limits<float>::max()) {
            ShowFailure(kTypeMismatch, kTypeMismatchText, parent);
            return false;
        }
        *margins[i] = static_cast<float>(mm);
    }
    // Millimetres to twips, kept in single precision with their fractions.
    for (float* m : margins) *m = static_cast<float>(static_cast<double>(*m) * 1440.0 / 25.4);

    // From here on each step stands alone: what fails is passed over.
    printing::SelectPrinterByName(setup.PrinterName);
    printing::Printer& printer = printing::CurrentPrinter();
    int code = 0;
    if (setup.PaperCode >= std::numeric_limits<std::int16_t>::min() &&
        setup.PaperCode <= std::numeric_limits<std::int16_t>::max())
        printer.SetPaperCode(setup.PaperCode);
    if (ShortCode(setup.ColorMode, &code)) printer.SetColorMode(code);
    if (ShortCode(setup.Orientation, &code)) printer.SetOrientation(code);
    if (ShortCode(setup.PrintQuality, &code)) printer.SetPrintQuality(code);
    printer.SetUnit(printing::SurfaceUnit::Twips);
    const double width = printer.PrintableWidth(), height = printer.PrintableHeight();
    const auto fitsInt = [](double v) {
        return std::isfinite(v) && std::fabs(v) < static_cast<double>(std::numeric_limits<std::int32_t>::max());
    };
    if (fitsInt(width)) setup.PageWidth = static_cast<std::int32_t>(RoundEven(width));
    if (fitsInt(height)) setup.PageHeight = static_cast<std::int32_t>(RoundEven(height));
    return true;
}

QVector<GridBand> CutGridBands(const QVector<int>& sizes, double usable) {
    QVector<GridBand> bands;
    const int n = static_cast<int>(sizes.size());
    for (int first = 0; first < n;) {
        double sum = 0;
        int k = first;
        while (k < n) {
            sum += sizes[k];
            if (sum > usable) break;
            ++k;
        }
        const int last = k == first ? first : k - 1;
        bands.append({first, last});
        first = last + 1;
    }
    return bands;
}

namespace {

// The cell whose font and alignment the printing goes by: column 0 of rows 0
// to 2 as each is printed, for later rows the one taken last (at first the
// grid's current cell). The grid's own current cell never moves: the row the
// user picked stays picked.
struct FontCell {
    int row;
    int col;
};

// The printer takes the font and colour of column 0 of rows 0 to 2, or the
// grid's own (row 3), property by property.
void TakeCellFont(const platform::MSHFlexGrid& grid, int row, FontCell& cell, printing::DrawSurface& surface) {
    if (row <= 2) {
        cell = {row, 0};
        const QFont f = grid.CellFont(row, 0);
        surface.SetFontSize(f.pointSizeF());
        surface.SetFontBold(f.bold());
        surface.SetFontName(f.family());
        surface.SetFontItalic(f.italic());
        surface.SetForeColor(grid.CellForeColorAt(row, 0));
        surface.SetFontStrikethru(f.strikeOut());
        surface.SetFontUnderline(f.underline());
    } else if (row == 3) {
        const QFont f = grid.Font();
        surface.SetFontSize(f.pointSizeF());
        surface.SetFontBold(f.bold());
        surface.SetFontName(f.family());
        surface.SetFontItalic(f.italic());
        surface.SetForeColor(grid.ForeColor());
        surface.SetFontStrikethru(f.strikeOut());
        surface.SetFontUnderline(f.underline());
    }
}

// The longest beginning of the text, before its first carriage return, whose
// printed width plus the inset is at most the run width.
QString CutCellText(const QString& text, double runWidth, const printing::DrawSurface& surface) {
    for (int length = 1; length <= text.size(); ++length) {
        if (text[length - 1] == QChar('\r') || surface.TextWidth(text.left(length)) + kTextInset > runWidth)
            return text.left(length - 1);
    }
    return text;
}

// Top-left corner of a text of width tw and height th in a run of W x H at
// (x, y), by alignment code 0 to 9.
QPointF PlaceCellText(int alignment, double x, double y, double W, double H, double tw, double th) {
    const float left = static_cast<float>(x + 20), centre = static_cast<float>(x + (W - tw) / 2),
                right = static_cast<float>(x + W - tw - 20);
    const float top = static_cast<float>(y + 10), middle = static_cast<float>(y + (H - th) / 2),
                bottom = static_cast<float>(y + H - th - 10);
    switch (alignment) {
        case 0: return {left, top};
        case 1: return {left, middle};
        case 2: return {left, bottom};
        case 3: return {centre, top};
        case 4: return {centre, middle};
        case 5: return {centre, bottom};
        case 6: return {right, top};
        case 7: return {right, middle};
        case 8: return {right, bottom};
        default: return {left, middle};
    }
}

void DrawCell(const platform::MSHFlexGrid& grid, int r, int c, double x, double y, const GridBand& rows,
              const GridBand& cols, FontCell& fontCell, printing::DrawSurface& surface) {
    const double w = grid.ColWidth(c), h = grid.RowHeight(r);
    const QString text = grid.TextMatrix(r, c);
    bool shows = true;
    double runWidth = 0, runHeight = 0;

    if (grid.MergeRow(r) && !text.isEmpty()) {
        if (c == cols.first || grid.TextMatrix(r, c - 1) != text)
            surface.Line(x, y, x, y + h);
        else
            shows = false;
        if (c == cols.last || grid.TextMatrix(r, c + 1) != text) surface.Line(x + w, y, x + w, y + h);
        if (shows)
            for (int k = c; k <= cols.last && grid.TextMatrix(r, k) == text; ++k) runWidth += grid.ColWidth(k);
    } else {
        surface.Line(x, y, x, y + h);
        surface.Line(x + w, y, x + w, y + h);
        runWidth = w;
    }

    if (grid.MergeCol(c) && !text.isEmpty()) {
        if (r == rows.first || grid.TextMatrix(r - 1, c) != text)
            surface.Line(x, y, x + w, y);
        else
            shows = false;
        if (r == rows.last || grid.TextMatrix(r + 1, c) != text) surface.Line(x, y + h, x + w, y + h);
        if (shows)
            for (int k = r; k <= rows.last && grid.TextMatrix(k, c) == text; ++k) runHeight += grid.RowHeight(k);
    } else {
        surface.Line(x, y, x + w, y);
        surface.Line(x, y + h, x + w, y + h);
        runHeight = h;
    }

    if (w <= kTextInset || !shows || text.isEmpty()) return;
    TakeCellFont(grid, r, fontCell, surface);
    const QString cut = CutCellText(text, runWidth, surface);
    const QPointF at = PlaceCellText(grid.CellAlignmentAt(fontCell.row, fontCell.col), x, y, runWidth, runHeight, surface.TextWidth(cut),
                                     surface.TextHeight(QStringLiteral("A")));
    surface.SetCurrentX(at.x());
    surface.SetCurrentY(at.y());
    surface.Print(cut);
}

}  // namespace

void DrawGridPages(platform::MSHFlexGrid& grid, const GridPageSetup& setup, printing::DrawSurface& surface) {
    surface.SetUnit(printing::SurfaceUnit::Twips);
    surface.SetDrawWidth(5);
    const double x0 = RoundEven(setup.LeftMargin), y0 = RoundEven(setup.TopMargin);
    const double usableHeight = double(setup.PageHeight) - double(setup.TopMargin) - double(setup.BottomMargin);
    const double usableWidth = double(setup.PageWidth) - double(setup.RightMargin) - double(setup.LeftMargin);
    const int rowCount = grid.Rows(), colCount = grid.Cols();
    if (rowCount <= 0 || colCount <= 0) return;

    QVector<int> heights, widths;
    for (int r = 0; r < rowCount; ++r) heights.append(grid.RowHeight(r));
    for (int c = 0; c < colCount; ++c) widths.append(grid.ColWidth(c));
    const QVector<GridBand> rowBands = CutGridBands(heights, usableHeight);
    const QVector<GridBand> colBands = CutGridBands(widths, usableWidth);
    FontCell fontCell{grid.Row(), grid.Col()};

    for (const GridBand& rows : rowBands) {
        for (const GridBand& cols : colBands) {
            if (rows.first != 0 || cols.first != 0) surface.NewPage();
            double y = y0;
            for (int r = rows.first; r <= rows.last; ++r) {
                double x = x0;
                for (int c = cols.first; c <= cols.last; ++c) {
                    DrawCell(grid, r, c, x, y, rows, cols, fontCell, surface);
                    x += widths[c];
                }
                y += heights[r];
            }
        }
    }
}

bool PrintGrid(platform::MSHFlexGrid& grid, const GridPageSetup& setup, QWidget* parent) {
    if (grid.Rows() <= 0 || grid.Cols() <= 0) return true;
    printing::Printer& printer = printing::CurrentPrinter();
    if (!printer.Installed()) {
        ShowFailure(kPrinterError, kPrinterErrorText, parent);
        return false;
    }
    DrawGridPages(grid, setup, printer);
    if (!printer.EndDoc()) {
        // The job is abandoned: nothing of it reaches the device.
        printer.KillDoc();
        ShowFailure(kPrinterError, kPrinterErrorText, parent);
        return false;
    }
    return true;
}

}  // namespace query
