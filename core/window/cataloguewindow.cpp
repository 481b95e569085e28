/*
 * Runs a window that lists the rows of a table in a grid and edits one of them in a panel of
 * fields. Columns, field bindings and buttons are set up first; Load then fills the grid and shows
 * row 1. New or Update opens an entry by setting editMode_, Save stores it and brings the grid in
 * line, and a change of selection returns to viewing. editMode_ is empty while viewing, and
 * currentKey_ holds the key of the row in hand. Grid changes made by code block the grid's
 * signals, so that SelectionChanged does not run halfway through.
 */
#include "core/window/cataloguewindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <limits>

#include "core/data/queryerror.h"
#include "core/session.h"
#include "core/skin/skinpalette.h"
#include "platform/fonts.h"
#include "platform/combobox.h"
#include "platform/flexgrid.h"
#include "platform/picturebox.h"
#include "platform/qvbotton.h"
#include "platform/textbox.h"
#include "platform/twips.h"

namespace catalogues {

using platform::MsgButtons;
using platform::MsgIcon;
using platform::TwipsToPixels;

namespace {
using platform::kErrorTitle;
using platform::kSystemErrorTitle;
using platform::kNoticeTitle;
}  // namespace

CatalogueWindow::CatalogueWindow(const core::WindowDesc& desc, const CatalogueTexts& texts, QWidget* parent,
                                 const CatalogueLayout& layout)
    : core::DescribedWindow(desc, parent), texts_(texts) {
    KeepEscape();  // no cancel button: an Escape must not drop an entry in progress
    Pictool = new platform::PictureBox(this);
    Pictool->setObjectName("Pictool");
    Pictool->setGeometry(0, 0, width(), TwipsToPixels(1020));

    MSHFlexGrid1 = new platform::MSHFlexGrid(this);
    MSHFlexGrid1->setObjectName("MSHFlexGrid1");
    // Measures are in twips and converted here; of the grid's geometry only the height comes from
    // the layout.
    MSHFlexGrid1->setGeometry(TwipsToPixels(60), TwipsToPixels(1080), TwipsToPixels(3975),
                              TwipsToPixels(layout.gridHeight));
    MSHFlexGrid1->SetSelectionMode(platform::MSHFlexGrid::SelectionByRow);
    // Any selection change, by mouse or keyboard, goes through SelectionChanged, which also ends
    // an open entry.
    connect(MSHFlexGrid1, &platform::MSHFlexGrid::SelChange, this, [this] { SelectionChanged(); });
    connect(MSHFlexGrid1, &platform::MSHFlexGrid::MouseUp, this, [this] { onMouseUp(); });

    Picdata = new platform::PictureBox(this);
    Picdata->setObjectName("Picdata");
    Picdata->setGeometry(TwipsToPixels(4080), TwipsToPixels(1080), TwipsToPixels(3975), TwipsToPixels(4060));
}

CatalogueWindow::~CatalogueWindow() = default;

void CatalogueWindow::AddStandardButtons() {
    using W = CatalogueWindow;
    AddButtons<W>(this, Pictool,
                  {
                      {&W::ButtnNew, "ButtnNew", "新 建", 120, 60, 870, 870, 'N', "新建(N)", &W::ButtnNew_Click},
                      {&W::ButtnUpdate, "ButtnUpdate", "修 改", 1005, 60, 870, 870, 'F', "修改(F)",
                       &W::ButtnUpdate_Click},
                      {&W::ButtnDel, "ButtnDel", "删 除", 1890, 60, 870, 870, 'D', "删除(D)", &W::ButtnDel_Click},
                      {&W::ButtnSave, "ButtnSave", "保 存", 2775, 60, 870, 870, 'S', "保存(S)", &W::ButtnSave_Click},
                      {&W::ButtnQuit, "ButtnQuit", "退 出", 7200, 60, 870, 870, 'Q', "退出(Q)", &W::ButtnQuit_Click},
                  });
}

void CatalogueWindow::SetColumns(std::initializer_list<platform::ListGridColumn> columns) {
    // LoadGrid and the cell functions take their column count from here, so the columns must be
    // set before the grid is loaded.
    columns_ = QVector<platform::ListGridColumn>(columns.begin(), columns.end());
}

// Ties a field to a grid column counted from 0. The order of the calls matters: the first field
// bound gets the focus when an entry opens, and the one bound to column 0 is the key field.
void CatalogueWindow::BindField(QWidget* box, int column) {
    bindings_.append({box, column});
    // Fields start locked; only New and Update unlock them.
    box->setEnabled(false);
}

void CatalogueWindow::FinishPanel() {
    const QFont font = platform::SongTi(10.5);
    // Reaches only what already lies directly in Picdata, so the panel must be filled before this
    // call.
    for (QWidget* w : Picdata->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<platform::TextBox*>(w) ||
            qobject_cast<platform::ComboBox*>(w)) {
            w->setFont(font);
            // The font decides how much room the text needs, so the label is resized after it is
            // set.
            if (auto* label = qobject_cast<QLabel*>(w)) label->adjustSize();
        }
    const QFont buttonFont = platform::SongTi(9);
    // The buttons may be null when a window has not added them, hence the test here and wherever
    // they are used.
    for (platform::Qvbotton* b : {ButtnNew, ButtnUpdate, ButtnDel, ButtnSave, ButtnQuit})
        if (b) b->setFont(buttonFont);
    ApplyTabOrder();
}

// --- load ---------------------------------------------------------------------

void CatalogueWindow::Load() {
    ApplySkin();
    LoadGrid();
    AttachToSkinHelper();
    // Runs last, when the skin is applied and the list has been read.
    AfterLoad();
}

void CatalogueWindow::ApplySkin() {
    const core::SkinPalette& s = core::Skin();
    Pictool->SetBackColor(s.ToolbarBackColor);
    core::SetBackColor(this, s.FormBackColor);
    Picdata->SetBackColor(s.PanelBackColor);
    core::DrawToolbarLine(Pictool);
    core::DrawDataFrame(Picdata);
    for (platform::Qvbotton* b : {ButtnNew, ButtnUpdate, ButtnSave, ButtnDel, ButtnQuit})
        if (b) core::ToolbarButtonStyle(b);
}

void CatalogueWindow::LoadGrid() {
    platform::MSHFlexGrid& grid = *MSHFlexGrid1;
    {
        // A SelChange during the reset would reach SelectionChanged, which enables Update and
        // Delete although no row is loaded.
        QSignalBlocker quiet(grid);
        platform::ResetListGrid(grid, columns_.constData(), int(columns_.size()), core::Skin().BandHeight);
    }
    // Set before the query, so an empty or failed list leaves only New available.
    SetViewingButtons(false);
    const core::ListRows r = QueryList();
    if (!r.ok()) {
        // An empty table also counts as not ok, but it is no error and shows no message.
        if (!r.noRows()) core::ShowQueryError(r, this, platform::kSystemErrorTitle);
        AfterEmptyList();
        return;
    }
    {
        QSignalBlocker quiet(grid);
        platform::SetListGridHasRows(grid, true);
        // Row 0 is the header: three entries need four rows and fill rows 1 to 3.
        grid.SetRows(int(r.value.size()) + 1);
        int row = 1;
        for (const core::ListRow& listed : r.value) {
            // Each row is fitted to the grid's columns. With three columns, a row of two cells
            // gains an empty one and a row of five loses its last two.
            QStringList cells = listed.cells;
            while (cells.size() < columns_.size()) cells << QString();
            platform::SetListGridRow(grid, row, cells.mid(0, int(columns_.size())));
            grid.SetRowData(row, listed.data);
            ++row;
        }
        platform::SelectListGridRow(grid, 1);
    }
    // The signals were blocked, so the steps of SelectionChanged for the first row are done here
    // by hand.
    SetViewingButtons(true);
    ShowLoadedRow(1);
    SetFieldsEnabled(false);
    currentKey_ = KeyOfRow(1);
}


// --- fields -------------------------------------------------------------------

QString CatalogueWindow::FieldText(const QWidget* box) {
    if (auto* line = qobject_cast<const QLineEdit*>(box)) return line->text();
    if (auto* text = qobject_cast<const platform::TextBox*>(box)) return text->Text();
    if (auto* combo = qobject_cast<const platform::ComboBox*>(box)) return combo->Text();
    // Any other kind of widget has no text to give and reads as empty.
    return {};
}

void CatalogueWindow::SetFieldText(QWidget* box, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(box)) line->setText(text);
    else if (auto* tb = qobject_cast<platform::TextBox*>(box)) tb->SetText(text);
    else if (auto* combo = qobject_cast<platform::ComboBox*>(box)) ShowUnchosen(combo, text);
}

void CatalogueWindow::ShowUnchosen(platform::ComboBox* combo, const QString& text) {
    // Code never chooses an entry by its text: entries may share a name.
    QSignalBlocker quiet(combo);
    // In a Qt combo box, index -1 also empties the edit text, so the text must be written
    // afterwards.
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
}

QList<QWidget*> CatalogueWindow::Fields() const {
    QList<QWidget*> boxes;
    for (const Binding& b : bindings_) boxes << b.box;
    return boxes;
}

void CatalogueWindow::ShowRow(int row) {
    for (const Binding& b : bindings_) SetFieldText(b.box, MSHFlexGrid1->TextMatrix(row, b.column));
}

void CatalogueWindow::ShowLoadedRow(int row) { ShowRow(row); }

void CatalogueWindow::ClearFields() {
    for (const Binding& b : bindings_) SetFieldText(b.box, QString());
}

void CatalogueWindow::SetFieldsEnabled(bool enabled) {
    for (const Binding& b : bindings_) b.box->setEnabled(enabled);
}

// The selected row as it should look after an update. It starts from the cells in the grid, so a
// column without a field keeps its value; with three columns and fields for 0 and 1, column 2
// stays as it was.
QStringList CatalogueWindow::EntryCells() const {
    QStringList cells;
    for (int c = 0; c < columns_.size(); ++c) cells << MSHFlexGrid1->TextMatrix(SelectedRow(), c);
    for (const Binding& b : bindings_)
        if (b.column < cells.size()) cells[b.column] = FieldText(b.box);
    return cells;
}

void CatalogueWindow::UseGeneratedKeys(bool keepOnEmptyCell) {
    // From now on keys are whole numbers given by the database: InsertedCells asks for the new
    // key, and KeyOfRow normalises cells to numbers.
    generatedKeys_ = true;
    keepKeyOnEmptyCell_ = keepOnEmptyCell;
    // The same value as after the last row is deleted: no row is in hand.
    currentKey_ = QStringLiteral("0");
}

// Without a way to read the new row back, a save with generated keys reloads the whole list.
bool CatalogueWindow::ReadInserted(int, QStringList*, qlonglong*) { return false; }

bool CatalogueWindow::InsertedCells(QStringList* cells, qlonglong* rowData) {
    if (generatedKeys_) {
        // The key of the row just inserted, from the same connection.
        const qlonglong key = core::LastInsertKey();
        // A key must be positive and fit the int that ReadInserted takes, so 2147483648 is
        // refused. The caller then reloads the list instead of showing a row under a cut-off key.
        if (key <= 0 || key > std::numeric_limits<int>::max()) return false;
        return ReadInserted(int(key), cells, rowData);
    }
    // Starts from empty cells, unlike EntryCells: the selected row is another entry, and its
    // values must not leak into the new one.
    QStringList typed;
    for (int c = 0; c < columns_.size(); ++c) typed << QString();
    for (const Binding& b : bindings_)
        if (b.column < typed.size()) typed[b.column] = FieldText(b.box);
    *cells = typed;
    *rowData = EntryRowData();
    return true;
}

QString CatalogueWindow::KeyOfRow(int row) const {
    const QString cell = MSHFlexGrid1->TextMatrix(row, 0);
    // With generated keys "007" becomes "7", and an empty or non-numeric cell becomes "0". Typed
    // keys are returned exactly as shown.
    return generatedKeys_ ? QString::number(cell.toInt()) : cell;
}

QWidget* CatalogueWindow::keyField() const {
    for (const Binding& b : bindings_)
        if (b.column == 0) return b.box;
    // Null when the key has no field; FocusField accepts that and does nothing.
    return nullptr;
}

QWidget* CatalogueWindow::EntryFocus() const { return bindings_.isEmpty() ? nullptr : bindings_.first().box; }

int CatalogueWindow::SelectedRow() const { return MSHFlexGrid1->RowSel(); }

// --- buttons and messages -----------------------------------------------------

void CatalogueWindow::SetViewingButtons(bool withRow) {
    if (ButtnNew) ButtnNew->setEnabled(true);
    if (ButtnUpdate) ButtnUpdate->setEnabled(withRow);
    if (ButtnDel) ButtnDel->setEnabled(withRow);
    // Save is off while viewing, since there is no open entry to store.
    if (ButtnSave) ButtnSave->setEnabled(false);
}

void CatalogueWindow::SetEntryButtons() {
    // While an entry is open, no second one can be started and its row cannot be deleted.
    for (platform::Qvbotton* b : {ButtnNew, ButtnUpdate, ButtnDel})
        if (b) b->setEnabled(false);
    if (ButtnSave) ButtnSave->setEnabled(true);
}

platform::MsgAnswer CatalogueWindow::Show(MsgIcon icon, const QString& title, const QString& text,
                                          MsgButtons buttons) {
    return platform::ShowMessage(icon, title, text, buttons, this);
}

void CatalogueWindow::Refuse(const CatalogueMessage& message, QWidget* focus, bool selectAll) {
    // The message comes first, so the focus is set once it has been answered.
    Show(message.icon, platform::TitleText(message.title), QString::fromUtf8(message.text));
    FocusField(focus, selectAll);
}

void CatalogueWindow::FocusField(QWidget* focus, bool selectAll) {
    if (!focus) return;
    focus->setFocus();
    if (!selectAll) return;
    if (auto* line = qobject_cast<QLineEdit*>(focus)) line->selectAll();
    else if (auto* tb = qobject_cast<platform::TextBox*>(focus)) tb->selectAll();
    else if (auto* combo = qobject_cast<platform::ComboBox*>(focus); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
}

// --- the grid's events ----------------------------------------------------------

void CatalogueWindow::SelectionChanged() {
    const int row = SelectedRow();
    ShowRow(row);
    // With keepKeyOnEmptyCell_ set, a row whose first cell is empty leaves the previous key in
    // place.
    if (!keepKeyOnEmptyCell_ || !MSHFlexGrid1->TextMatrix(row, 0).isEmpty()) currentKey_ = KeyOfRow(row);
    // From here on the window is back to viewing: text typed into an open entry has been replaced
    // by the row's values.
    SetFieldsEnabled(false);
    SetViewingButtons(true);
    editMode_.clear();
}

void CatalogueWindow::onMouseUp() { platform::CollapseListGridDrag(*MSHFlexGrid1); }

// --- New, Update, Save, Delete, Quit ----------------------------------------------

void CatalogueWindow::ButtnNew_Click() {
    // Comes first because Qt gives no focus to a disabled widget.
    SetFieldsEnabled(true);
    if (QWidget* focus = EntryFocus()) focus->setFocus();
    ClearFields();
    SetEntryButtons();
    editMode_ = QStringLiteral("insert");
    AfterNew();
}

void CatalogueWindow::ButtnUpdate_Click() {
    if (!HasKey()) {
        Refuse(texts_.updateNoKey);
        return;
    }
    // Asked before anything is unlocked, so a refusal leaves the window viewing; false stands for
    // an update, true for a deletion.
    if (RefuseChange(false)) return;
    const int row = SelectedRow();
    SetFieldsEnabled(true);
    // Fills the fields from the grid again, so that editing starts from the row as listed.
    ShowRow(row);
    FocusField(EntryFocus(), true);
    SetEntryButtons();
    // Taken before the user types, so it still names the old row when the key field is changed.
    currentKey_ = KeyOfRow(row);
    editMode_ = QStringLiteral("update");
    AfterUpdateOpened();
}

void CatalogueWindow::ButtnSave_Click() {
    if (editMode_.isEmpty()) {
        Refuse(texts_.saveViewing);
        return;
    }
    // On a failed check the entry stays open with its text.
    if (!CheckEntry()) return;
    const bool inserting = editMode_ == QLatin1String("insert");
    const core::DbStatus r = inserting ? InsertEntry() : UpdateEntry();
    // A window without a text for duplicate keys reports them through the general error below.
    if (r.duplicateKey() && texts_.duplicateKey) {
        // Nothing stored; the entry stays open at the key to be changed.
        Show(MsgIcon::Error, platform::kErrorTitle, QString::fromUtf8(texts_.duplicateKey));
        FocusField(keyField(), true);
        return;
    }
    // Edit mode and fields are left alone, so the user can correct the entry and save again.
    if (!r.ok()) {
        core::ShowQueryError(r, this, platform::kErrorTitle);
        return;
    }
    platform::MSHFlexGrid& grid = *MSHFlexGrid1;
    if (inserting) {
        QStringList cells;
        qlonglong rowData = 0;
        if (!InsertedCells(&cells, &rowData)) {
            // The new row cannot be told: the list as stored, nothing under a wrong key.
            editMode_.clear();
            LoadGrid();
            return;
        }
        QSignalBlocker quiet(grid);
        const int row = platform::AppendListGridRow(grid, cells);
        grid.SetRowData(row, rowData);
    } else {
        const int row = SelectedRow();
        // The row is rewritten in place from the fields, without reading the table again.
        platform::SetListGridRow(grid, row, EntryCells());
        grid.SetRowData(row, EntryRowData());
    }
    SetFieldsEnabled(false);
    SetViewingButtons(true);
    // Read after the grid was written, so a key changed by the update replaces the old one.
    currentKey_ = KeyOfRow(SelectedRow());
    editMode_.clear();
}

void CatalogueWindow::ButtnDel_Click() {
    if (!HasKey()) {
        Refuse(texts_.deleteNoKey);
        return;
    }
    if (RefuseChange(true)) return;
    const QString question =
        QString::fromUtf8(texts_.confirmBefore) + currentKey_ + QString::fromUtf8(texts_.confirmAfter);
    // Only Ok goes on; any other answer leaves everything as it was.
    if (Show(MsgIcon::None, kNoticeTitle, question, MsgButtons::OkCancel) != platform::MsgAnswer::Ok) return;
    const core::DbStatus r = DeleteCurrent();
    // The grid row is removed only after the database has deleted the record, so a failure keeps
    // both.
    if (!r.ok()) {
        core::ShowQueryError(r, this, platform::kSystemErrorTitle);
        return;
    }
    bool empty = false;
    {
        QSignalBlocker quiet(*MSHFlexGrid1);
        empty = platform::RemoveListGridRow(*MSHFlexGrid1, SelectedRow());
    }
    if (empty) {
        ClearFields();
        SetFieldsEnabled(false);
        SetViewingButtons(false);
        // No row is left, so the deleted key must not remain current.
        currentKey_ = QStringLiteral("0");
    } else {
        // Called by hand because the signals were blocked: it shows the row now selected and takes
        // over its key.
        SelectionChanged();
    }
    editMode_.clear();
}

void CatalogueWindow::ButtnQuit_Click() { reject(); }

}  // namespace catalogues
