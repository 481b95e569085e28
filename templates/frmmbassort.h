#pragma once
#include <QVector>

#include "core/window/cataloguewindow.h"

class QLineEdit;

namespace templates {

// 检查部位分类设置: the part categories (table assortpart), each under a body
// part picked from the list. Entry k of Text2 has its part id in PartIds[k];
// Text2's Tag holds the id of the entry chosen last, which is what a save
// stores. Each grid row carries its category's part id, so a shown category
// chooses its own part, also among parts of one name.
class FrmMBassort : public catalogues::CatalogueWindow {
    Q_OBJECT
public:
    explicit FrmMBassort(QWidget* parent = nullptr);

    QLineEdit* Text1 = nullptr;          // 分类名称
    platform::ComboBox* Text2 = nullptr;  // 所属部位
    QVector<int> PartIds;

protected:
    core::ListRows QueryList() override;
    core::DbStatus InsertEntry() override;
    core::DbStatus UpdateEntry() override;
    core::DbStatus DeleteCurrent() override;
    bool CheckEntry() override;
    bool ReadInserted(int key, QStringList* cells, qlonglong* rowData) override;
    qlonglong EntryRowData() const override;
    void SelectionChanged() override;
    void AfterUpdateOpened() override;
    void AfterLoad() override;

private:
    // Chooses the entry of the row's part id; none chosen when it is not listed.
    void chooseEntryOfRow(int row);
    void Text2_Click();
};

// Opens the part categories window modally.
void OpenFrmMBassort(QWidget* opener);

}  // namespace templates
