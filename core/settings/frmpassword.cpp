/*
 * Lets the signed-in user replace their password after proving the old one. Save compares the two
 * new entries first, then reads the user's record and verifies the old password, and only then
 * encodes the new one and writes it for Mmain().CurrentUserId. Each failure shows a message and
 * returns with the dialog still open; accept() is reached only after a write without error.
 */
#include "core/settings/frmpassword.h"

#include <QLineEdit>

#include "core/data/queryerror.h"
#include "core/tables/user.h"
#include "core/session.h"
#include "core/data/password.h"
#include "platform/messagebox.h"
#include "platform/qvbotton.h"

namespace core {

namespace {
void maskInput(QLineEdit* box) {
    box->setEchoMode(QLineEdit::Password);
    box->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));  // "*"
}
}  // namespace

FrmPassword::FrmPassword(QWidget* parent) : SmallDialog("FrmPassword", QStringLiteral("密码设置"), parent) {
    Text1 = addField("Label1", QStringLiteral("原密码："), 300, 300, "Text1", 240);
    Text2 = addField("Label2", QStringLiteral("新密码："), 300, 900, "Text2", 840);
    Text3 = addField("Label3", QStringLiteral("确认密码："), 120, 1320, "Text3", 1260);
    for (QLineEdit* box : {Text1, Text2, Text3}) maskInput(box);
    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Text3);
    setTabOrder(Text3, ButtnSave);
    setTabOrder(ButtnSave, ButtnQuit);
    ApplySkin();
}

void FrmPassword::Save() {
    using platform::MsgIcon;
    const auto show = [this](const QString& title, const QString& text) {
        platform::ShowMessage(MsgIcon::Error, title, text, platform::MsgButtons::Ok, this);
    };
    if (Text3->text() != Text2->text()) {
        show(platform::kErrorTitle, QStringLiteral("两次输入的新密码不一致，请从新输入"));
        Text2->clear();
        Text3->clear();
        Text2->setFocus();
        return;
    }
    // Read anew at each Save, so the old password is checked against the current record and not a
    // copy from when the dialog opened.
    const auto user = ReadUser(Mmain().CurrentUserId);
    if (!user.ok()) {
        ShowQueryError(user, this);
        return;
    }
    if (!VerifyPassword(Text1->text(), user.value.storedPassword)) {
        show(platform::kErrorTitle, QStringLiteral("输入的原密码不正确，请重新输入"));
        Text1->setFocus();
        return;
    }
    bool encoded = true;
    const QVariant stored = EncodePassword(Text2->text(), &encoded);
    // Stops here so that the result of a failed encoding never reaches the user's record.
    if (!encoded) {
        show(platform::kSystemErrorTitle, QStringLiteral("密码加密失败，密码未修改"));
        return;
    }
    const QueryResult r = WriteUserPassword(Mmain().CurrentUserId, stored);
    if (!r.ok()) {
        ShowQueryError(r, this);
        return;
    }
    accept();
}

void OpenFrmPassword(QWidget* opener) { core::RunModal<FrmPassword>(opener); }

}  // namespace core
