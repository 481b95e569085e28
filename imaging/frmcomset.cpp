/*
 * Lets the user pick COM1 to COM8 and stores the number once that port has been opened as a test.
 * The constructor builds the controls, fills the list and only then selects the stored port,
 * because the selection searches the filled list. Saving opens the port, writes the setting and
 * closes the port again; the window is accepted only if both the opening and the writing
 * succeeded.
 */
#include "imaging/frmcomset.h"

#include <QLabel>
#include <cmath>

#include "core/data/inifile.h"
#include "platform/fonts.h"
#include "platform/combobox.h"
#include "platform/messagebox.h"
#include "platform/mscomm.h"
#include "platform/programfolder.h"
#include "platform/qvbotton.h"
#include "platform/twips.h"
#include "platform/wincolor.h"

namespace imaging {

using platform::TwipsToPixels;

namespace {

const QString kSystem = QStringLiteral("system");
const QString kComport = QStringLiteral("comport");

// Our numbers for the failures of the window itself (the port's own come
// from the serial layer).
constexpr int kNoPortChosen = 380;
constexpr int kSettingsNotWritten = 75;

// The saved text as a whole number (blanks allowed, decimals rounded).
bool WholeNumber(const QString& text, int* value) {
    // Text that is no number returns false and leaves *value untouched. "3.6" gives 4; in the
    // default rounding mode a half goes to the even number, so "2.5" gives 2.
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    // The finite and range tests come before the cast, which would be undefined for a value an int
    // cannot hold.
    if (!ok || !std::isfinite(d) || std::fabs(d) > 32767) return false;
    *value = static_cast<int>(std::nearbyint(d));
    return true;
}

}  // namespace

FrmComset::FrmComset(QWidget* parent)
    : SmallDialog(QStringLiteral("FrmComset"), QStringLiteral("脚踏开关端口设置"), parent) {
    for (platform::Qvbotton* b : {ButtnQuit, ButtnSave}) b->resize(TwipsToPixels(1455), TwipsToPixels(525));

    Label1 = new QLabel(QStringLiteral("连接端口："), Picdata);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(TwipsToPixels(120), TwipsToPixels(300), TwipsToPixels(1215), TwipsToPixels(255));

    Comport = new platform::ComboBox(Picdata);
    Comport->setObjectName(QStringLiteral("Comport"));
    Comport->SetListOnly(true);
    Comport->setGeometry(TwipsToPixels(1080), TwipsToPixels(240), TwipsToPixels(1815), TwipsToPixels(330));
    const QFont font = platform::SongTi(10.5);
    Comport->setFont(font);
    QPalette pal = Comport->palette();
    pal.setColor(QPalette::Base, platform::WinColor(0x80000018));  // tool-tip back
    Comport->setPalette(pal);
    Label1->setBuddy(Comport);

    MSComm1 = new platform::MSComm(this);
    MSComm1->setObjectName(QStringLiteral("MSComm1"));

    setTabOrder(Comport, ButtnSave);
    setTabOrder(ButtnSave, ButtnQuit);
    ApplySkin();
    // The port number goes along as item data, so neither SelectSavedPort nor Save has to take the
    // caption apart.
    for (int n = 1; n <= 8; ++n) Comport->AddItem(QStringLiteral("COM%1").arg(n), n);
    SelectSavedPort();
}

void FrmComset::SelectSavedPort() {
    // Cleared first, so that text that is no number, or a port outside the list such as 9, leaves
    // nothing chosen.
    Comport->SetListIndex(-1);
    int saved = 0;
    if (!WholeNumber(core::ReadIniValue(kSystem, kComport, QString(), platform::OptionsFile()), &saved)) return;
    for (int i = 0; i < Comport->ListCount(); ++i) {
        if (Comport->ItemData(i).toInt() == saved) {
            Comport->SetListIndex(i);
            return;
        }
    }
}

void FrmComset::Save() {
    const auto fail = [this](int number, const QString& description) {
        platform::ShowMessage(platform::MsgIcon::Error, platform::kErrorTitle,
                              QStringLiteral("%1:%2").arg(number).arg(description), platform::MsgButtons::Ok, this);
    };
    const int index = Comport->ListIndex();
    if (index < 0) {
        fail(kNoPortChosen, QStringLiteral("没有选择连接端口"));
        return;
    }
    const int port = Comport->ItemData(index).toInt();
    platform::CommError error;
    // The port is opened only if its number was accepted; whichever step fails, its number and
    // text are taken from error.
    if (!MSComm1->SetCommPort(static_cast<short>(port), &error) || !MSComm1->SetPortOpen(true, &error)) {
        fail(error.number, error.description);
        return;
    }
    const bool written = core::WriteIniValue(kSystem, kComport, QString::number(port), platform::OptionsFile());
    // Closed before the result of the writing is looked at, so a failed write does not leave the
    // port open behind a window that stays.
    MSComm1->SetPortOpen(false);
    if (!written) {
        fail(kSettingsNotWritten, QStringLiteral("设置文件 options.ini 无法写入"));
        return;
    }
    accept();
}

void OpenFrmComset(QWidget* opener) { core::RunModal<FrmComset>(opener); }

}  // namespace imaging
