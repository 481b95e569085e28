#pragma once
#include <QFont>
#include <QHash>
#include <QPoint>
#include <QSet>
#include <optional>
#include <vector>
#include <QStringList>
#include <QTableView>
#include <QVector>

#include "platform/wincolor.h"

namespace platform {

class FlexGridModel;
class MSHFlexGrid;

// One cell's text given in up to two pieces that follow each other (a stored
// text and what the grid shows after it), so that no joined copy is made.
struct GridCell {
    QStringView text, more;
};

// One row's cells already in the form the grid keeps them: rows of a large
// result are made one by one as they are read and set in blocks.
class GridRow {
public:
    GridRow() = default;
    GridRow(const GridCell* cells, qsizetype count);

private:
    friend class MSHFlexGrid;
    QString packed_;
};

// The list grid of every list window: a table of text cells addressed by
// (row, col) counted from 0 over all rows, the fixed heading rows included.
// The fixed rows (0 or 1) stay at the top while the rest scrolls; widths and
// heights are set in twips; the grid keeps its own current cell (Row, Col)
// and selection end (RowSel, ColSel) and paints the selection as its
// HighLight setting says. The cells live in a compact model of the grid's
// own (one packed text a row), so a grid of a million rows stays small;
// formatting is kept only for the cells that have their own.
class MSHFlexGrid : public QTableView {
    Q_OBJECT
public:
    enum HighLightMode { HighLightNever = 0, HighLightAlways = 1, HighLightWithFocus = 2 };
    enum SelectionModeKind { SelectionFree = 0, SelectionByRow = 1, SelectionByColumn = 2 };
    // Cell alignments: left, centre or right, each top, centre or bottom; General
    // puts numbers on the right and other text on the left.
    enum Alignment {
        AlignLeftTop = 0, AlignLeftCenter = 1, AlignLeftBottom = 2,
        AlignCenterTop = 3, AlignCenterCenter = 4, AlignCenterBottom = 5,
        AlignRightTop = 6, AlignRightCenter = 7, AlignRightBottom = 8,
        AlignGeneral = 9,
    };

    explicit MSHFlexGrid(QWidget* parent = nullptr);

    // Size. Rows and Cols count every row and column, the fixed ones
    // included; growing keeps the cells there are, new cells are empty.
    int Rows() const { return static_cast<int>(rows_.size()); }
    void SetRows(int rows);
    int Cols() const { return cols_; }
    void SetCols(int cols);
    // Number of heading rows at the top: 0 or 1 (larger values count as 1).
    int FixedRows() const { return fixedRows_; }
    void SetFixedRows(int fixedRows);

    // Cell text; out-of-range cells read as "" and ignore writes.
    QString TextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const QString& text);
    // All cells of a row at once, from column 0 (cells past the list are
    // emptied, cells past Cols dropped): the quick way to fill many rows.
    void SetRowTexts(int row, const QStringList& cells);
    // Rows from firstRow on take the texts given, one notice for them all.
    void SetRowsTexts(int firstRow, const std::vector<QStringList>& rows);
    void SetRowsTexts(int firstRow, std::vector<GridRow>&& rows);
    // The text of the current cell (Row, Col).
    QString Text() const { return TextMatrix(row_, col_); }
    void SetText(const QString& text) { SetTextMatrix(row_, col_, text); }

    // Current cell. Setting Row or Col also moves the selection end there.
    int Row() const { return row_; }
    void SetRow(int row);
    int Col() const { return col_; }
    void SetCol(int col);
    // Selection end: the selection runs from (Row, Col) to (RowSel, ColSel).
    int RowSel() const { return rowSel_; }
    void SetRowSel(int row);
    int ColSel() const { return colSel_; }
    void SetColSel(int col);
    bool IsCellSelected(int row, int col) const;

    // First non-fixed row shown at the top.
    int TopRow() const;
    void SetTopRow(int row);

    // Row and column under the mouse at the last mouse event (-1 outside cells).
    int MouseRow() const { return mouseRow_; }
    int MouseCol() const { return mouseCol_; }

    HighLightMode HighLight() const { return highLight_; }
    void SetHighLight(int mode);
    SelectionModeKind SelectionMode() const { return selectionMode_; }
    void SetSelectionMode(int mode);

    // Geometry in twips. A column of width 0 is hidden.
    int ColWidth(int col) const;
    void SetColWidth(int col, int twips);
    int RowHeight(int row) const;
    void SetRowHeight(int row, int twips);

    // Alignment of a column's cells, and of its cells in the fixed rows.
    int ColAlignment(int col) const;
    void SetColAlignment(int col, int alignment);
    int ColAlignmentFixed(int col) const;
    void SetColAlignmentFixed(int col, int alignment);

    // Colours (Windows colour values).
    WinColorValue GridColor() const { return gridColor_; }
    void SetGridColor(WinColorValue color);
    WinColorValue GridColorFixed() const { return gridColorFixed_; }
    void SetGridColorFixed(WinColorValue color);
    WinColorValue BackColor() const { return backColor_; }
    void SetBackColor(WinColorValue color);
    WinColorValue ForeColor() const { return foreColor_; }
    void SetForeColor(WinColorValue color);
    WinColorValue BackColorFixed() const { return backColorFixed_; }
    void SetBackColorFixed(WinColorValue color);
    WinColorValue ForeColorFixed() const { return foreColorFixed_; }
    void SetForeColorFixed(WinColorValue color);
    WinColorValue BackColorSel() const { return backColorSel_; }
    void SetBackColorSel(WinColorValue color);
    WinColorValue ForeColorSel() const { return foreColorSel_; }
    void SetForeColorSel(WinColorValue color);
    WinColorValue BackColorBkg() const { return backColorBkg_; }
    void SetBackColorBkg(WinColorValue color);
    // Colours of one cell; a cell without its own colour uses the grid's.
    void SetCellBackColor(int row, int col, WinColorValue color);
    void SetCellForeColor(int row, int col, WinColorValue color);
    void SetCellFontBold(int row, int col, bool bold);

    // Font, text colour and alignment of the current cell (Row, Col). A cell
    // without a value of its own reads the grid's Font, ForeColor and its
    // column's alignment (the fixed alignment in a fixed row).
    double CellFontSize() const;
    void SetCellFontSize(double points);
    bool CellFontBold() const;
    void SetCellFontBold(bool bold);
    QString CellFontName() const;
    void SetCellFontName(const QString& name);
    bool CellFontItalic() const;
    void SetCellFontItalic(bool italic);
    bool CellFontStrikeThrough() const;
    void SetCellFontStrikeThrough(bool strike);
    bool CellFontUnderline() const;
    void SetCellFontUnderline(bool underline);
    WinColorValue CellForeColor() const;
    void SetCellForeColor(WinColorValue color);
    int CellAlignment() const;
    void SetCellAlignment(int alignment);
    // The whole font and the alignment one cell shows in.
    QFont CellFont(int row, int col) const;
    int CellAlignmentAt(int row, int col) const;
    WinColorValue CellForeColorAt(int row, int col) const;
    // Drops every cell's own colours, fonts and alignment.
    void ClearCellFormatting();

    // The grid's own font (cells without a font of their own show in it).
    QFont Font() const { return font(); }
    void SetFont(const QFont& font);

    // Merging: in a row (column) whose flag is on, neighbouring cells of equal,
    // non-empty text show as one cell. Rows merge first; a column run skips
    // cells already joined in their row.
    bool MergeRow(int row) const { return mergeRows_.contains(row); }
    void SetMergeRow(int row, bool merge);
    bool MergeCol(int col) const { return mergeCols_.contains(col); }
    void SetMergeCol(int col, bool merge);

    // Per-row and per-column numbers kept for the caller.
    qlonglong RowData(int row) const { return rowData_.value(row); }
    void SetRowData(int row, qlonglong value);
    qlonglong ColData(int col) const { return colData_.value(col); }
    void SetColData(int col, qlonglong value) { colData_[col] = value; }

    // Empties every cell; the size, widths and settings stay.
    void Clear();
    // Adds a row whose cells are the tab-separated parts of text, at the end
    // or before row index.
    void AddItem(const QString& text, int index = -1);
    // Removes a row. The last non-fixed row cannot be removed: returns false
    // and changes nothing.
    bool RemoveItem(int row);

    // Shows the grid's current state again.
    void Refresh();

    // Cell rectangle in the grid's own pixel coordinates (for pop-ups and tests).
    QRect CellRect(int row, int col) const;

signals:
    void Click();
    void DblClick();
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos);
    // The current cell moved (Row or Col changed).
    void RowColChange();
    // The selection changed.
    void SelChange();
    void KeyDown(int key, Qt::KeyboardModifiers shift);
    void KeyPress(const QString& text);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    friend class FlexGridDelegate;
    friend class FlexGridModel;
    struct CellStyle {
        bool hasBack = false, hasFore = false;
        WinColorValue back = 0, fore = 0;
        std::optional<bool> fontBold, italic, strike, underline;
        std::optional<double> size;
        std::optional<QString> name;
        std::optional<int> alignment;
    };

    static quint64 cellKey(int row, int col);
    // Rows below the fixed ones, as the view counts them.
    int bodyRows() const { return Rows() - fixedRows_; }
    void cellAt(const QPoint& pos, int* row, int* col) const;
    void moveCurrent(int row, int col, bool extend);
    void applyColors();
    void applyFixedAlignment(int col);
    void updateHeader();
    Qt::Alignment qtAlignment(int alignment, const QString& text) const;
    void notifySelection(int oldRow, int oldCol, int oldRowSel, int oldColSel);
    CellStyle currentStyle() const { return cellStyles_.value(cellKey(row_, col_)); }
    CellStyle& currentStyleRef() { return cellStyles_[cellKey(row_, col_)]; }
    // Lays the merged runs out as spans of the table.
    void updateSpans();
    // Tells the view that rows firstRow to last changed.
    void rowsChanged(int firstRow, int last);

    FlexGridModel* model_ = nullptr;
    // Every row's cells packed into one text (see flexgrid.cpp); an empty
    // row is a null text and costs nothing beyond its slot.
    QVector<QString> rows_;
    int cols_ = 0;
    int fixedRows_ = 0;
    int row_ = 0, col_ = 0, rowSel_ = 0, colSel_ = 0;
    int mouseRow_ = -1, mouseCol_ = -1;
    bool dragging_ = false;
    HighLightMode highLight_ = HighLightAlways;
    SelectionModeKind selectionMode_ = SelectionFree;
    int fixedRowHeightPx_ = 0;
    QHash<int, int> colAlignment_, colAlignmentFixed_;
    // Widths and heights as set in twips, while the pixel size still matches.
    QHash<int, int> colWidthTwips_, rowHeightTwips_;
    QHash<quint64, CellStyle> cellStyles_;
    QHash<int, qlonglong> rowData_, colData_;
    QSet<int> mergeRows_, mergeCols_;
    WinColorValue gridColor_ = Rgb(192, 192, 192);
    WinColorValue gridColorFixed_ = Rgb(0, 0, 0);
    WinColorValue backColor_ = kSysWindow;
    WinColorValue foreColor_ = kSysWindowText;
    WinColorValue backColorFixed_ = kSysButtonFace;
    WinColorValue foreColorFixed_ = kSysButtonText;
    WinColorValue backColorSel_ = kSysHighlight;
    WinColorValue foreColorSel_ = kSysHighlightText;
    WinColorValue backColorBkg_ = Rgb(128, 128, 128);
};

}  // namespace platform
