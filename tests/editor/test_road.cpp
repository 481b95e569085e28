// The typical road through the program: sign in, a new report saved from
// the editor, viewed from the day list, modified (with a look at its
// earlier reports) and deleted. With SONVARA_SHOTS set to a folder, the
// windows on the way are saved there as PNG.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QtTest>

#include "mainwindow/daylist.h"
#include "mainwindow/frmmain.h"
#include "core/startup/login.h"
#include "editor/datarecord.h"
#include "editor/loadreport.h"
#include "platform/ctltext.h"
#include "platform/flexgrid.h"
#include "platform/qvbotton.h"
#include "tests/support/editorsupport.h"
#include "tests/support/reportfixture.h"
#include "tests/support/roadsupport.h"
#include "tests/support/sessiontest.h"
#include "tests/support/testenv.h"

namespace {

QString Stored(const QString& column, qlonglong key) {
    const core::QueryResult r =
        core::QueryRecords(QString("select %1 from reports where ctid = ?").arg(column), {key});
    return r.ok() ? r.rs().Text(0) : QString("<none>");
}

}  // namespace

// One long test, because each stage works on the report the stage before it left behind. A click
// that opens a modal window does not return until that window closes. So the OnModal handler is
// set before the click, drives the window from inside and closes it at its end; the checks on the
// day list and the table follow the click.
class TestRoad : public SessionTest {
    Q_OBJECT

public:
    TestRoad() : SessionTest({.signIn = false}) {}

private slots:
    void typicalRoad() {
        // The skin that start-up applies from the settings file.
        core::Mmain().CurrentSkinId = 1;
        core::ApplySkinPalette(1);
        // An earlier report of the same patient, found by its exam number.
        InsertReport({{"obligate5", "US1001"}, {"brname", "张三"}, {"rpdate", "2024-01-10"}, {"pgdate", "2024-01-10"},
                      {"rptimage1", JpegBytes(Qt::darkGreen, 160, 120)}});

        // Sign in as admin (no password yet).
        core::Login* login = core::ShowLogin(mainwindow::ShowMainWindow);
        login->findChild<platform::Ctltext*>("Text1")->SetText("admin");
        SaveShot(login, "login");
        QTest::mouseClick(login->findChild<platform::Qvbotton*>("buttonlogin"), Qt::LeftButton);
        // Signing in leads to the main window through the function passed to ShowLogin. The wait
        // allows for the window appearing after the click has returned.
        QTRY_VERIFY(mainwindow::FrmMain::Current());
        mainwindow::FrmMain* main = mainwindow::FrmMain::Current();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        // This grid is kept for the whole test and read again after each change, so the main
        // window has to refill it and not replace it.
        platform::MSHFlexGrid* list = main->DayList();
        // The earlier report is dated 2024-01-10, so it does not show in today's list although it
        // is in the table.
        QVERIFY(!mainwindow::DayListHasRows(*list));
        SaveShot(main, "daylist-empty");

        // New report: fields, one picture, save, close.
        OnModal("DataRecord", [&](QWidget* w) {
            auto* editor = qobject_cast<editor::DataRecord*>(w);
            const QList<QPair<const char*, QString>> fields = {
                {"Text1", "US1001"}, {"Text2", "张三"}, {"Text4", "35"}, {"Text6", "内科"}, {"Text8", "Z0815"},
                {"Text13", "120"}, {"Combopart", "肝"}, {"Text15", "肝脏大小形态正常，包膜光滑。"},
                {"Text16", "肝脏未见明显异常"},
            };
            for (const auto& [control, text] : fields) editor->SetFieldText(control, text);
            // Clears the picture files first; done after the write below, it would take the new
            // picture away too.
            editor::ClearReportImageFiles();
            QFile file(editor::ReportImageFile(1));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(JpegBytes(Qt::darkCyan, 160, 120));
            // Closing flushes the buffered bytes. Without it the file could still be incomplete
            // when SetReportPicture reads it, as QFile would close only at the end of the handler.
            file.close();
            QVERIFY(editor->SetReportPicture(1, editor::ReportImageFile(1)));
            SetOpening(*editor, &editor::EditorOpening::ViewSytle, 0);
            editor->ShowPage();
            SaveShot(editor, "road-new");
            ClickEnabled(editor, "ButtnSave");
            // A save that works shows no message and ends editing, after which the editor can be
            // left with ButtnBack.
            QCOMPARE(env.messages.size(), 0);
            QVERIFY(!editor->IsEditing());
            ClickEnabled(editor, "ButtnBack");
        });
        ClickEnabled(main, "ButtnNew");
        QVERIFY(mainwindow::DayListHasRows(*list));
        // The heading row and one report. An empty list has 2 rows as well, as the end of this
        // test shows, so the row count alone does not prove that the report arrived.
        QCOMPARE(list->Rows(), 2);
        // Two reports now share exam number US1001, so the later queries go by this key to reach
        // the new one.
        const qlonglong key = list->TextMatrix(1, mainwindow::kDayListKey).toLongLong();
        QVERIFY(key > 0);
        // Entered as "35"; the list adds the unit.
        QCOMPARE(list->TextMatrix(1, mainwindow::kDayListAge), QString("35岁"));
        QCOMPARE(list->TextMatrix(1, mainwindow::kDayListReportDate), QDate::currentDate().toString("yyyy-MM-dd"));
        QCOMPARE(Stored("brname", key), QString("张三"));
        QVERIFY(!core::QueryRecords("select rptimage1 from reports where ctid = ?", {key}).rs().IsNull(0));
        SaveShot(main, "daylist");

        // View it from the day list.
        list->SetRow(1);
        OnModal("DataRecord", [&](QWidget* w) {
            auto* editor = qobject_cast<editor::DataRecord*>(w);
            QCOMPARE(editor->FieldText("Text2"), QString("张三"));
            // Entered as "120", stored as a number and shown again with two decimals.
            QCOMPARE(editor->FieldText("Text13"), QString("120.00"));
            QVERIFY(!editor->IsEditing());
            // The slot's tag is the path of its picture file, so the stored picture was written
            // back to that file for viewing.
            QCOMPARE(editor->SlotTag(1), editor::ReportImageFile(1));
            SaveShot(editor, "road-view");
            ClickEnabled(editor, "ButtnBack");
        });
        ClickEnabled(main, "buttnview");

        // Modify it: Enter in the exam number lists its earlier reports first.
        OnModal("DataRecord", [&](QWidget* w) {
            auto* editor = qobject_cast<editor::DataRecord*>(w);
            QVERIFY(editor->IsEditing());
            // Set from inside the outer handler, before the Return key opens the second window on
            // top of the editor. Its grid has 3 rows: the heading and two reports.
            OnModal("Frmcfsj", [&](QWidget* f) {
                QCOMPARE(f->findChild<platform::MSHFlexGrid*>("MSHFlexGrid1")->Rows(), 3);  // the earlier one and this
                SaveShot(f, "frmcfsj");
                ClickEnabled(f, "ButtnClose");
            });
            auto* exam = editor->findChild<QLineEdit*>("Text1");
            exam->setFocus();
            QTest::keyClick(exam, Qt::Key_Return);
            editor->SetFieldText("Text16", "肝脏未见明显异常，建议复查");
            ClickEnabled(editor, "ButtnSave");
            QCOMPARE(env.messages.size(), 0);
            ClickEnabled(editor, "ButtnBack");
        });
        ClickEnabled(main, "buttnfix");
        // The new conclusion must be in the table and also in the day list, which is refreshed
        // when the editor closes.
        QCOMPARE(Stored("checkconclusion", key), QString("肝脏未见明显异常，建议复查"));
        QCOMPARE(list->TextMatrix(1, mainwindow::kDayListConclusion), QString("肝脏未见明显异常，建议复查"));
        // Saving a changed report rewrites its picture slots, and an empty slot becomes Null. The
        // picture loaded on opening therefore has to be saved again with the text.
        QVERIFY(!core::QueryRecords("select rptimage1 from reports where ctid = ?", {key}).rs().IsNull(0));
        SaveShot(main, "daylist-modified");

        // Delete it.
        env.answers.push_back(platform::MsgAnswer::Ok);
        ClickEnabled(main, "ButtnDel");
        QCOMPARE(env.lastMessage(), QString("你将删除检查号为 US1001 的报告,删除后将不能恢复,请确认是否删除?"));
        QCOMPARE(Stored("ctid", key), QString("<none>"));
        QVERIFY(!mainwindow::DayListHasRows(*list));
        // An emptied list keeps its heading and one blank row, hence 2 again.
        QCOMPARE(list->Rows(), 2);
        main->close();
    }
};

QTEST_MAIN(TestRoad)
#include "test_road.moc"
