// The main window's entries of the catalogue and template windows: each opens
// its window modally over the main window; the template manager opens for
// browsing (New by the qx6 right, the rest disabled, 载入模板 hidden). None
// of them closes on Escape.
#include <QAction>
#include <QDialog>
#include <QtTest>

#include "mainwindow/frmmain.h"
#include "platform/qvbotton.h"
#include "tests/support/editorsupport.h"
#include "tests/support/reportfixture.h"
#include "tests/support/sessiontest.h"
#include "tests/support/testenv.h"

class TestCatalogueEntries : public SessionTest {
    Q_OBJECT

private slots:
    void entriesOpenTheirWindows_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::newRow("users") << "用户设置" << "FrmJCdoctor" << "用户管理";
        QTest::newRow("departments") << "科室设置" << "FrmJCsection" << "科室设置";
        QTest::newRow("physicians") << "开单医师设置" << "FrmJCbgdc" << "申请医师设置";
        QTest::newRow("diagnoses") << "临床诊断设置" << "FrmJCsmjs" << "临床诊断设置";
        QTest::newRow("items") << "报告项目设置" << "Frmbgxm" << "报告项目名称设置";
        QTest::newRow("parts") << "检查部位设置" << "FrmMBpart" << "检查部位设置";
        QTest::newRow("categories") << "部位分类设置" << "FrmMBassort" << "检查部位分类设置";
        QTest::newRow("vocabulary") << "词库维护" << "Frmck" << "词库维护";
        QTest::newRow("templates") << "模板管理" << "FrmMBmanager" << "模板管理";
    }
    void entriesOpenTheirWindows() {
        QFETCH(QString, action);
        QFETCH(QString, window);
        QFETCH(QString, caption);
        mainwindow::FrmMain* main = mainwindow::FrmMain::ShowMainWindow();
        QVERIFY(main);
        bool opened = false;
        OnModal(window, [&](QWidget* w) {
            opened = true;
            QCOMPARE(w->windowTitle(), caption);
            QCOMPARE(w->parentWidget(), static_cast<QWidget*>(main));
            if (window == "FrmMBmanager") {
                const auto enabled = [w](const char* name) {
                    return w->findChild<platform::Qvbotton*>(name)->isEnabled();
                };
                QVERIFY(enabled("ButtnNew"));
                for (const char* name : {"ButtnUpdate", "ButtnDel", "ButtnSave", "ButtnLoad"}) QVERIFY(!enabled(name));
                QVERIFY(!w->findChild<platform::Qvbotton*>("ButtnLoad")->isVisible());
            }
            // No cancel button: Escape leaves the window, and any entry in it, open.
            QTest::keyClick(w, Qt::Key_Escape);
            QVERIFY(w->isVisible());
            static_cast<QDialog*>(w)->reject();
        });
        main->Action(action)->trigger();
        QVERIFY(opened);
    }
};

QTEST_MAIN(TestCatalogueEntries)
#include "test_catalogue_entries.moc"
