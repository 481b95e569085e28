#pragma once
#include "core/window/cataloguewindow.h"

class QLineEdit;
namespace platform { class TextBox; }

namespace catalogues {

// 临床诊断设置: the clinical-diagnosis phrases (table checkjs), numbered by any
// text the user types; a phrase may run over several lines.
class FrmJCsmjs : public CatalogueWindow {
    Q_OBJECT
public:
    explicit FrmJCsmjs(QWidget* parent = nullptr);

    QLineEdit* Text1 = nullptr;          // 编号
    platform::TextBox* Text2 = nullptr;  // 临床诊断, CR LF kept

protected:
    core::ListRows QueryList() override;
    core::DbStatus InsertEntry() override;
    core::DbStatus UpdateEntry() override;
    core::DbStatus DeleteCurrent() override;
    bool CheckEntry() override;
};

// Opens the clinical diagnoses window modally.
void OpenFrmJCsmjs(QWidget* opener);

}  // namespace catalogues
