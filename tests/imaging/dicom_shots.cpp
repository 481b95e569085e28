// Screenshots of the two DICOM settings windows, filled from settings.
//   dicom_shots <output folder> [skin id]
#include <QApplication>
#include <QPixmap>

#include "core/data/inifile.h"
#include "core/skin/skinpalette.h"
#include "imaging/dicom/dicomsettings.h"
#include "platform/programfolder.h"
#include "tests/support/testenv.h"

// Writes sample values into the "output" section of the options file, then builds each DICOM
// settings window, loads it, shows it and grabs it to a PNG. The writes come before the loads, so
// that the windows have these values to show. Without a second argument the skin is 1; one that is
// no number becomes 0 through toInt.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const int skin = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 1;
    TestEnv env;
    core::ApplySkinPalette(skin);
    const auto set = [](const char* key, const char* value) {
        core::WriteIniValue("output", key, QString::fromUtf8(value), platform::OptionsFile());
    };
    set("dcmDir", "/srv/dicom/超声");
    set("svrIp", "192.168.1.20");
    set("svrTitle", "PACS");
    set("svrPort", "104");
    set("autoSend", "1");
    const auto shoot = [&](QWidget& w, const QString& name) {
        w.show();
        // show() only queues layout and paint events; these rounds let them run before the grab.
        for (int i = 0; i < 10; ++i) app.processEvents();
        w.grab().save(out + "/" + name + QStringLiteral("-skin%1.png").arg(skin));
        w.close();
    };
    imaging::FrmdcmConv conv;
    conv.Load();
    shoot(conv, "frmdcmconv");
    imaging::FrmdcmSend send;
    send.LoadSendSettings();
    shoot(send, "frmdcmsend");
    return 0;
}
