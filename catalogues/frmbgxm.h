#pragma once
#include "core/window/cataloguewindow.h"

class QLineEdit;

namespace catalogues {

// 报告项目名称设置: renames the 23 report items (table bgxm); no New, no
// Delete, only the name is ever written.
class Frmbgxm : public CatalogueWindow {
    Q_OBJECT
public:
    explicit Frmbgxm(QWidget* parent = nullptr);

    QLineEdit* Text1 = nullptr;    // 项目代号, never enabled
    QLineEdit* Text2 = nullptr;    // 项目名称
    QLineEdit* Comboks = nullptr;  // 数据类型, never enabled

protected:
    core::ListRows QueryList() override;
    core::DbStatus InsertEntry() override;
    core::DbStatus UpdateEntry() override;
    core::DbStatus DeleteCurrent() override;
    bool CheckEntry() override;
    void SetFieldsEnabled(bool enabled) override;
    QWidget* EntryFocus() const override;
};

// Opens the report item names window modally.
void OpenFrmbgxm(QWidget* opener);

}  // namespace catalogues
