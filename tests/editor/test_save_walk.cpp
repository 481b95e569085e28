// A new report typed in from the keyboard and saved: sign in, 新建报告 on
// the main window, the fields filled moving on with Enter, F5, and the row
// in the day list. With SONVARA_SHOTS set to a folder, the editor after the
// save and the main window afterwards are saved there as PNG.
#include <QApplication>
#include <QDir>
#include <QtTest>

#include "mainwindow/frmmain.h"
#include "core/startup/login.h"
#include "editor/datarecord.h"
#include "platform/ctltext.h"
#include "platform/flexgrid.h"
#include "platform/qvbotton.h"
#include "tests/support/editorsupport.h"
#include "tests/support/keyboard.h"
#include "tests/support/reportfixture.h"
#include "tests/support/sessiontest.h"
#include "tests/support/testenv.h"

namespace {

// Does nothing unless SONVARA_SHOTS is set, so a normal run writes no files. The whole top-level
// window is saved, even if a child control is passed.
void Shot(QWidget* w, const char* name) {
    const QString folder = qEnvironmentVariable("SONVARA_SHOTS");
    if (folder.isEmpty()) return;
    // Several rounds of events let pending layout and painting finish before the picture is taken.
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
    QDir().mkpath(folder);
    w->window()->grab().save(folder + "/" + name + ".png");
}

// Types into the focused control, then Enter.
void Enter(editor::DataRecord* editor, const QString& text, const char* expectedField) {
    // Asks the editor for its own focus control, which works even when its window is not the
    // active one. Checking the name before typing proves that the previous Enter led here; an
    // empty text just moves on. A failed check leaves this function only, and the test goes on in
    // the caller.
    QWidget* focus = editor->focusWidget();
    QVERIFY(focus);
    QCOMPARE(focus->objectName(), QString::fromLatin1(expectedField));
    if (!text.isEmpty()) TypeText(focus, text);
    QTest::keyClick(focus, Qt::Key_Return);
}

}  // namespace

// Follows the focus order of the editor: Enter finds the focused control, checks that it is the
// expected one, types and moves on, so the calls must stand in that order. The editor is modal, so
// the whole walk happens in the OnModal handler while the click on ButtnNew is still waiting; the
// day list and the table are checked after it returns.
class TestSaveWalk : public SessionTest {
    Q_OBJECT

public:
    TestSaveWalk() : SessionTest({.signIn = false}) {}

private slots:
    void newReportSavedIntoTheDayList() {
        // One doctor for each of two departments. Choosing 内科, number 1, leaves 王医生 and drops 李医生,
        // who belongs to number 2.
        env.sql("insert into section values ('1', '内科');"
                "insert into doctor values ('d1', '王医生', '1'); insert into doctor values ('d2', '李医生', '2');");
        // Not typed anywhere in the walk; it must turn up in the stored row, in column 13.
        SetSystemSetting("machine", "B超一号机");
        core::Mmain().CurrentSkinId = 1;
        core::ApplySkinPalette(1);

        core::Login* login = core::ShowLogin(mainwindow::ShowMainWindow);
        login->findChild<platform::Ctltext*>("Text1")->SetText("admin");
        QTest::mouseClick(login->findChild<platform::Qvbotton*>("buttonlogin"), Qt::LeftButton);
        QTRY_VERIFY(mainwindow::FrmMain::Current());
        mainwindow::FrmMain* main = mainwindow::FrmMain::Current();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        platform::MSHFlexGrid* list = main->DayList();

        // A failed check in the handler returns from the handler alone. The flag is set at its
        // very end, so the test can tell that the walk was completed.
        bool walked = false;
        OnModal("DataRecord", [&](QWidget* w) {
            auto* editor = qobject_cast<editor::DataRecord*>(w);
            QVERIFY(editor->IsEditing());
            // Closes the editor whatever happens below, so that a failure does not hang the walk.
            struct Closer {
                editor::DataRecord* e;
                ~Closer() {
                    // After a normal walk ButtnBack has already closed the editor, so this acts
                    // only when a check failed on the way.
                    if (e->isVisible()) e->done(0);
                }
            } closer{editor};
            // Puts the focus in the exam number, where the first Enter call expects it.
            QTest::mouseClick(editor->Field("Text1"), Qt::LeftButton);
            Enter(editor, "US2001", "Text1");  // no earlier reports: on to the name
            Enter(editor, "王五", "Text2");
            Enter(editor, "", "Text3");
            Enter(editor, "42", "Text4");
            Enter(editor, "", "ComboAge");
            Enter(editor, "13800000000", "Text5");
            // The department chosen from its list narrows the physicians.
            QTest::keyClick(editor->focusWidget(), Qt::Key_Down);
            Enter(editor, "", "Text6");
            QCOMPARE(editor->FieldText("Text6"), QString("内科"));
            // Down takes the first entry of the list. With the department chosen, that is 王医生.
            QTest::keyClick(editor->focusWidget(), Qt::Key_Down);
            Enter(editor, "", "Text7");
            QCOMPARE(editor->FieldText("Text7"), QString("王医生"));
            Enter(editor, "12", "Text17");
            Enter(editor, "Z0815", "Text8");
            Enter(editor, "M0042", "Text18");
            Enter(editor, "", "Text9");
            Enter(editor, "", "Text10");
            Enter(editor, "", "Text11");  // 报告医师 is skipped
            // Expecting Text13 directly after Text11 is the check that the reporting physician was
            // passed over.
            Enter(editor, "80", "Text13");
            SetOpening(*editor, &editor::EditorOpening::ViewSytle, 0);
            editor->ShowPage();
            // Set directly instead of typed, line break included; these two fields are not part of
            // the Enter order tested above.
            editor->SetFieldText("Text15", "肝脏大小形态正常，包膜光滑。\r\n胆囊未见异常。");
            editor->SetFieldText("Text16", "肝胆未见明显异常");
            // The key goes to whichever control has the focus, so F5 has to save from there and
            // not just from a certain field.
            QTest::keyClick(editor->focusWidget(), Qt::Key_F5);
            QCOMPARE(env.messages.size(), 0);
            QVERIFY(!editor->IsEditing());
            // After the save the opening carries the id of the stored report.
            QVERIFY(!editor->Opening().UpdateId.isEmpty());
            Shot(editor, "save-walk-editor");
            editor->findChild<platform::Qvbotton*>("ButtnBack")->click();
            walked = true;
        });
        main->findChild<platform::Qvbotton*>("ButtnNew")->click();
        QVERIFY(walked);
        QCOMPARE(list->Rows(), 2);
        QCOMPARE(list->TextMatrix(1, 0), QString("US2001"));
        // Typed as "42"; Enter in ComboAge without a choice left the unit at 岁.
        QCOMPARE(list->TextMatrix(1, 3), QString("42岁"));
        QCOMPARE(list->TextMatrix(1, 4), QString("内科"));
        QCOMPARE(list->TextMatrix(1, 7), QString("王医生"));
        QCOMPARE(list->TextMatrix(1, 8), QDate::currentDate().toString("yyyy-MM-dd"));
        // The reporting physician was not entered: the name is that of the user signed in as
        // admin.
        QCOMPARE(list->TextMatrix(1, 9), QString("管理员"));
        QCOMPARE(list->RowSel(), 1);
        const core::QueryResult r = core::QueryRecords("select * from reports");
        QCOMPARE(r.rs().RecordCount(), 1);
        // Grid column 11 holds the report's key, the first column of the table row, and so ties
        // the list entry to the stored report.
        QCOMPARE(list->TextMatrix(1, 11), r.rs().Text(0));
        QCOMPARE(r.rs().Text(5), QString("13800000000"));
        QCOMPARE(r.rs().Text(13), QString("B超一号机"));
        // Typed as "80" and stored as a number, so it is compared as one.
        QCOMPARE(r.rs().Value(14).toDouble(), 80.0);
        Shot(main, "save-walk");
        main->close();
    }
};

QTEST_MAIN(TestSaveWalk)
#include "test_save_walk.moc"
