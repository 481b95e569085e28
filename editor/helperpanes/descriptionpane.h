#pragma once
#include <QLineEdit>
#include <QTableWidget>
#include <QTreeWidget>
#include <QWidget>

#include "editor/helperpanes/panegeometry.h"

// The common-descriptions pane (Picms): the category tree TreeMS on the
// left, the phrase grid Gridms on the right and the in-place cell editor
// Textedit over the grid. The pane's lengths are twips.
namespace editor {

struct HelperPaneState;

// The grid of the pane, measured in twips: column widths and row heights as
// laid out, the cell texts, the current cell and the first visible row and column.
class PhraseGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit PhraseGrid(QWidget* parent);

    void SetLayout(const PhraseGridLayout& layout);
    int Rows() const { return rowCount(); }
    int Cols() const { return columnCount(); }
    int ColWidth(int col) const { return colTwips_.value(col); }
    int RowHeight(int row) const { return rowTwips_.value(row); }
    QString TextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const QString& text);
    int Row() const { return std::max(0, currentRow()); }
    int Col() const { return std::max(0, currentColumn()); }
    void SetCurrentCell(int row, int col) { setCurrentCell(row, col); }
    int TopRow() const;
    int LeftCol() const;
    void SetTopRow(int row);
    int HeightTwips() const;

signals:
    void enterPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QVector<int> colTwips_;
    QVector<int> rowTwips_;
};

// The cell editor: a borderless line edit. Enter commits; Escape does nothing.
class CellEditor : public QLineEdit {
    Q_OBJECT
public:
    explicit CellEditor(QWidget* parent);
signals:
    void enterPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class DescriptionPane : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTreeWidth = 1230;  // twips

    DescriptionPane(QWidget* body, HelperPaneState& state);

    QTreeWidget* Tree() const { return tree_; }
    PhraseGrid* Grid() const { return grid_; }
    CellEditor* Editor() const { return edit_; }

    // The eight category nodes, captions from [system] ms1 to ms8.
    void LoadCategoryTree();
    // Column and row sizes for the screen and fit setting (once per opening).
    void LayoutDescriptionGrid(int fitWindow, QSize screenPixels);
    // The phrases of a category into the grid; cells without a row keep their text.
    void LoadDescriptionGrid(int category);

    void OpenDescriptionEdit();    // Enter on the grid
    void CommitDescriptionEdit();  // Enter in the editor
    void CancelDescriptionEdit();

    int EditRow() const { return editRow_; }
    int EditCol() const { return editCol_; }
    bool Editing() const { return edit_->isVisible(); }

signals:
    // A double-click on a cell: its phrase, to go into the findings box that had the focus.
    void phrasePicked(const QString& phrase);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void selectCategory(QTreeWidgetItem* item);
    void renameCategory(QTreeWidgetItem* item);

    HelperPaneState& state_;
    QTreeWidget* tree_;
    PhraseGrid* grid_;
    CellEditor* edit_;
    int editRow_ = 0;
    int editCol_ = 0;
    int editCategory_ = 0;
};

}  // namespace editor
