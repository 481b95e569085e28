#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include "core/data/database.h"
#include "core/window/windowdesc.h"
#include "platform/listgrid.h"
#include "platform/messagebox.h"
#include "platform/picturebox.h"

namespace platform {
class ComboBox;
class MSHFlexGrid;
class Qvbotton;
}  // namespace platform

// The catalogue window: the one shape in which the small reference tables are
// kept. A tool bar (New, Update, Delete, Save, Quit), the list grid of the
// whole table on the left and the data panel with the fields of one row on
// the right; the panel shows the selected row read-only until New or Update
// opens it, and Save writes one statement and then patches the grid in place.
// A member gives its description, its grid columns, its fields, its checks,
// its statements (through its table module) and its message texts.
namespace catalogues {

// A message box: icon, title and text.
struct CatalogueMessage {
    platform::MsgIcon icon;
    platform::MsgTitle title;
    const char* text;
};

// The texts in which members differ. The list, save and delete failures
// show the database's error text (critical; "系统错误", "错误", "系统错误").
struct CatalogueTexts {
    CatalogueMessage updateNoKey;
    CatalogueMessage saveViewing;
    CatalogueMessage deleteNoKey;
    // The delete question: before + the key + after (no icon, OK and Cancel, "提示").
    const char* confirmBefore;
    const char* confirmAfter;
    // A save refused because the typed key is another row's (critical, "错误";
    // the focus goes to the key box, its text selected). Null for a member
    // whose keys the database gives.
    const char* duplicateKey;
};

// The messages most members share, and the delete question of a plain record.
inline constexpr CatalogueMessage kNoMatchingRecord{platform::MsgIcon::Error, platform::MsgTitle::Error, "没有符合条件的数据记录"};
inline constexpr CatalogueMessage kAlreadySaved{platform::MsgIcon::Error, platform::MsgTitle::Error, "数据已经保存"};
inline constexpr CatalogueMessage kPickRecordToDelete{platform::MsgIcon::Error, platform::MsgTitle::SystemError, "请选择你要删除的记录"};
inline constexpr const char* kDeleteRecordBefore = "你将删除编号为 ";
inline constexpr const char* kDeleteRecordAfter = " 的记录,删除后将不能恢复,请确认是否删除?";

// Where the grid and the panel sit, in twips.
struct CatalogueLayout {
    int gridHeight = 4060;
};

class CatalogueWindow : public core::DescribedWindow {
    Q_OBJECT
public:
    CatalogueWindow(const core::WindowDesc& desc, const CatalogueTexts& texts, QWidget* parent = nullptr,
                    const CatalogueLayout& layout = {});
    ~CatalogueWindow() override;

    // Paints the window, lists the table and attaches to the skin helper.
    void Load();

    // "" while viewing, "insert" or "update" while an entry is open.
    const QString& EditMode() const { return editMode_; }
    // The key of the selected row (the old key while updating).
    const QString& CurrentKey() const { return currentKey_; }
    // CurrentKey as the int of a generated key (0: no row).
    int CurrentId() const { return currentKey_.toInt(); }

    platform::PictureBox* Pictool = nullptr;
    platform::Qvbotton* ButtnNew = nullptr;
    platform::Qvbotton* ButtnUpdate = nullptr;
    platform::Qvbotton* ButtnDel = nullptr;
    platform::Qvbotton* ButtnSave = nullptr;
    platform::Qvbotton* ButtnQuit = nullptr;
    platform::MSHFlexGrid* MSHFlexGrid1 = nullptr;
    platform::PictureBox* Picdata = nullptr;

    // The button handlers (also reached by the buttons' accelerators).
    void ButtnNew_Click();
    void ButtnUpdate_Click();
    void ButtnDel_Click();
    void ButtnSave_Click();
    void ButtnQuit_Click();

protected:
    // --- building (in the member's constructor) --------------------------
    // The five tool-bar buttons at the pattern's places.
    void AddStandardButtons();
    void SetColumns(std::initializer_list<platform::ListGridColumn> columns);
    // A field shown from a grid column; Text of QLineEdit, platform::TextBox
    // and platform::ComboBox. The first bound field takes the focus.
    void BindField(QWidget* box, int column);
    // Fonts of the panel's labels and boxes, the tab order.
    void FinishPanel();

    // --- what a member gives ----------------------------------------------
    // The rows of the list, in grid order (cells by grid column, the number kept with the row).
    virtual core::ListRows QueryList() = 0;
    virtual core::DbStatus InsertEntry() = 0;
    virtual core::DbStatus UpdateEntry() = 0;
    virtual core::DbStatus DeleteCurrent() = 0;
    // The field checks of Save, in order; false once one refused (it showed its message).
    virtual bool CheckEntry() = 0;

    // The grid row of the entry just saved, and its number.
    virtual QStringList EntryCells() const;
    virtual qlonglong EntryRowData() const { return 0; }
    // After an insert: the new row's cells. False when the new row cannot be
    // told (the grid is then listed again).
    virtual bool InsertedCells(QStringList* cells, qlonglong* rowData);

    // Keys generated by the database, held as int: KeyOfRow reads the key
    // cell as a number ("0" for an empty cell), HasKey tests for not 0, and
    // with keepOnEmptyCell a selection of a row without key keeps CurrentKey.
    void UseGeneratedKeys(bool keepOnEmptyCell);
    // The row just inserted under the key the connection gives; false when
    // it cannot be read (the grid is then listed again).
    virtual bool ReadInserted(int key, QStringList* cells, qlonglong* rowData);

    // Fields from a grid row (default: the bound fields from their columns).
    virtual void ShowRow(int row);
    // The first row after a load (default: ShowRow).
    virtual void ShowLoadedRow(int row);
    virtual void ClearFields();
    virtual void SetFieldsEnabled(bool enabled);
    // The key a row gives (default: its column 0).
    virtual QString KeyOfRow(int row) const;
    // Whether CurrentKey names a row (default: not empty).
    virtual bool HasKey() const { return generatedKeys_ ? CurrentId() != 0 : !currentKey_.isEmpty(); }
    // Update and Delete of a protected row: true once refused (message shown).
    virtual bool RefuseChange(bool deleting) { Q_UNUSED(deleting); return false; }
    // The field that takes the focus for New and Update.
    virtual QWidget* EntryFocus() const;

    // The selection change: the row at the selection end is shown read-only.
    virtual void SelectionChanged();
    // Steps of a member after the list was filled or found empty, after New
    // and Update opened the entry, and at the end of the load.
    virtual void AfterEmptyList() {}
    virtual void AfterNew() {}
    virtual void AfterUpdateOpened() {}
    virtual void AfterLoad() {}

    // --- what members use ---------------------------------------------------
    void LoadGrid();
    void ApplySkin();
    // New, Update and Delete on (Save off), or only New.
    void SetViewingButtons(bool withRow);
    void SetEntryButtons();
    void SetEditMode(const QString& mode) { editMode_ = mode; }
    void SetCurrentKey(const QString& key) { currentKey_ = key; }
    // Shows a message; focus (may be null) gets the focus, its text selected with selectAll.
    void Refuse(const CatalogueMessage& message, QWidget* focus = nullptr, bool selectAll = false);
    static void FocusField(QWidget* focus, bool selectAll);
    platform::MsgAnswer Show(platform::MsgIcon icon, const QString& title, const QString& text,
                             platform::MsgButtons buttons = platform::MsgButtons::Ok);
    int SelectedRow() const;
    QList<QWidget*> Fields() const;
    static QString FieldText(const QWidget* box);
    static void SetFieldText(QWidget* box, const QString& text);
    // A combo box showing a text with no entry chosen.
    static void ShowUnchosen(platform::ComboBox* combo, const QString& text);


private:
    void onMouseUp();
    // The box bound to the key column (grid column 0), or null.
    QWidget* keyField() const;

    CatalogueTexts texts_;
    QVector<platform::ListGridColumn> columns_;
    struct Binding {
        QWidget* box;
        int column;
    };
    QList<Binding> bindings_;
    QString editMode_;
    QString currentKey_;
    bool generatedKeys_ = false;
    bool keepKeyOnEmptyCell_ = false;
};

}  // namespace catalogues
