// Screenshots of the report editor: signs in programmatically, opens the
// editor for a new report and saves both pages as PNG.
//   editor_shots <output folder> <suffix> [skin id] [kz]
#include <QApplication>
#include <QScreen>
#include <QTimer>

#include "core/data/inifile.h"
#include "core/session.h"
#include "platform/programfolder.h"
#include "core/skin/skinpalette.h"
#include "editor/datarecord.h"
#include "tests/support/testenv.h"

// Signs in by filling the session globals directly, so no dialog comes up. The arguments are
// positional: to give kz, the folder, suffix and skin must be given too.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const QString suffix = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("shot");
    const int skin = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 1;
    TestEnv env;
    core::Mmain().CurrentUserId = "admin";
    core::Mmain().CurrentUserName = "管理员";
    core::Mmain().UserRights.qx.fill(true);
    // The palette goes in before the window is loaded, because pane headers and bars are drawn at
    // load in the colours current then.
    core::ApplySkinPalette(skin);
    if (argc > 4)
        core::WriteIniValue("system", "kz", QString::fromLocal8Bit(argv[4]), platform::OptionsFile());

    editor::DataRecord& w = editor::DataRecordWindow();
    w.Load({.Savebj = "insert", .UpdateTable = true});
    w.ApplyState(editor::EditorState::New);
    w.setGeometry(QGuiApplication::primaryScreen()->geometry());
    w.show();
    // A fixed number of event rounds lets the queued resize, layout and paint events run before
    // the pictures are taken.
    for (int i = 0; i < 20; ++i) app.processEvents();
    for (int page : {0, 1}) {
        // The opening values are copied, changed in one field and put back whole, so what Load set
        // in the others is kept.
        editor::EditorOpening opening = w.Opening();
        opening.ViewSytle = page;
        w.ReplaceOpening(opening);
        w.ShowPage();
        for (int i = 0; i < 10; ++i) app.processEvents();
        const QString name = page == 0 ? "findings" : "video";
        w.grab().save(QString("%1/editor-%2-%3.png").arg(out, name, suffix));
    }
    w.hide();
    return 0;
}
