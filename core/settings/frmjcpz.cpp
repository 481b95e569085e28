/*
 * Edits the hospital name, the machine name and the editor-fit switch in a small modal dialog. The
 * constructor builds and skins the fields, then fills them: the hospital name comes from the
 * session in Mmain(), the other two from the options file. Save checks both names, writes the
 * three keys through one IniEdit and only then updates the session and closes. A failed check
 * leaves the dialog open with the typed text untouched.
 */
#include "core/settings/frmjcpz.h"

#include <QCheckBox>
#include <QLineEdit>

#include "core/data/inifile.h"
#include "core/session.h"
#include "platform/gbk.h"
#include "platform/messagebox.h"
#include "platform/qvbotton.h"
#include "platform/programfolder.h"
#include "platform/twips.h"

namespace core {

using platform::TwipsToPixels;

FrmJCpz::FrmJCpz(QWidget* parent) : SmallDialog("FrmJCpz", QStringLiteral("系统设置"), parent) {
    Text1 = addField("Label1", QStringLiteral("医院名称："), 120, 300, "Text1", 240);
    Text2 = addField("Label2", QStringLiteral("机器名称："), 120, 735, "Text2", 660);
    Checkkz = new QCheckBox(QStringLiteral("编辑报告框适应窗口大小"), Picdata);
    Checkkz->setObjectName("Checkkz");
    Checkkz->setGeometry(TwipsToPixels(480), TwipsToPixels(1320), TwipsToPixels(2535), TwipsToPixels(255));
    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Checkkz);
    setTabOrder(Checkkz, ButtnSave);
    setTabOrder(ButtnSave, ButtnQuit);
    ApplySkin();
    LoadSystemSettings();
}

void FrmJCpz::LoadSystemSettings() {
    const QString file = platform::OptionsFile();
    Text1->setText(Mmain().HospitalName);
    Text2->setText(ReadIniValue("system", "machine", "", file));
    bool number = false;
    // A missing key or a value that is not a number leaves number false and the box clear; a
    // number other than 1 clears it too, so "0" and "2" both read as off.
    const int kz = ReadIniValue("system", "kz", "", file).toInt(&number);
    Checkkz->setChecked(number && kz == 1);
}

void FrmJCpz::Save() {
    const auto error = [this](const QString& text) {
        platform::ShowMessage(platform::MsgIcon::Error, platform::kErrorTitle, text, platform::MsgButtons::Ok, this);
    };
    if (Text1->text().isEmpty()) {
        error(QStringLiteral("医院名称不能为空"));
        return;
    }
    if (Text2->text().isEmpty()) {
        error(QStringLiteral("机器名称不能为空"));
        return;
    }
    // options.ini is GBK: a name it cannot hold would come back as another.
    if (!platform::SurvivesGbk(Text1->text())) {
        error(QStringLiteral("医院名称含有设置文件无法保存的字符，请重新输入"));
        return;
    }
    if (!platform::SurvivesGbk(Text2->text())) {
        error(QStringLiteral("机器名称含有设置文件无法保存的字符，请重新输入"));
        return;
    }
    // The three keys reach the file as one change: all new or all old.
    IniEdit edit(platform::OptionsFile());
    edit.Set("system", "hname", Text1->text());
    edit.Set("system", "machine", Text2->text());
    edit.Set("system", "kz", Checkkz->isChecked() ? "1" : "0");
    if (!edit.Commit()) {
        // A setting that did not reach the file is not reported as saved.
        error(QStringLiteral("设置文件options.ini无法写入，设置未保存"));
        return;
    }
    // Set after Commit, so a failed write leaves the session with the name it had before.
    Mmain().HospitalName = Text1->text();
    accept();
}

void OpenFrmJCpz(QWidget* opener) { core::RunModal<FrmJCpz>(opener); }

}  // namespace core
