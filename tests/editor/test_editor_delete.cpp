// The report editor's delete: its refusals, its question and what goes from
// the database and the day list.
#include <QtTest>

#include "tests/support/editorcommands.h"

class TestEditorDelete : public SessionTest {
    Q_OBJECT

private slots:
    // The rights given are 1 and 2, without the third, which deleting another user's report needs.
    // Two refusals follow: an unsaved new report gives an error, a report by someone else gives an
    // information message.
    void deleteRefusals() {
        SignInForTest("管理员", {1, 2});
        Editor e;
        e.w.ButtnNew_Click();
        // The handler is called directly, so the refusal is tested whatever state the button is
        // in.
        e.w.ButtnDel_Click();
        QCOMPARE(env.lastMessage(), QString("新建状态下不能删除报告记录"));
        QCOMPARE(env.messages.last().title, QString("系统错误"));
        QCOMPARE(env.messages.last().icon, MsgIcon::Error);

        const QString key = StoreOthersReport(e);
        e.w.ButtnDel_Click();
        QCOMPARE(env.lastMessage(), QString("你没有删除其他人所建报告的权限，操作取消"));
        QCOMPARE(env.messages.last().title, QString("提示"));
        QCOMPARE(env.messages.last().icon, MsgIcon::Information);
        // Two messages in total, one for each refusal: the question whether to delete was not
        // reached.
        QCOMPARE(env.messages.size(), 2);
        QCOMPARE(reportCount(), 1);
        QCOMPARE(e.w.Opening().UpdateId, key);
    }

    // The question is answered with Cancel, and the database, the open report's key, the field
    // text and the list row must all be as before.
    void deleteCancelChangesNothing() {
        Editor e;
        SetUpDayListWithRows(e.list, {"US777"});
        e.list.SetRow(1);
        const QString key = StoreOthersReport(e);
        // The answer has to be queued before the click, because the question is put and answered
        // while the click is being handled.
        env.answers.push_back(MsgAnswer::Cancel);
        e.click("ButtnDel");
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].text, QString("你将删除本报告,删除后将不能恢复,请确认是否删除?"));
        QCOMPARE(env.messages[0].icon, MsgIcon::None);
        QCOMPARE(env.messages[0].buttons, platform::MsgButtons::OkCancel);
        QCOMPARE(reportCount(), 1);
        QCOMPARE(e.w.Opening().UpdateId, key);
        QCOMPARE(e.text("Text1"), QString("US777"));
        QCOMPARE(e.list.TextMatrix(1, 0), QString("US777"));
    }

    // Checks everything a confirmed delete touches: the report row, the Study row that points to
    // it, the day list and the editor. No answer is queued, and the question then counts as
    // confirmed.
    void deleteStoredReport() {
        SignInForTest();  // qx3: another user's report may go
        Editor e;
        SetUpDayListWithRows(e.list, {"US777"});
        e.list.SetRow(1);
        const QString key = StoreOthersReport(e);
        QVERIFY(e.w.SetReportPicture(1, writeJpeg(env.path("img/rpt1.jpg"), Qt::red)));
        // The first Study row holds the key of this report in Status, the second an unrelated
        // value. Only the first may be set to null, and both rows must remain.
        core::ExecuteStatement("insert into Study (StudyUID, Status) values ('1.2.3', ?)", {key});
        core::ExecuteStatement("insert into Study (StudyUID, Status) values ('1.2.4', '999')");

        e.click("ButtnDel");
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(reportCount(), 0);
        // The order matters to the checks: 1.2.3 comes first with its Status cleared, then 1.2.4
        // with 999 unchanged.
        core::QueryResult s = core::QueryRecords("select Status from Study order by StudyUID");
        QVERIFY(s.rs().IsNull(0));
        s.rs().MoveNext();
        QCOMPARE(s.rs().Text(0), QString("999"));

        // The only row of the list went: the empty look.
        QCOMPARE(e.list.Rows(), 2);
        // Row 0 and a blank row 1 remain: the last entry is blanked rather than removed, and the
        // highlight goes off.
        QCOMPARE(e.list.TextMatrix(1, 0), QString());
        QCOMPARE(int(e.list.HighLight()), 0);

        // The editor emptied and read-only.
        QCOMPARE(e.text("Text1"), QString());
        QCOMPARE(e.text("Text2"), QString());
        // Emptied means back to the defaults of a new report, so some boxes hold a value: the sex,
        // today's date, the count 1, the signed-in user's name and the age unit.
        QCOMPARE(e.text("Text3"), QString("男"));
        QCOMPARE(e.text("Text9"), today());
        QCOMPARE(e.text("Text10"), QString("1"));
        QCOMPARE(e.text("Text12"), QString("管理员"));
        QCOMPARE(e.text("ComboAge"), QString("岁"));
        for (const auto& f : editor::kEditorFields) QVERIFY(!e.field(f.boxName)->isEnabled());
        QCOMPARE(e.w.SlotTag(1), QString());
        // The picture slot is cleared, but the picture file it was loaded from stays on disk.
        QVERIFY(QFile::exists(env.path("img/rpt1.jpg")));
        QCOMPARE(e.w.Opening().UpdateId, QString());
        QVERIFY(e.enabled("ButtnNew"));
        for (const char* b : {"ButtnEnable", "ButtnDel", "ButtnPrint"}) QVERIFY2(!e.enabled(b), b);
    }

    // Opened from the query window: the day list is left alone.
    void deleteOutsideTheDayList() {
        Editor e;
        SetUpDayListWithRows(e.list, {"US777"});
        e.list.SetRow(1);
        StoreOthersReport(e);
        // With UpdateTable off the report still goes from the database, but row 1 keeps its text
        // and highlight.
        SetOpening(e.w, &editor::EditorOpening::UpdateTable, false);
        e.click("ButtnDel");
        QCOMPARE(reportCount(), 0);
        QCOMPARE(e.list.TextMatrix(1, 0), QString("US777"));
        QCOMPARE(int(e.list.HighLight()), 1);
        QCOMPARE(e.w.Opening().UpdateId, QString());
    }

    void deleteFailureKeepsEditorAndList() {
        Editor e;
        SetUpDayListWithRows(e.list, {"US777"});
        e.list.SetRow(1);
        const QString key = StoreOthersReport(e);
        // The guard makes one step of the delete fail with this text; the empty string lets the
        // other steps run.
        FaultGuard fault([](editor::StoreStep s) {
            return s == editor::StoreStep::AfterReportDelete ? QString("数据库已锁定") : QString();
        });
        e.click("ButtnDel");
        QCOMPARE(env.lastMessage(), QString("数据库已锁定"));
        QCOMPARE(env.messages.last().title, QString("系统错误"));
        // The fault strikes after the report row was deleted, so a count of 1 shows that the
        // deletion was taken back.
        QCOMPARE(reportCount(), 1);
        // The editor still holds the key and the delete button stays enabled, so the user can try
        // again.
        QCOMPARE(e.w.Opening().UpdateId, key);
        QCOMPARE(e.list.TextMatrix(1, 0), QString("US777"));
        QVERIFY(e.enabled("ButtnDel"));
    }
};

QTEST_MAIN(TestEditorDelete)
#include "test_editor_delete.moc"
