/*
 * Shows phrase categories in a tree, the phrases of the chosen one in a grid, and a line edit laid
 * over the grid for changing a cell. Clicking a category puts its number into the shared state and
 * refills the grid. Enter on a cell opens the editor; Enter in the editor passes a changed text to
 * the grid and then to storage. The grid has to be laid out before it is filled, because phrases
 * outside its current rows and columns are dropped. An open edit keeps its own row, column and
 * category, so storing does not depend on the current selection.
 */
#include "editor/helperpanes/descriptionpane.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <cmath>

#include "core/data/queryerror.h"
#include "core/tables/cyms.h"
#include "editor/helperpanes/helperpanestate.h"
#include "editor/helperpanes/stockphrases.h"
#include "platform/messagebox.h"
#include "platform/twips.h"
#include "platform/wincolor.h"

namespace editor {

namespace {
int px(double twips) { return static_cast<int>(std::lround(twips / platform::kTwipsPerPixel)); }
constexpr platform::WinColorValue kInactiveBorder = 0x8000000B;
}  // namespace

// ---------------------------------------------------------------------------
PhraseGrid::PhraseGrid(QWidget* parent) : platform::MSHFlexGrid(parent) {
    setObjectName(QStringLiteral("Gridms"));
    // With no fixed rows, grid row 0 holds phrases, so stored row numbers and grid rows both count
    // from 0.
    SetFixedRows(0);
    SetRows(5);
    SetCols(5);
    // Tab moves the focus out of the grid instead of from cell to cell.
    setTabKeyNavigation(false);
}

void PhraseGrid::SetLayout(const PhraseGridLayout& layout) {
    // The twip sizes are kept because OpenDescriptionEdit adds them up to find where a cell lies.
    colTwips_ = layout.columnWidths;
    rowTwips_ = layout.rowHeights;
    // The counts come first, so that each index sized below exists.
    SetCols(static_cast<int>(colTwips_.size()));
    SetRows(static_cast<int>(rowTwips_.size()));
    for (int i = 0; i < colTwips_.size(); ++i) SetColWidth(i, colTwips_[i]);
    for (int i = 0; i < rowTwips_.size(); ++i) SetRowHeight(i, rowTwips_[i]);
}

// columnAt gives -1 when no column lies at x = 0; the clamp keeps the column loop in
// OpenDescriptionEdit starting at a valid index.
int PhraseGrid::LeftCol() const { return std::max(0, columnAt(0)); }
int PhraseGrid::HeightTwips() const { return platform::PixelsToTwips(height()); }

void PhraseGrid::keyPressEvent(QKeyEvent* event) {
    platform::MSHFlexGrid::keyPressEvent(event);
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter belongs to the grid here; it must not reach the window's default button.
        event->accept();
        // Emitted last: the slot opens the cell editor and moves the focus there, when the base
        // class is already done with the key.
        emit enterPressed();
    }
}

// ---------------------------------------------------------------------------
CellEditor::CellEditor(QWidget* parent) : QLineEdit(parent) {
    setObjectName(QStringLiteral("Textedit"));
    setFrame(false);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, platform::WinColor(0xC0FFC0));
    setPalette(pal);
    // Hidden explicitly, so showing the pane later does not bring the editor up with it. Its
    // visibility is also the sign that an edit is open.
    hide();
}

void CellEditor::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        emit enterPressed();
        // The base class is left out on purpose: QLineEdit ignores Enter after handling it, and
        // the key would go on to the parent.
        return;
    }
    // Escape leaves the editor open, and does not reach the window either.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// ---------------------------------------------------------------------------
DescriptionPane::DescriptionPane(QWidget* body, HelperPaneState& state) : QWidget(body), state_(state) {
    setObjectName(QStringLiteral("Picms"));
    // A child widget paints its palette's window colour only with this on; the skin colour given
    // to the pane depends on it.
    setAutoFillBackground(true);

    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("TreeMS"));
    tree_->setHeaderHidden(true);
    tree_->setRootIsDecorated(false);
    // The column is as wide as its longest caption, so the tree scrolls sideways only
    // for a caption wider than itself (the header's minimum would be a wide glyph's width).
    tree_->header()->setStretchLastSection(false);
    tree_->header()->setMinimumSectionSize(1);
    tree_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // A category is renamed in place, by clicking the selected node or pressing the edit key;
    // itemChanged then leads to renameCategory.
    tree_->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    tree_->setGeometry(0, 0, px(kTreeWidth), height());

    grid_ = new PhraseGrid(this);
    grid_->move(px(kPhraseGridLeft), 0);
    edit_ = new CellEditor(this);

    connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { selectCategory(item); });
    connect(tree_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { renameCategory(item); });
    // A click in the grid drops an open edit without storing it.
    connect(grid_, &platform::MSHFlexGrid::Click, this, [this] { CancelDescriptionEdit(); });
    connect(grid_, &platform::MSHFlexGrid::DblClick, this, [this] {
        CancelDescriptionEdit();
        emit phrasePicked(grid_->TextMatrix(grid_->Row(), grid_->Col()));
    });
    connect(grid_, &PhraseGrid::enterPressed, this, &DescriptionPane::OpenDescriptionEdit);
    connect(edit_, &CellEditor::enterPressed, this, &DescriptionPane::CommitDescriptionEdit);
    hide();
}

void DescriptionPane::LoadCategoryTree() {
    QStringList captions;
    for (int i = 1; i <= kPhraseCategoryCount; ++i) captions << ReadCategoryCaption(i);
    SetCategoryCaptions(captions);
}

void DescriptionPane::SetCategoryCaptions(const QStringList& captions) {
    // Filling the nodes below changes items already in the tree. Without the block each change
    // would emit itemChanged, and renameCategory would write half-built captions back to the
    // settings.
    const QSignalBlocker block(tree_);
    tree_->clear();
    for (int i = 1; i <= kPhraseCategoryCount; ++i) {
        // Categories count from 1 and the list from 0: node 3 takes captions[2] and gets the key
        // "ms3".
        auto* node = new QTreeWidgetItem(tree_, {captions.value(i - 1)});
        node->setData(0, Qt::UserRole, QStringLiteral("ms%1").arg(i));  // the node's key
        node->setFlags(node->flags() | Qt::ItemIsEditable);
    }
}

void DescriptionPane::LayoutDescriptionGrid(int fitWindow, QSize screenPixels) {
    grid_->SetLayout(LayoutPhraseGrid(fitWindow, screenPixels));
}

void DescriptionPane::LoadDescriptionGrid(int category) {
    const auto phrases = core::ReadStockPhrases(category);
    // A category without phrases leaves the grid as it stands and shows no message.
    if (phrases.noRows()) return;
    if (phrases.failed()) {
        core::ShowQueryError(phrases, this);
        return;
    }
    for (const core::StockPhrase& phrase : phrases.value) {
        // A stored position can lie outside the grid laid out for this screen. With 5 rows the
        // valid ones are 0 to 4, so a phrase for row 5 is skipped.
        if (phrase.row < 0 || phrase.col < 0 || phrase.row >= grid_->Rows() || phrase.col >= grid_->Cols()) continue;
        grid_->SetTextMatrix(phrase.row, phrase.col, phrase.text);
    }
}

void DescriptionPane::OpenDescriptionEdit() {
    CancelDescriptionEdit();
    const int row = grid_->Row();
    const int col = grid_->Col();
    int x = 0, y = 0;
    // The cell's offset is the sum of the sizes between the first visible column or row and the
    // cell: with LeftCol 1 and column 3, the widths of columns 1 and 2.
    for (int c = grid_->LeftCol(); c < col; ++c) x += grid_->LaidOutColWidth(c);
    for (int r = grid_->TopRow(); r < row; ++r) y += grid_->LaidOutRowHeight(r);
    const int left = kPhraseGridLeft + x;
    const int h = grid_->LaidOutRowHeight(row) - 10;
    const int w = grid_->LaidOutColWidth(col) - 10;
    const int gridHeight = grid_->HeightTwips();
    if (gridHeight < y) return;  // the cell begins below the grid's visible part
    // The cell is cut off at the bottom, so the grid scrolls by one row and the editor moves up by
    // its height plus one. With gridHeight 1000, y 900 and h 290 the sum is 1191, and y becomes
    // 609.
    if (gridHeight < y + h + 1) {
        grid_->SetTopRow(grid_->TopRow() + 1);
        y = y - h - 1;
    }
    edit_->setGeometry(px(left), px(y), px(w), px(h));
    // No pending events run here: the cell, its category and the window stay
    // those of the Enter key.
    edit_->setText(grid_->TextMatrix(row, col));
    editRow_ = row;
    editCol_ = col;
    editCategory_ = state_.DescriptionCategory;
    edit_->show();
    edit_->raise();
    edit_->setFocus();
    // With everything selected, the first key typed replaces the old phrase.
    edit_->selectAll();
}

void DescriptionPane::CommitDescriptionEdit() {
    // With no edit open, the remembered cell and category belong to an earlier edit and must not
    // be written.
    if (!edit_->isVisible()) return;
    const QString text = edit_->text();
    // An unchanged phrase closes the editor without touching the database.
    if (text == grid_->TextMatrix(editRow_, editCol_)) {
        edit_->hide();
        return;
    }
    grid_->SetTextMatrix(editRow_, editCol_, text);
    const core::DbStatus r = StorePhrase(editCategory_, editRow_, editCol_, text);
    if (r.ok()) {
        edit_->hide();
        return;
    }
    core::ShowQueryError(r, this);
}

void DescriptionPane::CancelDescriptionEdit() {
    if (edit_->isVisible()) edit_->hide();
}

void DescriptionPane::selectCategory(QTreeWidgetItem* item) {
    // The open edit belongs to the category being left, so it is closed before the grid gets other
    // phrases.
    CancelDescriptionEdit();
    state_.DescriptionCategory = tree_->indexOfTopLevelItem(item) + 1;
    LoadDescriptionGrid(state_.DescriptionCategory);
    emit categorySelected(state_.DescriptionCategory);
}

void DescriptionPane::renameCategory(QTreeWidgetItem* item) {
    const int index = tree_->indexOfTopLevelItem(item) + 1;
    // An item that is not at the top level gives index -1, hence 0 here, and is not written.
    if (index >= 1) WriteCategoryCaption(index, item->text(0));
}

void DescriptionPane::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int gridLeft = px(kPhraseGridLeft);
    // The grid takes the width right of its left edge; the clamp avoids a negative width while the
    // pane is narrower than that.
    grid_->setGeometry(gridLeft, 0, std::max(0, width() - gridLeft), height());
    tree_->setGeometry(0, 0, px(kTreeWidth), height());
}

void DescriptionPane::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter p(this);
    p.setPen(platform::WinColor(kInactiveBorder));
    // The dividing line stands 10 twips left of the grid and ends short of the bottom: at height
    // 200 it runs from 0 to 198.
    const int x = px(kPhraseGridLeft - 10);
    p.drawLine(x, 0, x, std::max(0, height() - 1 - 1));
}

}  // namespace editor
