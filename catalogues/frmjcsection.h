#pragma once
#include "core/window/cataloguewindow.h"

class QLineEdit;

namespace catalogues {

// 科室设置: the departments (table section), keyed by a typed number.
class FrmJCsection : public CatalogueWindow {
    Q_OBJECT
public:
    explicit FrmJCsection(QWidget* parent = nullptr);

    QLineEdit* Text1 = nullptr;  // 科室编号
    QLineEdit* Text2 = nullptr;  // 科室名称

protected:
    core::ListRows QueryList() override;
    core::DbStatus InsertEntry() override;
    core::DbStatus UpdateEntry() override;
    core::DbStatus DeleteCurrent() override;
    bool CheckEntry() override;
};

// Opens the departments window modally, centred on the screen.
void OpenFrmJCsection(QWidget* opener);

}  // namespace catalogues
