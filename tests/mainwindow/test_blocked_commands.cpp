// A window that a modal window blocks takes no command. Qt keeps the mouse
// and the keys from it, but carries out an action pressed through the
// accessibility interface (a screen reader, an on-screen keyboard, an
// outside tool); the windows ignore such commands until they are free again.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QtTest>

#include "catalogues/frmjcsection.h"
#include "editor/datarecord.h"
#include "mainwindow/frmmain.h"
#include "platform/qvbotton.h"
#include "platform/videocapture.h"
#include "tests/support/cataloguesupport.h"
#include "tests/support/editorsupport.h"
#include "tests/support/reportfixture.h"
#include "tests/support/sessiontest.h"
#include "tests/support/testenv.h"

using mainwindow::FrmMain;

namespace {

const QString kUnsavedQuestion = QStringLiteral("报告未保存，是否保存？");

// Presses a menu entry through its accessible interface, as an assistive tool does.
bool pressThroughAccessibility(QMenu* menu, const QString& caption) {
    QAccessibleInterface* m = menu ? QAccessible::queryAccessibleInterface(menu) : nullptr;
    if (!m) return false;
    for (int i = 0; i < m->childCount(); ++i) {
        QAccessibleInterface* entry = m->child(i);
        if (!entry || entry->text(QAccessible::Name) != caption || !entry->actionInterface()) continue;
        entry->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        return true;
    }
    return false;
}

bool loginShown() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "login" && top->isVisible()) return true;
    return false;
}

}  // namespace

class TestBlockedCommands : public SessionTest {
    Q_OBJECT

private slots:
    // 重新登录 pressed while the editor, with the video on, asks whether to
    // save: nothing happens, neither then nor once the question is answered.
    void reloginWaitsForTheEditorsQuestion() {
        platform::CaptureSettings video;  // GStreamer's test picture
        video.source = platform::CaptureSettings::kTestSource;
        video.Save();
        QPointer<FrmMain> main = FrmMain::ShowMainWindow();
        QVERIFY(main);
        QMenu* system = main->findChild<QMenu*>("系统");
        QVERIFY(system);

        QList<platform::MessageRequest> asked;
        bool pressed = false, mainStayed = false, editorStayed = false, noLogin = false;
        QPointer<QWidget> editor;
        // The question as a real modal box over the editor, answered "否" after the press.
        platform::SetMessageHandler([&](const platform::MessageRequest& m) {
            asked << m;
            if (m.text != kUnsavedQuestion) return platform::MsgAnswer::Ok;
            QMessageBox box(QMessageBox::Information, m.title, m.text, QMessageBox::Yes | QMessageBox::No, editor);
            QTimer::singleShot(50, &box, [&] {
                QCOMPARE(QApplication::activeModalWidget(), static_cast<QWidget*>(&box));
                pressed = pressThroughAccessibility(system, "重新登录");
                QTest::qWait(100);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                mainStayed = main && FrmMain::Current() == main && main->isVisible();
                editorStayed = editor && editor->isVisible();
                noLogin = !loginShown();
                box.done(QMessageBox::No);
            });
            box.exec();
            return platform::MsgAnswer::No;
        });
        OnModal("DataRecord", [&](QWidget* w) {
            editor = w;
            auto* on = EditorChild<platform::Qvbotton>(*qobject_cast<editor::DataRecord*>(w), "BVidOn");
            on->click();
            QVERIFY(qobject_cast<editor::DataRecord*>(w)->VideoOn);
            w->close();
        });
        main->Action("新建报告")->trigger();
        QVERIFY(pressed);
        QVERIFY(mainStayed);
        QVERIFY(editorStayed);
        QVERIFY(noLogin);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].text, kUnsavedQuestion);
        // Answered: the editor is gone, and the press did not wait to run then.
        QTest::qWait(100);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!editor || !editor->isVisible());
        QVERIFY(main);
        QCOMPARE(FrmMain::Current(), main.data());
        QVERIFY(!loginShown());
        // With nothing open over it the same press signs out.
        QVERIFY(pressThroughAccessibility(system, "重新登录"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(main.isNull());
        QVERIFY(loginShown());
    }

    // A catalogue window's buttons wait for its own message box as well.
    void catalogueButtonsWaitForTheirMessage() {
        env.sql("insert into section values ('1', '内科')");
        catalogues::FrmJCsection w;
        w.Load();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QMessageBox box(QMessageBox::Information, "提示", "数据已经保存", QMessageBox::Ok, &w);
        QTimer::singleShot(50, &box, [&] {
            // Through the accessibility interface, as above.
            QAccessibleInterface* b = QAccessible::queryAccessibleInterface(cataloguetest::button(&w, "ButtnNew"));
            QVERIFY(b && b->actionInterface());
            b->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            QTest::qWait(300);  // a pressed button clicks after its animation
            box.done(QMessageBox::Ok);
        });
        box.exec();
        QCOMPARE(w.EditMode(), QString());
        QCOMPARE(cataloguetest::buttonStates(&w), QString("1110"));
        // Free again: the same press opens an entry.
        QAccessibleInterface* b = QAccessible::queryAccessibleInterface(cataloguetest::button(&w, "ButtnNew"));
        b->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(w.EditMode(), QString("insert"));
    }
};

QTEST_MAIN(TestBlockedCommands)
#include "test_blocked_commands.moc"
