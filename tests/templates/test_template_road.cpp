// The road of a template into a report: sign in, new report, F8, pick a
// template in the manager, load it, save the report. With SONVARA_SHOTS set
// to a folder, the manager and the editor on the way are saved there as PNG.
#include <QApplication>
#include <QDir>
#include <QtTest>

#include "core/session.h"
#include "core/skin/skinpalette.h"
#include "core/startup/login.h"
#include "editor/datarecord.h"
#include "mainwindow/frmmain.h"
#include "platform/ctltext.h"
#include "platform/flexgrid.h"
#include "platform/qvbotton.h"
#include "platform/treeview.h"
#include "templates/frmmbmanager.h"
#include "tests/support/reportfixture.h"
#include "tests/support/roadsupport.h"
#include "tests/support/sessiontest.h"
#include "tests/support/testenv.h"

// The whole road runs in one test, as three nested levels: main window, editor and manager. Each
// inner level is a callback given to OnModal() before the action that opens the dialog, since that
// action returns only once the dialog is closed.
class TestTemplateRoad : public SessionTest {
    Q_OBJECT

public:
    // Skips the fixture's own sign-in so that the test goes through the login window.
    TestTemplateRoad() : SessionTest({.signIn = false}) {}

private slots:
    void templateIntoAReport() {
        // The skin is fixed before the first window is built, both as the session's number and as
        // the active palette.
        core::Mmain().CurrentSkinId = 1;
        core::ApplySkinPalette(1);
        env.sql("insert into bodypart (partid, partname) values (1, '肝脏'), (2, '胆囊')");
        env.sql("insert into assortpart (assortid, assortname, partid) values (1, '正常', 1), (2, '病变', 1), (3, '正常', 2)");
        env.sql("insert into templet (mbid, assortid, obligate1, checksymptom, checkconclusion) values"
                " (1, 1, '正常肝脏', '肝脏大小形态正常，包膜光滑，实质回声均匀。', '肝脏未见明显异常'),"
                " (2, 2, '脂肪肝', '肝脏体积增大，实质回声增强，后方回声衰减。', '脂肪肝'),"
                " (3, 3, '正常胆囊', '胆囊大小正常，壁光滑。', '胆囊未见明显异常')");

        core::Login* login = core::ShowLogin(mainwindow::ShowMainWindow);
        login->findChild<platform::Ctltext*>("Text1")->SetText("admin");
        QTest::mouseClick(login->findChild<platform::Qvbotton*>("buttonlogin"), Qt::LeftButton);
        // Waits in steps until the login has opened the main window; Current() is null before
        // that.
        QTRY_VERIFY(mainwindow::FrmMain::Current());
        mainwindow::FrmMain* main = mainwindow::FrmMain::Current();
        QVERIFY(QTest::qWaitForWindowExposed(main));

        bool picked = false;
        // Registered ahead of the click on New below. The local flag can be captured by reference
        // because the test method is still running while the dialog is open.
        OnModal("DataRecord", [&](QWidget* w) {
            auto* editor = qobject_cast<editor::DataRecord*>(w);
            const QList<QPair<const char*, QString>> fields = {
                {"Text1", "US2001"}, {"Text2", "李四"}, {"Text4", "42"}, {"Combopart", "胆囊"},
            };
            for (const auto& [control, text] : fields) editor->SetFieldText(control, text);
            OnModal("FrmMBmanager", [&](QWidget* m) {
                auto* manager = static_cast<templates::FrmMBmanager*>(m);
                QVERIFY(manager->ButtnLoad->isVisible());
                manager->TreeView1->expandAll();
                QTreeWidgetItem* node = manager->TreeView1->Node("ro1");
                QTest::mouseClick(manager->TreeView1->viewport(), Qt::LeftButton, {},
                                  manager->TreeView1->visualItemRect(node).center());
                // The heading and the two templates of part 1 make three rows; template 3 belongs
                // to the other part.
                QCOMPARE(manager->MSHFlexGrid1->Rows(), 3);
                platform::MSHFlexGrid* grid = manager->MSHFlexGrid1;
                // CellRect is in the grid's coordinates but the click goes to its viewport, so the
                // viewport's offset within the grid is subtracted.
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                  grid->CellRect(2, 1).center() - grid->viewport()->mapTo(grid, QPoint(0, 0)));
                QCOMPARE(manager->Text1->text(), QString("脂肪肝"));
                SaveShot(manager, "template-pick");
                picked = true;
                ClickEnabled(manager, "ButtnLoad");
            });
            QWidget* name = editor->findChild<QWidget*>("Text2");
            // F8 is sent to an ordinary input field, so the key must open the manager from there.
            name->setFocus();
            QTest::keyClick(name, Qt::Key_F8);
            // Checks that the manager really opened and a template was shown; otherwise the steps
            // inside the callback would go unrun unnoticed.
            QVERIFY(picked);
            // The part typed earlier stays and the template's part follows it after a comma.
            QCOMPARE(editor->FieldText("Combopart"), QString("胆囊,肝脏"));
            QCOMPARE(editor->FieldText("Text15"), QString("肝脏体积增大，实质回声增强，后方回声衰减。"));
            QCOMPARE(editor->FieldText("Text16"), QString("脂肪肝"));
            SaveShot(editor, "template-road-editor");
            ClickEnabled(editor, "ButtnSave");
            QCOMPARE(env.messages.size(), 0);
            // Closes the editor, which lets the click on New return to the test.
            ClickEnabled(editor, "ButtnBack");
        });
        ClickEnabled(main, "ButtnNew");
        // Reads the saved report from the database by the number typed into Text1, independently
        // of the editor's fields.
        const core::QueryResult r =
            core::QueryRecords("select part, checksymptom, checkconclusion from reports where obligate5 = 'US2001'");
        QVERIFY(r.ok());
        QCOMPARE(r.rs().Text(0), QString("胆囊,肝脏"));
        QCOMPARE(r.rs().Text(1), QString("肝脏体积增大，实质回声增强，后方回声衰减。"));
        QCOMPARE(r.rs().Text(2), QString("脂肪肝"));
        main->close();
    }
};

QTEST_MAIN(TestTemplateRoad)
#include "test_template_road.moc"
