// Screenshots of the statistics window (with a computed statistic) and of
// the grid page setup window, in a chosen skin (run under Xvfb).
//   statistics_shots <output folder> [skin id]
#include <QApplication>
#include <QScreen>

#include "core/skin/skinpalette.h"
#include "platform/dtpicker.h"
#include "platform/printers.h"
#include "printing/printer.h"
#include "query/frmfindgrid.h"
#include "query/frmtj.h"
#include "tests/support/testenv.h"

// Saves one picture of the statistics window after it has computed a statistic over seeded
// reports, and one of the grid page setup window. The printer list and print file are set before
// either window is created, so the run uses fixed printer names.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const int skin = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 1;
    TestEnv env;
    core::ApplySkinPalette(skin);
    platform::SetPrinterListFunction([] { return QStringList{"Ward Laser", "Office PDF"}; });
    printing::SetPrintToFile(env.path("shot.pdf"));
    // Each name carries its own SQL quotes, so that NULL goes in as a real null and not as text.
    const char* doctors[] = {"'王建国'", "'李明'", "'张华'", "NULL"};
    QString sql;
    // The 23 rows run from 2024-09-01 to 2024-09-23, inside the range picked below. The first
    // three doctors get six rows each and the null one five.
    for (int i = 0; i < 23; ++i)
        sql += QStringLiteral("insert into reports (obligate5, brname, rpdate, times, utpatientid) values "
                              "('U%1', '病人%1', '2024-09-%2', %3, %4);")
                   .arg(1000 + i)
                   .arg(1 + i % 28, 2, 10, QChar('0'))
                   .arg(80 + 10 * (i % 5))
                   .arg(doctors[i % 4]);
    env.sql(sql);

    query::FrmTJ w;
    w.Load();
    w.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    w.show();
    w.DTPicker1->SetValue(QDate(2024, 9, 1));
    w.DTPicker2->SetValue(QDate(2024, 9, 30));
    w.BtnList_Click(3);
    w.CmdTJ_Click();
    for (int i = 0; i < 20; ++i) app.processEvents();
    w.grab().save(QString("%1/statistics-skin%2.png").arg(out).arg(skin));

    query::FrmfindGrid setup;
    setup.Load();
    setup.show();
    for (int i = 0; i < 20; ++i) app.processEvents();
    setup.grab().save(QString("%1/grid-page-setup-skin%2.png").arg(out).arg(skin));
    return 0;
}
