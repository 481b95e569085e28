// Screenshots of the report query window after a query, on its criteria and
// on its column chooser, in a chosen skin (run under Xvfb).
//   query_shots <output folder> [skin id]
#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "core/skin/skinpalette.h"
#include "platform/dtpicker.h"
#include "platform/qvbotton.h"
#include "query/frmfind.h"
#include "query/queryprogress.h"
#include "platform/messagebox.h"
#include "tests/support/editorsupport.h"
#include "tests/support/testenv.h"

// Fills a test database with reports, opens the query window on them and saves a picture at each
// stage: the results, the column chooser, a long query in progress and the message after it is
// stopped. Events are pumped before the first two grabs so that pending layout and painting are
// done. The last two pictures come from a timer and a message handler, which must be in place
// before the final query starts.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const int skin = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 1;
    TestEnv env;
    SignInForTest();
    core::ApplySkinPalette(skin);
    env.sql("insert into section (ksid, ksname) values ('1', '内科'), ('2', '外科');"
            "insert into bodypart (partname) values ('肝'), ('胆'), ('肾');");
    const char* names[] = {"王建国", "李明", "张华", "赵丽", "陈静"};
    QString sql;
    // Row 0 is U1000, female, aged 20, dated 2024-09-01 with times 80; row 17 is U1017, male, aged
    // 71, dated 2024-09-18 with times 100. Every date falls inside the range picked below.
    for (int i = 0; i < 18; ++i)
        sql += QStringLiteral("insert into reports (obligate5, brname, sex, age, ageunit, sectionoffice, utpatientid, "
                              "inpatientid, pgdate, rpdate, rpdr, times, part, checkconclusion) values "
                              "('U%1', '%2', '%3', %4, '岁', '内科', '李医生', 'Z%1', '2024-09-%5', '2024-09-%5', "
                              "'管理员', %6, '肝,胆', '未见明显异常');")
                   .arg(1000 + i)
                   .arg(names[i % 5])
                   .arg(i % 2 ? "男" : "女")
                   .arg(20 + i * 3)
                   .arg(1 + i, 2, 10, QChar('0'))
                   .arg(80 + 10 * (i % 5));
    env.sql(sql);

    query::Frmfind w;
    w.Load();
    w.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    w.show();
    for (int i = 0; i < 20; ++i) app.processEvents();
    w.findChild<platform::DTPicker*>("DT1")->SetValue(QDate(2024, 9, 1));
    w.findChild<platform::DTPicker*>("DT2")->SetValue(QDate(2024, 9, 30));
    w.buttonYes_Click();
    for (int i = 0; i < 20; ++i) app.processEvents();
    w.grab().save(QString("%1/query-skin%2.png").arg(out).arg(skin));
    w.Buttnxm_Click();
    for (int i = 0; i < 20; ++i) app.processEvents();
    w.grab().save(QString("%1/query-columns-skin%2.png").arg(out).arg(skin));

    // A long query: the progress over the window as rows arrive, then stopped.
    w.Buttntj_Click();
    // These 60000 rows are dated inside the range still set in the pickers, and are added only now
    // so that the first pictures show the short list.
    env.sql("with recursive n(i) as (select 1 union all select i + 1 from n where i < 60000) "
            "insert into reports (obligate5, brname, sex, pgdate, rpdr, part) "
            "select 'L' || i, '病人' || i, '男', '2024-09-15', '管理员', '肝' from n;");
    query::SetQueryProgressDelay(0);
    QTimer shot;
    int ticks = 0;
    QObject::connect(&shot, &QTimer::timeout, [&] {
        auto* progress = w.findChild<QProgressDialog*>("QueryProgress");
        // Only ticks that find the dialog visible are counted, so the picture is taken on the
        // third of them, when the dialog has had time to paint.
        if (!progress || !progress->isVisible() || ++ticks < 3) return;
        shot.stop();
        // The whole screen is grabbed because the dialog is a window of its own, which w.grab()
        // would leave out.
        QGuiApplication::primaryScreen()->grabWindow(0).save(QString("%1/query-progress-skin%2.png").arg(out).arg(skin));
        progress->findChild<QPushButton*>()->click();
    });
    shot.start(30);
    platform::SetMessageHandler([&](const platform::MessageRequest& m) {
        QGuiApplication::primaryScreen()->grabWindow(0).save(QString("%1/query-stopped-skin%2.png").arg(out).arg(skin));
        qInfo("%s", qPrintable(m.text));
        return platform::MsgAnswer::Ok;
    });
    // Both remaining pictures are taken while this call runs, since main returns right after it.
    w.buttonYes_Click();
    return 0;
}
