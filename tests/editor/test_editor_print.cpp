// The report editor's print command.
#include <QtTest>

#include "tests/support/editorcommands.h"

// Checks when the print command opens the preview and when it stops with an error message. The
// data table combines the printer list with the editor state, and one body stores a report,
// applies the state and runs the command. In each row either the preview or the message must come,
// not both.
class TestEditorPrint : public SessionTest {
    Q_OBJECT

private slots:
    void print_data() {
        QTest::addColumn<bool>("printer");
        QTest::addColumn<EditorState>("state");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("preview");
        const QString noPrinter = "未打印机，安装打印机后才能使用打印设置功能。";
        const QString editing = "新建状态或修改状态下不能进行此操作，请保存报告后打印";
        QTest::newRow("no printer, view") << false << EditorState::View << noPrinter << false;
        QTest::newRow("view of a stored report") << true << EditorState::View << QString() << true;
        QTest::newRow("modify") << true << EditorState::Modify << editing << false;
        QTest::newRow("new") << true << EditorState::New << editing << false;
    }
    void print() {
        QFETCH(bool, printer);
        QFETCH(EditorState, state);
        QFETCH(QString, message);
        QFETCH(bool, preview);
        PrinterGuard printers(printer ? QStringList{"PDF"} : QStringList{});
        Editor e;
        StoreOthersReport(e);
        e.w.ApplyState(state);
        // The preview (printing::OpenReportPreview) opens where no message stops the command.
        int previews = 0;
        // Must be armed before the command runs, since a modal preview holds up the test until
        // something closes it. CancelModalChecks() below ends the watch for the rows where no
        // preview opens.
        OnModal("Frmreport", [&](QWidget* window) {
            auto* shown = static_cast<printing::Frmreport*>(window);
            ++previews;
            QCOMPARE(shown->OpenStatus, QString("datarecord"));
            QCOMPARE(shown->Sheet().SheetFieldTexts[core::kObligate5], e.w.FieldText("Text1"));
            window->close();
        });
        e.w.ButtnPrint_Click();
        CancelModalChecks();
        printing::ResetCurrentPrinter();
        // The count proves that the hook ran; otherwise its own checks would be skipped unnoticed
        // when no window opened.
        QCOMPARE(previews, preview ? 1 : 0);
        QCOMPARE(env.messages.isEmpty(), preview);
        if (message.isEmpty()) {
            QVERIFY(env.messages.isEmpty());
        } else {
            QCOMPARE(env.lastMessage(), message);
            QCOMPARE(env.messages.last().title, QString("错误"));
            QCOMPARE(env.messages.last().icon, MsgIcon::Error);
        }
    }

    void printWithEmptyEditorRefuses() {
        PrinterGuard printers({"PDF"});
        Editor e;
        // View alone is not enough to print: no report was stored or loaded here, so the refusal
        // is the one given for New and Modify.
        e.w.ApplyState(EditorState::View);
        e.w.ButtnPrint_Click();
        QCOMPARE(env.lastMessage(), QString("新建状态或修改状态下不能进行此操作，请保存报告后打印"));
    }
};

QTEST_MAIN(TestEditorPrint)
#include "test_editor_print.moc"
