#pragma once
#include "core/settings/smalldialog.h"

namespace core {

// 密码设置: the signed-in user changes their own password.
class FrmPassword : public SmallDialog {
    Q_OBJECT
public:
    explicit FrmPassword(QWidget* parent = nullptr);

protected:
    void Save() override;

private:
    QLineEdit* Text1;  // old password
    QLineEdit* Text2;  // new password
    QLineEdit* Text3;  // new password again
};

// 密码设置, shown modally over the opener.
void OpenFrmPassword(QWidget* opener);

}  // namespace core
