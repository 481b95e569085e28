#pragma once
#include <QLineEdit>
#include <QTreeWidget>
#include <QWidget>

#include "editor/helperpanes/panegeometry.h"
#include "platform/flexgrid.h"

// The common-descriptions pane (Picms): the category tree TreeMS on the
// left, the phrase grid Gridms on the right and the in-place cell editor
// Textedit over the grid. The pane's lengths are twips.
namespace editor {

struct HelperPaneState;

// The grid of the pane: a flexible grid without fixed rows that also keeps
// the column widths and row heights of its layout in twips, as computed.
class PhraseGrid : public platform::MSHFlexGrid {
    Q_OBJECT
public:
    explicit PhraseGrid(QWidget* parent);

    void SetLayout(const PhraseGridLayout& layout);
    int LaidOutColWidth(int col) const { return colTwips_.value(col); }
    int LaidOutRowHeight(int row) const { return rowTwips_.value(row); }
    int LeftCol() const;
    int HeightTwips() const;

signals:
    // Enter (character code 13) on the grid.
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
    // The eight nodes, keys "ms1" to "ms8", with these captions (missing ones empty).
    void SetCategoryCaptions(const QStringList& captions);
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
    // A click on a tree node made its category the one shown.
    void categorySelected(int category);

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
