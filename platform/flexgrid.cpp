/*
 * A grid that keeps its own cells, current cell and selection, and uses QTableView to lay out,
 * scroll and paint them. Each row in rows_ is one packed text. The model hands the view the rows
 * below the heading, so body row r is model row r - fixedRows_, and the heading goes through the
 * horizontal header. Text setters change the cells, tell the model, then rebuild merged spans
 * where needed. The delegate reads colours, fonts and selection from the grid as it paints. Mouse
 * and key handlers move the current cell themselves and report it by signals.
 */
#include "platform/flexgrid.h"

#include <cstring>

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVarLengthArray>

#include "platform/twips.h"

namespace platform {
namespace {
// Row-keyed values after a row is inserted at index (delta 1) or removed
// from it (delta -1).
template <typename T>
QHash<int, T> shiftRows(const QHash<int, T>& values, int index, int delta) {
    // A removal drops the removed row's own value and moves later ones up; an insertion moves the
    // row at index too. With index 3, removal turns key 5 into 4 and leaves 2, while insertion
    // turns 3 into 4. A new hash is filled, since renumbering in place could overwrite a key not
    // yet moved.
    QHash<int, T> out;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (delta < 0 && it.key() == index) continue;
        out.insert(it.key() >= index + (delta < 0 ? 1 : 0) ? it.key() + delta : it.key(), it.value());
    }
    return out;
}

// A packed row: the number of cells it holds, each cell's length, then the
// cells' texts one after the other. Numbers below 0x8000 take one unit,
// larger ones (up to 2^30) two, the first with its top bit set. Cells past
// the last non-empty one are not stored; a row of empty cells is a null text.
using Cells = QVarLengthArray<QStringView, 32>;

// For example 40000 is stored as 0x8001 and 7232, because 40000 = 1 * 32768 + 7232; takeNumber
// puts the two back together.
void putNumber(QString& out, qsizetype n) {
    if (n < 0x8000) {
        out.append(QChar(char16_t(n)));
    } else {
        out.append(QChar(char16_t(0x8000 | (n >> 15))));
        out.append(QChar(char16_t(n & 0x7FFF)));
    }
}

qsizetype takeNumber(const QChar*& p) {
    const char16_t first = (p++)->unicode();
    if (!(first & 0x8000)) return first;
    return (qsizetype(first & 0x7FFF) << 15) | (p++)->unicode();
}

// The cells are views into row and copy nothing, so row must outlive them unchanged. Callers that
// write the row back pack the new text first and assign it last. Empty cells at the end are not in
// the list, so check cells.size() before indexing.
void unpack(const QString& row, Cells& cells) {
    cells.clear();
    if (row.isEmpty()) return;
    const QChar* p = row.constData();
    const qsizetype n = takeNumber(p);
    QVarLengthArray<qsizetype, 32> lengths(n);
    for (qsizetype i = 0; i < n; ++i) lengths[i] = takeNumber(p);
    for (qsizetype i = 0; i < n; ++i) {
        cells.append(QStringView(p, lengths[i]));
        p += lengths[i];
    }
}

// Finds one cell without building a list. All the lengths have to be read, since the texts start
// behind the last of them; the lengths ahead of col add up to its offset. In a row of "ab", "" and
// "c", column 2 gets offset 2 + 0 and length 1. A column past the stored cells gives a null view.
QStringView cellOf(const QString& row, int col) {
    if (row.isEmpty()) return {};
    const QChar* p = row.constData();
    const qsizetype n = takeNumber(p);
    if (col >= n) return {};
    qsizetype offset = 0, length = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const qsizetype l = takeNumber(p);
        if (i < col) offset += l;
        else if (i == col) length = l;
    }
    return QStringView(p + offset, length);
}

// A row packed from cells of one or two pieces (see GridCell).
QString packPieces(const GridCell* cells, qsizetype count) {
    // Works like pack below, but joins the two pieces of each cell on the way, so no joined text
    // has to be made first.
    const auto length = [&](qsizetype i) { return cells[i].text.size() + cells[i].more.size(); };
    while (count > 0 && length(count - 1) == 0) --count;
    if (count == 0) return {};
    const auto units = [](qsizetype n) { return n < 0x8000 ? 1 : 2; };
    qsizetype size = units(count);
    for (qsizetype i = 0; i < count; ++i) size += units(length(i)) + length(i);
    // The buffer is uninitialised and filled through a raw pointer, so size must be exactly what
    // is written: units() and put() have to agree on when a number takes two units.
    QString out(size, Qt::Uninitialized);
    char16_t* p = reinterpret_cast<char16_t*>(out.data());
    const auto put = [&p](qsizetype n) {
        if (n < 0x8000) {
            *p++ = char16_t(n);
        } else {
            *p++ = char16_t(0x8000 | (n >> 15));
            *p++ = char16_t(n & 0x7FFF);
        }
    };
    put(count);
    for (qsizetype i = 0; i < count; ++i) put(length(i));
    for (qsizetype i = 0; i < count; ++i)
        for (QStringView piece : {cells[i].text, cells[i].more}) {
            // An empty view may hold a null pointer, which memcpy must not be given even for zero
            // bytes.
            if (piece.isEmpty()) continue;
            std::memcpy(p, piece.utf16(), size_t(piece.size()) * sizeof(char16_t));
            p += piece.size();
        }
    return out;
}

template <typename List>
QString pack(const List& cells, qsizetype count) {
    while (count > 0 && cells[count - 1].isEmpty()) --count;
    if (count == 0) return {};
    const auto units = [](qsizetype n) { return n < 0x8000 ? 1 : 2; };
    // The exact length is reserved so that the appends below do not regrow the text. Cells "ab",
    // "", "c", "" have shrunk to three by now and take seven units: 3, 2, 0, 1, then a, b, c.
    qsizetype size = units(count);
    for (qsizetype i = 0; i < count; ++i) size += units(cells[i].size()) + cells[i].size();
    QString out;
    out.reserve(size);
    putNumber(out, count);
    for (qsizetype i = 0; i < count; ++i) putNumber(out, cells[i].size());
    for (qsizetype i = 0; i < count; ++i) out.append(cells[i]);
    return out;
}
}  // namespace

// The view's side of the grid's cells: the rows below the fixed one, and the
// fixed row as the horizontal header. The cells themselves stay in the grid.
class FlexGridModel : public QAbstractTableModel {
public:
    explicit FlexGridModel(MSHFlexGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : grid_->bodyRows();
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : grid_->cols_; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid()) return {};
        return grid_->TextMatrix(index.row() + grid_->fixedRows_, index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || section < 0 || section >= grid_->cols_) return {};
        if (role == Qt::DisplayRole) return grid_->fixedRows_ > 0 ? grid_->TextMatrix(0, section) : QString();
        // A general alignment is resolved with an empty text, which is no number, so such a
        // heading stands left even over a column of figures.
        if (role == Qt::TextAlignmentRole)
            return static_cast<int>(grid_->qtAlignment(grid_->ColAlignmentFixed(section), QString()));
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
    }

    // The model's own notices, for the grid that changes the cells.
    using QAbstractTableModel::beginInsertColumns;
    using QAbstractTableModel::beginInsertRows;
    using QAbstractTableModel::beginRemoveColumns;
    using QAbstractTableModel::beginRemoveRows;
    using QAbstractTableModel::endInsertColumns;
    using QAbstractTableModel::endInsertRows;
    using QAbstractTableModel::endRemoveColumns;
    using QAbstractTableModel::endRemoveRows;

    // Takes a grid row. The heading is not a model row, so its change must go out as a header
    // notice; as a model index it would be -1.
    void rowChanged(int row) {
        if (row < grid_->fixedRows_) {
            emit headerDataChanged(Qt::Horizontal, 0, qMax(0, grid_->cols_ - 1));
        } else if (grid_->cols_ > 0) {
            const int r = row - grid_->fixedRows_;
            emit dataChanged(index(r, 0), index(r, grid_->cols_ - 1));
        }
    }
    void cellChanged(int row, int col) {
        if (row < grid_->fixedRows_) {
            emit headerDataChanged(Qt::Horizontal, col, col);
        } else {
            const QModelIndex i = index(row - grid_->fixedRows_, col);
            emit dataChanged(i, i, {Qt::DisplayRole});
        }
    }
    void allChanged() {
        if (grid_->cols_ > 0) emit headerDataChanged(Qt::Horizontal, 0, grid_->cols_ - 1);
        if (rowCount() > 0 && grid_->cols_ > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, grid_->cols_ - 1), {Qt::DisplayRole});
    }
    void headerChanged(int col) { emit headerDataChanged(Qt::Horizontal, col, col); }

private:
    MSHFlexGrid* grid_;
};

// Paints the cells: back colour (the cell's own, the grid's or the selection
// colour), then the text clipped to the cell with its column's alignment.
class FlexGridDelegate : public QStyledItemDelegate {
public:
    explicit FlexGridDelegate(MSHFlexGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int row = index.row() + grid_->fixedRows_;
        const int col = index.column();
        const auto style = grid_->cellStyles_.value(MSHFlexGrid::cellKey(row, col));
        const bool showSel = grid_->highLight_ == MSHFlexGrid::HighLightAlways ||
                             (grid_->highLight_ == MSHFlexGrid::HighLightWithFocus && grid_->hasFocus());
        const bool selected = showSel && grid_->IsCellSelected(row, col);
        QColor back = WinColor(style.hasBack ? style.back : grid_->backColor_);
        QColor fore = WinColor(style.hasFore ? style.fore : grid_->foreColor_);
        // The selection colours win over the cell's own.
        if (selected) {
            back = WinColor(grid_->backColorSel_);
            fore = WinColor(grid_->foreColorSel_);
        }
        painter->save();
        painter->fillRect(option.rect, back);
        const QString text = index.data(Qt::DisplayRole).toString();
        if (!text.isEmpty()) {
            painter->setFont(grid_->CellFont(row, col));
            painter->setPen(fore);
            const QRect r = option.rect.adjusted(2, 1, -2, -1);
            painter->setClipRect(option.rect);
            painter->drawText(r, static_cast<int>(grid_->qtAlignment(grid_->CellAlignmentAt(row, col), text)), text);
        }
        painter->restore();
    }

private:
    MSHFlexGrid* grid_;
};

MSHFlexGrid::MSHFlexGrid(QWidget* parent) : QTableView(parent) {
    model_ = new FlexGridModel(this);
    setModel(model_);
    setItemDelegate(new FlexGridDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Qt's selection is switched off because the grid has its own, held in row_, col_, rowSel_ and
    // colSel_ and painted by the delegate.
    QTableView::setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::StrongFocus);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(18);
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setDefaultSectionSize(64);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->hide();
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Scrolling by whole rows makes the scroll bar's value a row count, which TopRow and SetTopRow
    // rely on.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // The rows come before the heading is split off, so a new grid has one heading row and one
    // body row, with two columns.
    SetRows(2);
    SetCols(2);
    SetFixedRows(1);
    applyColors();
}

quint64 MSHFlexGrid::cellKey(int row, int col) {
    // The row is in the upper 32 bits, the column in the lower: row 2, column 3 gives 0x200000003.
    // SetRows, AddItem and RemoveItem take the row back with >> 32. The column goes through
    // quint32 so that a negative one cannot spill its sign into the row half.
    return (static_cast<quint64>(static_cast<quint32>(row)) << 32) | static_cast<quint32>(col);
}

// --- size -----------------------------------------------------------------

void MSHFlexGrid::SetRows(int rows) {
    if (rows < 0) rows = 0;
    // Without this, SetRows(0) on a grid with a heading would hand the model a first row of 0 - 1.
    // The heading first turns into a body row, then goes with the rest.
    if (rows < fixedRows_) SetFixedRows(rows);
    const int oldRows = Rows();
    if (rows > oldRows) {
        model_->beginInsertRows({}, oldRows - fixedRows_, rows - fixedRows_ - 1);
        rows_.resize(rows);
        model_->endInsertRows();
    } else if (rows < oldRows) {
        model_->beginRemoveRows({}, rows - fixedRows_, oldRows - fixedRows_ - 1);
        rows_.resize(rows);
        rows_.squeeze();
        model_->endRemoveRows();
    }
    // Cells beyond the new size lose their styles and data.
    if (rows < oldRows) {
        // Left in place, these would be taken over by rows added later under the same numbers.
        for (auto it = cellStyles_.begin(); it != cellStyles_.end();)
            it = static_cast<int>(it.key() >> 32) >= rows ? cellStyles_.erase(it) : std::next(it);
        for (auto it = rowData_.begin(); it != rowData_.end();)
            it = it.key() >= rows ? rowData_.erase(it) : std::next(it);
        for (auto it = mergeRows_.begin(); it != mergeRows_.end();)
            it = *it >= rows ? mergeRows_.erase(it) : std::next(it);
        for (auto it = rowHeightTwips_.begin(); it != rowHeightTwips_.end();)
            it = it.key() >= rows ? rowHeightTwips_.erase(it) : std::next(it);
    }
    updateSpans();
    const int oldRow = row_, oldCol = col_, oldRowSel = rowSel_, oldColSel = colSel_;
    const int last = qMax(0, rows - 1);
    row_ = qMin(row_, last);
    rowSel_ = qMin(rowSel_, last);
    notifySelection(oldRow, oldCol, oldRowSel, oldColSel);
    viewport()->update();
}

void MSHFlexGrid::SetCols(int cols) {
    if (cols < 0) cols = 0;
    const int old = cols_;
    if (cols > old) {
        model_->beginInsertColumns({}, old, cols - 1);
        cols_ = cols;
        model_->endInsertColumns();
    } else if (cols < old) {
        model_->beginRemoveColumns({}, cols, old - 1);
        cols_ = cols;
        // The cells of the columns removed go with them.
        Cells cells;
        for (QString& row : rows_) {
            unpack(row, cells);
            if (cells.size() > cols) row = pack(cells, cols);
        }
        model_->endRemoveColumns();
    }
    const int oldRow = row_, oldCol = col_, oldRowSel = rowSel_, oldColSel = colSel_;
    const int last = qMax(0, cols - 1);
    col_ = qMin(col_, last);
    colSel_ = qMin(colSel_, last);
    updateSpans();
    notifySelection(oldRow, oldCol, oldRowSel, oldColSel);
    viewport()->update();
}

void MSHFlexGrid::SetFixedRows(int fixedRows) {
    fixedRows = qBound(0, fixedRows, 1);
    if (fixedRows == fixedRows_) {
        updateHeader();
        return;
    }
    if (fixedRows == 1) {
        // The first row becomes the heading row.
        if (rows_.isEmpty()) {
            model_->beginInsertRows({}, 0, 0);
            rows_.resize(1);
            model_->endInsertRows();
        }
        // The height is read while the row is still a body row, since its section goes with the
        // removal; the header takes it over.
        const int h = rowHeight(0);
        // Only the view loses the row. Its text stays in rows_[0], and fixedRows_ changes between
        // the two notices so that the model's row count moves with it.
        model_->beginRemoveRows({}, 0, 0);
        fixedRows_ = 1;
        model_->endRemoveRows();
        fixedRowHeightPx_ = h;
    } else {
        // The heading row becomes an ordinary first row.
        model_->beginInsertRows({}, 0, 0);
        fixedRows_ = 0;
        model_->endInsertRows();
        setRowHeight(0, fixedRowHeightPx_ > 0 ? fixedRowHeightPx_ : verticalHeader()->defaultSectionSize());
    }
    if (cols_ > 0) emit model_->headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
    updateHeader();
    viewport()->update();
}

void MSHFlexGrid::updateHeader() {
    QHeaderView* head = horizontalHeader();
    if (fixedRows_ == 0) {
        head->hide();
        return;
    }
    if (fixedRowHeightPx_ <= 0) fixedRowHeightPx_ = verticalHeader()->defaultSectionSize();
    head->setFixedHeight(fixedRowHeightPx_);
    head->show();
}

// --- cells ----------------------------------------------------------------

QString MSHFlexGrid::TextMatrix(int row, int col) const {
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols()) return {};
    return cellOf(rows_[row], col).toString();
}

void MSHFlexGrid::SetTextMatrix(int row, int col, const QString& text) {
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols()) return;
    Cells cells;
    unpack(rows_[row], cells);
    if (col >= cells.size()) {
        // An empty text past the stored cells changes nothing, as those already read as empty, so
        // no notice goes out.
        if (text.isEmpty()) return;
        while (cells.size() <= col) cells.append(QStringView());
    }
    // The new text and the old cells are only viewed here; pack copies them before rows_[row] is
    // replaced, so the old row lives long enough.
    cells[col] = text;
    rows_[row] = pack(cells, cells.size());
    model_->cellChanged(row, col);
    // Only a change in a merged row or column can alter a run, and updateSpans reads those rows
    // and columns in full, so other edits skip it.
    if (mergeRows_.contains(row) || mergeCols_.contains(col)) updateSpans();
}

void MSHFlexGrid::SetRowTexts(int row, const QStringList& cells) {
    if (row < 0 || row >= Rows()) return;
    // The list replaces the whole row: columns it does not reach become empty, and texts past the
    // last column are dropped.
    rows_[row] = pack(cells, qMin<qsizetype>(cells.size(), Cols()));
    model_->rowChanged(row);
    if (mergeRows_.contains(row) || !mergeCols_.isEmpty()) updateSpans();
}

void MSHFlexGrid::SetRowsTexts(int firstRow, const std::vector<QStringList>& rows) {
    if (firstRow < 0) return;
    // The rows are cut at the grid's end and the grid does not grow, so SetRows has to come first.
    // With 10 rows in the grid, 4 lists from row 8 on fill rows 8 and 9.
    const int last = qMin<qsizetype>(firstRow + qsizetype(rows.size()), Rows()) - 1;
    if (last < firstRow) return;
    for (int row = firstRow; row <= last; ++row) {
        const QStringList& cells = rows[row - firstRow];
        rows_[row] = pack(cells, qMin<qsizetype>(cells.size(), Cols()));
    }
    // One notice and at most one rebuild of the spans serve the whole block, instead of one for
    // each row.
    rowsChanged(firstRow, last);
}

GridRow::GridRow(const GridCell* cells, qsizetype count) : packed_(packPieces(cells, count)) {}

void MSHFlexGrid::SetRowsTexts(int firstRow, std::vector<GridRow>&& rows) {
    if (firstRow < 0) return;
    const int last = qMin<qsizetype>(firstRow + qsizetype(rows.size()), Rows()) - 1;
    if (last < firstRow) return;
    Cells cells;
    for (int row = firstRow; row <= last; ++row) {
        QString& packed = rows_[row];
        // The packed text is taken over, not copied, so the caller must not count on its rows
        // afterwards.
        packed = std::move(rows[row - firstRow].packed_);
        // Cells past the grid's columns are dropped, as for a list of texts.
        if (!packed.isEmpty() && packed.front().unicode() > cols_) {
            // Below 0x8000 cells the first unit of a packed row is the count itself, so the test
            // above needs no unpacking and a row that fits is kept as it came.
            unpack(packed, cells);
            packed = pack(cells, Cols());
        }
    }
    rowsChanged(firstRow, last);
}

void MSHFlexGrid::rowsChanged(int firstRow, int last) {
    // Rows 0 to 5 under a heading split into a header notice for row 0 and one data notice for
    // model rows 0 to 4.
    const int body = qMax(firstRow, fixedRows_);
    if (firstRow < fixedRows_) model_->rowChanged(firstRow);
    if (body <= last && cols_ > 0)
        emit model_->dataChanged(model_->index(body - fixedRows_, 0), model_->index(last - fixedRows_, cols_ - 1));
    if (!mergeRows_.isEmpty() || !mergeCols_.isEmpty()) updateSpans();
}

// Blanks the heading along with the body; the number of rows, the cell styles, the row data and
// the heights stay.
void MSHFlexGrid::Clear() {
    for (QString& row : rows_) row = QString();
    model_->allChanged();
    updateSpans();
    viewport()->update();
}

// The text holds the cells parted by tabs. An index below 0 or past the end appends, and index 0
// under a heading becomes 1, so the heading is not pushed down. The current cell keeps its row
// number, so after an insertion above it, it stands on a different row's texts.
void MSHFlexGrid::AddItem(const QString& text, int index) {
    const int rows = Rows();
    if (index < 0 || index > rows) index = rows;
    if (index < fixedRows_) index = fixedRows_;
    const QStringList parts = text.split('\t');
    model_->beginInsertRows({}, index - fixedRows_, index - fixedRows_);
    rows_.insert(index, pack(parts, qMin<qsizetype>(parts.size(), Cols())));
    model_->endInsertRows();
    // Styles and data of the rows below move down with them.
    QHash<quint64, CellStyle> styles;
    for (auto it = cellStyles_.cbegin(); it != cellStyles_.cend(); ++it) {
        const int r = static_cast<int>(it.key() >> 32), c = static_cast<int>(it.key() & 0xFFFFFFFF);
        styles.insert(cellKey(r >= index ? r + 1 : r, c), it.value());
    }
    cellStyles_ = styles;
    rowData_ = shiftRows(rowData_, index, 1);
    rowHeightTwips_ = shiftRows(rowHeightTwips_, index, 1);
    QSet<int> merged;
    for (int r : mergeRows_) merged.insert(r >= index ? r + 1 : r);
    mergeRows_ = merged;
    updateSpans();
    viewport()->update();
}

// Refuses the heading, a row outside the grid and the last remaining body row, and answers false
// for them; SetRows can take the body away entirely.
bool MSHFlexGrid::RemoveItem(int row) {
    if (row < fixedRows_ || row >= Rows()) return false;
    if (Rows() - fixedRows_ <= 1) return false;
    model_->beginRemoveRows({}, row - fixedRows_, row - fixedRows_);
    rows_.remove(row);
    model_->endRemoveRows();
    QHash<quint64, CellStyle> styles;
    for (auto it = cellStyles_.cbegin(); it != cellStyles_.cend(); ++it) {
        const int r = static_cast<int>(it.key() >> 32), c = static_cast<int>(it.key() & 0xFFFFFFFF);
        if (r == row) continue;
        styles.insert(cellKey(r > row ? r - 1 : r, c), it.value());
    }
    cellStyles_ = styles;
    rowData_ = shiftRows(rowData_, row, -1);
    rowHeightTwips_ = shiftRows(rowHeightTwips_, row, -1);
    QSet<int> merged;
    for (int r : mergeRows_)
        if (r != row) merged.insert(r > row ? r - 1 : r);
    mergeRows_ = merged;
    updateSpans();
    const int oldRow = row_, oldCol = col_, oldRowSel = rowSel_, oldColSel = colSel_;
    const int last = Rows() - 1;
    // If the current row was the bottom one, its number no longer exists and it moves to the row
    // above.
    row_ = qMin(row_, last);
    rowSel_ = qMin(rowSel_, last);
    notifySelection(oldRow, oldCol, oldRowSel, oldColSel);
    viewport()->update();
    return true;
}

void MSHFlexGrid::SetRowData(int row, qlonglong value) {
    if (row >= 0 && row < Rows()) rowData_[row] = value;
}

// --- current cell and selection --------------------------------------------

void MSHFlexGrid::notifySelection(int oldRow, int oldCol, int oldRowSel, int oldColSel) {
    // Called after the members are changed, with the values from before, so handlers already see
    // the new cell. A move of the current cell sends RowColChange and then SelChange, a change of
    // the far corner alone sends SelChange, and setting the same values again sends nothing.
    if (oldRow != row_ || oldCol != col_) emit RowColChange();
    if (oldRow != row_ || oldCol != col_ || oldRowSel != rowSel_ || oldColSel != colSel_) {
        emit SelChange();
        viewport()->update();
    }
}

void MSHFlexGrid::SetRow(int row) {
    if (row < 0 || row >= Rows()) return;
    const int oldRow = row_, oldCol = col_, oldRowSel = rowSel_, oldColSel = colSel_;
    // Moving the current row collapses the selection to one cell, so SetRowSel and SetColSel have
    // to be called after SetRow and SetCol.
    row_ = rowSel_ = row;
    colSel_ = col_;
    notifySelection(oldRow, oldCol, oldRowSel, oldColSel);
}

void MSHFlexGrid::SetCol(int col) {
    if (col < 0 || col >= Cols()) return;
    const int oldRow = row_, oldCol = col_, oldRowSel = rowSel_, oldColSel = colSel_;
    col_ = colSel_ = col;
    rowSel_ = row_;
    notifySelection(oldRow, oldCol, oldRowSel, oldColSel);
}

void MSHFlexGrid::SetRowSel(int row) {
    if (row < 0 || row >= Rows()) return;
    const int oldRow = row_, oldCol = col_, oldRowSel = rowSel_, oldColSel = colSel_;
    // row_ stays as the anchor, and rowSel_ may lie above or below it: SetRow(5), then
    // SetRowSel(3), covers rows 3 to 5.
    rowSel_ = row;
    notifySelection(oldRow, oldCol, oldRowSel, oldColSel);
}

void MSHFlexGrid::SetColSel(int col) {
    if (col < 0 || col >= Cols()) return;
    const int oldRow = row_, oldCol = col_, oldRowSel = rowSel_, oldColSel = colSel_;
    colSel_ = col;
    notifySelection(oldRow, oldCol, oldRowSel, oldColSel);
}

bool MSHFlexGrid::IsCellSelected(int row, int col) const {
    if (row < fixedRows_ || row >= Rows() || col < 0 || col >= Cols()) return false;
    const bool inRows = row >= qMin(row_, rowSel_) && row <= qMax(row_, rowSel_);
    const bool inCols = col >= qMin(col_, colSel_) && col <= qMax(col_, colSel_);
    // Selection by row ignores the columns, so a single current cell already marks its whole row;
    // selection by column does the same the other way.
    switch (selectionMode_) {
        case SelectionByRow: return inRows;
        case SelectionByColumn: return inCols;
        case SelectionFree: break;
    }
    return inRows && inCols;
}

void MSHFlexGrid::SetHighLight(int mode) {
    highLight_ = static_cast<HighLightMode>(qBound(0, mode, 2));
    viewport()->update();
}

void MSHFlexGrid::SetSelectionMode(int mode) {
    selectionMode_ = static_cast<SelectionModeKind>(qBound(0, mode, 2));
    viewport()->update();
}

int MSHFlexGrid::TopRow() const { return verticalScrollBar()->value() + fixedRows_; }

void MSHFlexGrid::SetTopRow(int row) {
    if (row < fixedRows_ || row >= Rows()) return;
    // The scroll bar stops at its own maximum, so a row near the end may not come to the very top.
    verticalScrollBar()->setValue(row - fixedRows_);
}

// The answer is in the grid's own pixels, as the MouseDown and MouseUp positions are. The header
// and the viewport are child widgets with origins of their own, hence the two mappings.
QRect MSHFlexGrid::CellRect(int row, int col) const {
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols()) return {};
    if (row < fixedRows_) {
        const QHeaderView* head = horizontalHeader();
        const QRect r(head->sectionViewportPosition(col), 0, head->sectionSize(col), head->height());
        return r.translated(head->mapTo(this, QPoint(0, 0)));
    }
    const QRect r = visualRect(model()->index(row - fixedRows_, col));
    return r.translated(viewport()->mapTo(this, QPoint(0, 0)));
}

// --- geometry -------------------------------------------------------------

int MSHFlexGrid::ColWidth(int col) const {
    if (col < 0 || col >= Cols()) return 0;
    if (isColumnHidden(col)) return 0;
    const int px = columnWidth(col);
    // The width as it was set is given back only while it still matches the pixels shown; once the
    // user has dragged the column, the answer comes from the pixels. This keeps a width that is
    // read and set again from drifting through rounding.
    const int twips = colWidthTwips_.value(col, -1);
    return twips >= 0 && TwipsToPixels(twips) == px ? twips : PixelsToTwips(px);
}

void MSHFlexGrid::SetColWidth(int col, int twips) {
    if (col < 0 || col >= Cols()) return;
    const int px = TwipsToPixels(qMax(0, twips));
    colWidthTwips_[col] = qMax(0, twips);
    // A width that comes to 0 pixels hides the column, and ColWidth then answers 0. A larger one
    // shows it again before the size is set.
    if (px == 0) {
        setColumnHidden(col, true);
    } else {
        setColumnHidden(col, false);
        setColumnWidth(col, px);
    }
}

int MSHFlexGrid::RowHeight(int row) const {
    if (row < 0 || row >= Rows()) return 0;
    const int px = row < fixedRows_ ? fixedRowHeightPx_ : rowHeight(row - fixedRows_);
    const int twips = rowHeightTwips_.value(row, -1);
    return twips >= 0 && TwipsToPixels(twips) == px ? twips : PixelsToTwips(px);
}

void MSHFlexGrid::SetRowHeight(int row, int twips) {
    if (row < 0 || row >= Rows()) return;
    const int px = qMax(0, TwipsToPixels(twips));
    rowHeightTwips_[row] = qMax(0, twips);
    if (row < fixedRows_) {
        // The heading keeps at least one pixel, where a body row may go to 0: updateHeader takes a
        // height of 0 as not yet set and would put the default back.
        fixedRowHeightPx_ = qMax(1, px);
        updateHeader();
        return;
    }
    setRowHeight(row - fixedRows_, px);
}

int MSHFlexGrid::ColAlignment(int col) const { return colAlignment_.value(col, AlignGeneral); }

void MSHFlexGrid::SetColAlignment(int col, int alignment) {
    if (col < 0 || col >= Cols()) return;
    colAlignment_[col] = qBound(0, alignment, 9);
    viewport()->update();
}

int MSHFlexGrid::ColAlignmentFixed(int col) const { return colAlignmentFixed_.value(col, AlignGeneral); }

void MSHFlexGrid::SetColAlignmentFixed(int col, int alignment) {
    if (col < 0 || col >= Cols()) return;
    colAlignmentFixed_[col] = qBound(0, alignment, 9);
    applyFixedAlignment(col);
}

void MSHFlexGrid::applyFixedAlignment(int col) { model_->headerChanged(col); }

Qt::Alignment MSHFlexGrid::qtAlignment(int alignment, const QString& text) const {
    if (alignment == AlignGeneral) {
        bool number = false;
        text.trimmed().toDouble(&number);
        return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
    static const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    // For codes 0 to 8, code / 3 picks left, centre or right and code % 3 picks top, middle or
    // bottom. Code 7 gives 2 and 1, which is right and middle.
    return horizontal[alignment / 3] | vertical[alignment % 3];
}

// --- colours --------------------------------------------------------------

void MSHFlexGrid::applyColors() {
    // Grid lines, headings and the empty background are drawn by Qt from the style sheet, so a
    // change to one of their colours writes the whole sheet anew. %5 serves twice, for a heading's
    // right and bottom lines.
    const auto css = [](WinColorValue v) { return WinColor(v).name(); };
    setStyleSheet(QStringLiteral("QTableView { gridline-color: %1; background-color: %2; border: 1px solid %6; }"
                                 "QHeaderView::section { background-color: %3; color: %4;"
                                 " border: 0px; border-right: 1px solid %5; border-bottom: 1px solid %5;"
                                 " padding: 0px 2px; }")
                      .arg(css(gridColor_), css(backColorBkg_), css(backColorFixed_), css(foreColorFixed_),
                           css(gridColorFixed_), css(kSysButtonShadow)));
    viewport()->update();
}

void MSHFlexGrid::SetGridColor(WinColorValue color) { gridColor_ = color; applyColors(); }
void MSHFlexGrid::SetGridColorFixed(WinColorValue color) { gridColorFixed_ = color; applyColors(); }
// The delegate reads the cell and selection colours as it paints, so they need a repaint but no
// new style sheet.
void MSHFlexGrid::SetBackColor(WinColorValue color) { backColor_ = color; viewport()->update(); }
void MSHFlexGrid::SetForeColor(WinColorValue color) { foreColor_ = color; viewport()->update(); }
void MSHFlexGrid::SetBackColorFixed(WinColorValue color) { backColorFixed_ = color; applyColors(); }
void MSHFlexGrid::SetForeColorFixed(WinColorValue color) { foreColorFixed_ = color; applyColors(); }
void MSHFlexGrid::SetBackColorSel(WinColorValue color) { backColorSel_ = color; viewport()->update(); }
void MSHFlexGrid::SetForeColorSel(WinColorValue color) { foreColorSel_ = color; viewport()->update(); }
void MSHFlexGrid::SetBackColorBkg(WinColorValue color) { backColorBkg_ = color; applyColors(); }

void MSHFlexGrid::SetCellBackColor(int row, int col, WinColorValue color) {
    auto& s = cellStyles_[cellKey(row, col)];
    // Marks the colour as set, so that a later SetBackColor for the grid no longer shows in this
    // cell.
    s.hasBack = true;
    s.back = color;
    viewport()->update();
}

void MSHFlexGrid::SetCellForeColor(int row, int col, WinColorValue color) {
    auto& s = cellStyles_[cellKey(row, col)];
    s.hasFore = true;
    s.fore = color;
    viewport()->update();
}

void MSHFlexGrid::SetCellFontBold(int row, int col, bool bold) {
    cellStyles_[cellKey(row, col)].fontBold = bold;
    viewport()->update();
}

// --- cell fonts and alignment ----------------------------------------------

QFont MSHFlexGrid::CellFont(int row, int col) const {
    // Starts from the grid's font and lays over it only what was set for the cell, so a later
    // SetFont still shows through in the rest.
    QFont f = font();
    const CellStyle s = cellStyles_.value(cellKey(row, col));
    if (s.name) f.setFamily(*s.name);
    if (s.size) f.setPointSizeF(*s.size);
    if (s.fontBold) f.setBold(*s.fontBold);
    if (s.italic) f.setItalic(*s.italic);
    if (s.strike) f.setStrikeOut(*s.strike);
    if (s.underline) f.setUnderline(*s.underline);
    return f;
}

int MSHFlexGrid::CellAlignmentAt(int row, int col) const {
    const CellStyle s = cellStyles_.value(cellKey(row, col));
    if (s.alignment) return *s.alignment;
    return row < fixedRows_ ? ColAlignmentFixed(col) : ColAlignment(col);
}

double MSHFlexGrid::CellFontSize() const { return CellFont(row_, col_).pointSizeF(); }
bool MSHFlexGrid::CellFontBold() const { return CellFont(row_, col_).bold(); }
QString MSHFlexGrid::CellFontName() const { return CellFont(row_, col_).family(); }
bool MSHFlexGrid::CellFontItalic() const { return CellFont(row_, col_).italic(); }
bool MSHFlexGrid::CellFontStrikeThrough() const { return CellFont(row_, col_).strikeOut(); }
bool MSHFlexGrid::CellFontUnderline() const { return CellFont(row_, col_).underline(); }
int MSHFlexGrid::CellAlignment() const { return CellAlignmentAt(row_, col_); }

WinColorValue MSHFlexGrid::CellForeColor() const { return CellForeColorAt(row_, col_); }

WinColorValue MSHFlexGrid::CellForeColorAt(int row, int col) const {
    const CellStyle s = cellStyles_.value(cellKey(row, col));
    return s.hasFore ? s.fore : foreColor_;
}

void MSHFlexGrid::SetCellFontSize(double points) {
    // A size of 0 or less is ignored and the old one stays, since Qt takes only positive point
    // sizes.
    if (points > 0) currentStyleRef().size = points;
    viewport()->update();
}
void MSHFlexGrid::SetCellFontBold(bool bold) { SetCellFontBold(row_, col_, bold); }
void MSHFlexGrid::SetCellFontName(const QString& name) {
    currentStyleRef().name = name;
    viewport()->update();
}
void MSHFlexGrid::SetCellFontItalic(bool italic) {
    currentStyleRef().italic = italic;
    viewport()->update();
}
void MSHFlexGrid::SetCellFontStrikeThrough(bool strike) {
    currentStyleRef().strike = strike;
    viewport()->update();
}
void MSHFlexGrid::SetCellFontUnderline(bool underline) {
    currentStyleRef().underline = underline;
    viewport()->update();
}
void MSHFlexGrid::SetCellForeColor(WinColorValue color) { SetCellForeColor(row_, col_, color); }
void MSHFlexGrid::SetCellAlignment(int alignment) {
    currentStyleRef().alignment = qBound(0, alignment, 9);
    viewport()->update();
}

void MSHFlexGrid::ClearCellFormatting() {
    cellStyles_.clear();
    viewport()->update();
}

void MSHFlexGrid::SetFont(const QFont& f) {
    setFont(f);
    viewport()->update();
}

// --- merged runs --------------------------------------------------------------

void MSHFlexGrid::SetMergeRow(int row, bool merge) {
    if (row < 0) return;
    if (merge) mergeRows_.insert(row); else mergeRows_.remove(row);
    updateSpans();
}

void MSHFlexGrid::SetMergeCol(int col, bool merge) {
    if (col < 0) return;
    if (merge) mergeCols_.insert(col); else mergeCols_.remove(col);
    updateSpans();
}

void MSHFlexGrid::updateSpans() {
    // The spans are dropped and worked out anew, as one changed text can split a run or join two.
    if (bodyRows() > 0 && Cols() > 0) clearSpans();
    if (mergeRows_.isEmpty() && mergeCols_.isEmpty()) return;
    const int rows = Rows(), cols = Cols();
    QSet<quint64> joined;  // cells inside a row run
    for (int r : mergeRows_) {
        if (r < fixedRows_ || r >= rows) continue;
        for (int c = 0; c < cols;) {
            // Neighbours with equal, non-empty texts form a run: A, A, B, B, B gives a span of 2
            // at column 0 and one of 3 at column 2, while empty cells stay single.
            const QString text = TextMatrix(r, c);
            int end = c + 1;
            while (!text.isEmpty() && end < cols && TextMatrix(r, end) == text) ++end;
            if (end - c > 1) {
                setSpan(r - fixedRows_, c, 1, end - c);
                for (int k = c; k < end; ++k) joined.insert(cellKey(r, k));
            }
            c = end;
        }
    }
    // Row runs were placed first and win: a column run stops at a cell already joined, because
    // spans in a QTableView must not overlap.
    for (int c : mergeCols_) {
        if (c >= cols) continue;
        for (int r = fixedRows_; r < rows;) {
            const QString text = TextMatrix(r, c);
            int end = r + 1;
            if (!joined.contains(cellKey(r, c)))
                while (!text.isEmpty() && end < rows && !joined.contains(cellKey(end, c)) &&
                       TextMatrix(end, c) == text)
                    ++end;
            if (end - r > 1) setSpan(r - fixedRows_, c, end - r, 1);
            r = end;
        }
    }
}

void MSHFlexGrid::Refresh() {
    viewport()->update();
    horizontalHeader()->viewport()->update();
}

// --- mouse and keys ---------------------------------------------------------

void MSHFlexGrid::cellAt(const QPoint& viewportPos, int* row, int* col) const {
    // Both results are -1 where no cell lies, such as the space below the last row. The position
    // is in viewport pixels, which do not include the heading.
    const QModelIndex index = indexAt(viewportPos);
    *row = index.isValid() ? index.row() + fixedRows_ : -1;
    *col = index.isValid() ? index.column() : -1;
}

void MSHFlexGrid::moveCurrent(int row, int col, bool extend) {
    if (row < 0 || col < 0) return;
    const int oldRow = row_, oldCol = col_, oldRowSel = rowSel_, oldColSel = colSel_;
    // Extending, by Shift or a drag, moves only the far corner and keeps row_ and col_ as the
    // anchor; otherwise both corners meet on the new cell.
    if (extend) {
        rowSel_ = row;
        colSel_ = col;
    } else {
        row_ = rowSel_ = row;
        col_ = colSel_ = col;
    }
    if (row >= fixedRows_) {
        if (QAbstractItemModel* m = model()) scrollTo(m->index(row - fixedRows_, col));
    }
    notifySelection(oldRow, oldCol, oldRowSel, oldColSel);
}

void MSHFlexGrid::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    cellAt(event->position().toPoint(), &mouseRow_, &mouseCol_);
    if (mouseRow_ >= 0) {
        // The button is not asked for here, so a right click also moves the current cell to the
        // row under the mouse, while a drag starts with the left button alone. A press on empty
        // space leaves the current cell where it was.
        moveCurrent(mouseRow_, mouseCol_, event->modifiers().testFlag(Qt::ShiftModifier));
        dragging_ = event->button() == Qt::LeftButton;
    }
    emit MouseDown(event->button(), event->modifiers(), viewport()->mapTo(this, event->position().toPoint()));
}

void MSHFlexGrid::mouseMoveEvent(QMouseEvent* event) {
    cellAt(event->position().toPoint(), &mouseRow_, &mouseCol_);
    // A drag keeps the pressed cell as the anchor; off the cells it waits at the last one reached.
    if (dragging_ && (event->buttons() & Qt::LeftButton) && mouseRow_ >= 0) moveCurrent(mouseRow_, mouseCol_, true);
}

void MSHFlexGrid::mouseReleaseEvent(QMouseEvent* event) {
    cellAt(event->position().toPoint(), &mouseRow_, &mouseCol_);
    dragging_ = false;
    emit MouseUp(event->button(), event->modifiers(), viewport()->mapTo(this, event->position().toPoint()));
    // Click follows MouseUp and comes for the left button wherever it is let go, even off the
    // cells, where mouseRow_ is -1.
    if (event->button() == Qt::LeftButton) emit Click();
}

void MSHFlexGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt sends this in place of the second press, so the current cell does not move here; the
    // first press has set it. The second release still sends MouseUp and Click after DblClick.
    cellAt(event->position().toPoint(), &mouseRow_, &mouseCol_);
    if (event->button() == Qt::LeftButton) emit DblClick();
}

void MSHFlexGrid::keyPressEvent(QKeyEvent* event) {
    emit KeyDown(event->key(), event->modifiers());
    const bool extend = event->modifiers().testFlag(Qt::ShiftModifier);
    // With Shift the move starts at the far corner, so repeated presses go on growing or shrinking
    // the range from where it stands.
    const int curRow = extend ? rowSel_ : row_;
    const int curCol = extend ? colSel_ : col_;
    const int firstRow = fixedRows_;
    const int lastRow = Rows() - 1;
    const int lastCol = Cols() - 1;
    // One row fewer than fit, so that a row stays in sight from page to page: 200 pixels at 18 a
    // row make 11, less 1 is 10. A very low grid still moves by 1.
    const int page = qMax(1, viewport()->height() / qMax(1, verticalHeader()->defaultSectionSize()) - 1);
    int row = curRow, col = curCol;
    switch (event->key()) {
        case Qt::Key_Up: row = qMax(firstRow, curRow - 1); break;
        case Qt::Key_Down: row = qMin(lastRow, curRow + 1); break;
        case Qt::Key_Left: col = qMax(0, curCol - 1); break;
        case Qt::Key_Right: col = qMin(lastCol, curCol + 1); break;
        case Qt::Key_PageUp: row = qMax(firstRow, curRow - page); break;
        case Qt::Key_PageDown: row = qMin(lastRow, curRow + page); break;
        case Qt::Key_Home:
            if (event->modifiers().testFlag(Qt::ControlModifier)) row = firstRow; else col = 0;
            break;
        case Qt::Key_End:
            if (event->modifiers().testFlag(Qt::ControlModifier)) row = lastRow; else col = lastCol;
            break;
        default:
            if (!event->text().isEmpty()) emit KeyPress(event->text());
            // Ignored, so that Qt offers the key to the parent widget after the grid's own
            // signals.
            event->ignore();
            return;
    }
    // With no body rows or no columns there is nowhere to go, yet the key still counts as used.
    if (lastRow >= firstRow && lastCol >= 0) moveCurrent(row, col, extend);
    event->accept();
}

void MSHFlexGrid::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    // The delegate asks hasFocus() when the highlight shows only with the focus, so gaining or
    // losing it must repaint the cells.
    viewport()->update();
}

void MSHFlexGrid::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    viewport()->update();
}

}  // namespace platform
