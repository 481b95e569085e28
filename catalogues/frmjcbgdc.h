#pragma once
#include "core/window/cataloguewindow.h"

class QLineEdit;

namespace catalogues {

// 申请医师设置: the requesting physicians (table doctor), each filed under a
// department picked from the list of section; the department's number is
// what the physician stores, and each grid row carries it.
class FrmJCbgdc : public CatalogueWindow {
    Q_OBJECT
public:
    explicit FrmJCbgdc(QWidget* parent = nullptr);

    QLineEdit* Text1 = nullptr;           // 医师代号
    QLineEdit* Text2 = nullptr;           // 医师姓名
    platform::ComboBox* Comboks = nullptr;  // 所属科室: entries carry the department number

protected:
    core::ListRows QueryList() override;
    core::DbStatus InsertEntry() override;
    core::DbStatus UpdateEntry() override;
    core::DbStatus DeleteCurrent() override;
    bool CheckEntry() override;
    qlonglong EntryRowData() const override;
    void ShowRow(int row) override;
    void AfterLoad() override;
};

// Opens the physicians window modally, centred over its owner.
void OpenFrmJCbgdc(QWidget* opener);

}  // namespace catalogues
