#pragma once
#include "core/settings/smalldialog.h"

class QCheckBox;

namespace core {

// 系统设置: the hospital name, the machine name stored with each report and
// whether the report editor follows the screen's size ([system] hname,
// machine, kz of options.ini).
class FrmJCpz : public SmallDialog {
    Q_OBJECT
public:
    explicit FrmJCpz(QWidget* parent = nullptr);

    void LoadSystemSettings();

protected:
    void Save() override;

private:
    QLineEdit* Text1;
    QLineEdit* Text2;
    QCheckBox* Checkkz;
};

// 系统设置, shown modally over the opener.
void OpenFrmJCpz(QWidget* opener);

}  // namespace core
