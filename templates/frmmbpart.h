#pragma once
#include "core/window/cataloguewindow.h"

class QLineEdit;

namespace templates {

// 检查部位设置: the body parts (table bodypart), keyed by the database. A
// deleted part leaves its categories and templates stored but detached.
class FrmMBpart : public catalogues::CatalogueWindow {
    Q_OBJECT
public:
    explicit FrmMBpart(QWidget* parent = nullptr);

    QLineEdit* Text1 = nullptr;  // 检查部位

protected:
    core::ListRows QueryList() override;
    core::DbStatus InsertEntry() override;
    core::DbStatus UpdateEntry() override;
    core::DbStatus DeleteCurrent() override;
    bool CheckEntry() override;
    bool ReadInserted(int key, QStringList* cells, qlonglong* rowData) override;
};

// Opens the body parts window modally.
void OpenFrmMBpart(QWidget* opener);

}  // namespace templates
