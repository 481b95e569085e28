// The report editor's modify, new and clear commands and its page tabs.
#include <QtTest>

#include "tests/support/editorcommands.h"

// Checks how the user's rights and the editor's state decide what the modify, new and clear
// commands do. Most tests put another user's report into a fresh Editor with StoreOthersReport,
// then run a command by button click, function key or direct call. The outcome is read from the
// field texts, from the messages collected in env, and from Opening(), which carries the save mode
// (Savebj) and the record key (UpdateId).
class TestEditorNewClear : public SessionTest {
    Q_OBJECT

private slots:
    void modifyOwnReportRule_data() {
        QTest::addColumn<bool>("qx3");
        QTest::newRow("without qx3") << false;
        QTest::newRow("with qx3") << true;
    }
    void modifyOwnReportRule() {
        QFETCH(bool, qx3);
        // The rights are the only difference between the rows: without 3 in the list the click on
        // ButtnEnable must end in a message, with it the editor goes into Modify.
        SignInForTest("管理员", qx3 ? std::initializer_list<int>{1, 2, 3} : std::initializer_list<int>{1, 2});
        Editor e;
        StoreOthersReport(e);
        e.click("ButtnEnable");
        if (!qx3) {
            QCOMPARE(env.lastMessage(), QString("你没有修改其他人所建报告的权限，操作取消"));
            QCOMPARE(env.messages.last().title, QString("提示"));
            QCOMPARE(env.messages.last().icon, MsgIcon::Information);
            QVERIFY(!e.w.IsEditing());
            // Savebj cannot show the refusal, because a viewed report already has "update";
            // IsEditing() above does.
            QCOMPARE(e.w.Opening().Savebj, QString("update"));
        } else {
            QVERIFY(env.messages.isEmpty());
            QVERIFY(e.w.IsEditing());
            QVERIFY(!e.enabled("Text12"));
            QCOMPARE(e.text("Text2"), QString("李四"));
            // Clearing another user's report makes the signed-in user its physician.
            e.click("ButtnClear");
            QCOMPARE(e.text("Text12"), QString("管理员"));
            QCOMPARE(e.text("Text2"), QString());
            // Clear empties the boxes but keeps the mode and the key, so the editor still works on
            // the same stored row.
            QCOMPARE(e.w.Opening().Savebj, QString("update"));
            QVERIFY(!e.w.Opening().UpdateId.isEmpty());
        }
    }

    void newReportFromView() {
        SignInForTest("管理员", {1, 2, 3});  // no qx6
        Editor e;
        e.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e.w));
        StoreOthersReport(e);
        QVERIFY(e.w.SetReportPicture(2, writeJpeg(env.path("img/rpt2.jpg"), Qt::red)));
        e.w.ShapeSelR(2)->show();
        QVERIFY(e.w.Pictmp(1));
        // Set by hand so the check below can tell that New empties report slot 2 but leaves this
        // frame alone.
        e.w.Pictmp(1)->Tag = env.path("img/image1");
        e.w.LastStudyId = "1.2";
        e.w.LastSeriesId = "1.2.1";

        QTest::keyClick(&e.w, Qt::Key_F2);
        QCOMPARE(e.w.Opening().Savebj, QString("insert"));
        QCOMPARE(e.w.Opening().UpdateId, QString());
        QCOMPARE(e.text("Text1"), QString());
        QCOMPARE(e.text("Text2"), QString());
        QCOMPARE(e.text("Text3"), QString("男"));
        QCOMPARE(e.text("Text9"), today());
        QCOMPARE(e.text("Text12"), QString("管理员"));
        QVERIFY(e.w.IsEditing());
        QVERIFY(!e.enabled("Text12"));
        QCOMPARE(e.w.focusWidget(), e.field("Text1"));
        QCOMPARE(e.w.SlotTag(2), QString());
        QVERIFY(!e.w.ShapeSelR(2)->isVisible());
        QCOMPARE(e.w.Pictmp(1)->Tag, env.path("img/image1"));  // pre-store frames stay
        QCOMPARE(e.w.LastStudyId, QString());
        QCOMPARE(e.w.LastSeriesId, QString());
        for (const char* b : {"ButtnNew", "ButtnEnable", "ButtnDel", "ButtnPrint", "ButtnSwmb"})
            QVERIFY2(!e.enabled(b), b);
        for (const char* b : {"ButtnSave", "Buttnmbzr", "ButtnClear"}) QVERIFY2(e.enabled(b), b);
        // Closing while editing asks a question, so the answer has to be queued before close().
        env.answers.push_back(MsgAnswer::No);
        e.w.close();
    }

    void clearOnlyWhileEditing() {
        Editor e;
        StoreOthersReport(e);
        e.click("ButtnClear");  // disabled in View
        // The direct call bypasses the disabled button and proves that the command checks the
        // state itself.
        e.w.ButtnClear_Click();
        QCOMPARE(e.text("Text1"), QString("US777"));
    }

    void pageTabs() {
        Editor e;
        SetOpening(e.w, &editor::EditorOpening::ViewSytle, 1);
        e.w.ShowPage();
        e.click("Buttninfo");
        QCOMPARE(e.w.Opening().ViewSytle, 0);
        QVERIFY(!EditorChild<QWidget>(e.w, "Picdata2")->isHidden());
        QVERIFY(EditorChild<QWidget>(e.w, "Picpic")->isHidden());
        e.click("Buttnpic");
        QCOMPARE(e.w.Opening().ViewSytle, 1);
        QVERIFY(EditorChild<QWidget>(e.w, "Picdata2")->isHidden());
    }
};

QTEST_MAIN(TestEditorNewClear)
#include "test_editor_newclear.moc"
