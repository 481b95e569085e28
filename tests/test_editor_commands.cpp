// The report editor's commands and field entry, its save and its delete,
// driven through the window's controls.
#include <QAccessible>
#include <QImage>
#include <QLineEdit>
#include <QtTest>

#include "core/data/database.h"
#include "core/data/queryerror.h"
#include "editor/datarecord.h"
#include "editor/editorcommands.h"
#include "editor/editorfields.h"
#include "editor/loadreport.h"
#include "editor/reportstore.h"
#include "mainwindow/daylistpatch.h"
#include "platform/combobox.h"
#include "platform/flexgrid.h"
#include "platform/picturebox.h"
#include "platform/printers.h"
#include "platform/qvbotton.h"
#include "platform/textbox.h"
#include "tests/support/daylistsupport.h"
#include "tests/support/editorsupport.h"
#include "tests/support/keyboard.h"
#include "printing/frmreport.h"
#include "printing/printer.h"
#include "tests/support/reportfixture.h"
#include "tests/support/testenv.h"

using editor::DataRecord;
using editor::EditorState;
using platform::ComboBox;
using platform::MsgAnswer;
using platform::MsgIcon;

// QtTest keeps data columns in QVariant, so addColumn and QFETCH need the enum registered as a
// metatype. The macro has to stand at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(EditorState)

namespace {

// An editor loaded with its day list on a bare grid.
struct Editor {
    DataRecord w;
    platform::MSHFlexGrid list;
    // The grid gets its layout before the listener is attached, since the listener patches that
    // grid after a save or a delete. UpdateTable marks the report as opened from the day list;
    // tests that set it to false expect the grid to stay as it was.
    Editor() {
        w.Load();
        SetUpEmptyDayList(list);
        w.SetStoredReportListener(mainwindow::DayListPatcher(list));
        SetOpening(w, &editor::EditorOpening::UpdateTable, true);
    }
    QWidget* field(const char* name) const { return EditorChild<QWidget>(w, name); }
    ComboBox* combo(const char* name) const { return EditorChild<ComboBox>(w, name); }
    QLineEdit* line(const char* name) const { return EditorChild<QLineEdit>(w, name); }
    bool enabled(const char* name) const { return field(name)->isEnabled(); }
    // Control names are plain ASCII, so Latin-1 is enough for them, while the text itself is
    // passed as a QString and may hold Chinese.
    void set(const char* name, const QString& text) { w.SetFieldText(QString::fromLatin1(name), text); }
    QString text(const char* name) const { return w.FieldText(QString::fromLatin1(name)); }
    // This goes through the control, so a disabled button stops it. Tests that call a
    // Buttn..._Click method directly reach the command even where its button is disabled, which
    // checks the command's own state test.
    void click(const char* button) { EditorChild<platform::Qvbotton>(w, button)->click(); }
    // The required fields of a new report filled in.
    void fillRequired() {
        set("Text1", "US001");
        set("Text2", "张三");
        set("Text4", "35");
    }
};

// QImage::save does not create directories, so the folder is made first. The path is returned to
// let a call stand as the argument of SetReportPicture, and different colours give files with
// different bytes.
QString writeJpeg(const QString& path, Qt::GlobalColor color) {
    QDir().mkpath(QFileInfo(path).path());
    QImage image(160, 120, QImage::Format_RGB32);
    image.fill(color);
    image.save(path, "JPG");
    return path;
}

// A file that cannot be opened gives an empty array, so a comparison with stored picture bytes
// then fails instead of crashing.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// The query result is a temporary that lives until the end of the full expression, so the record
// set it hands out is still valid when the value is read.
int reportCount() { return core::QueryRecords("select count(*) from reports").rs().Value(0).toInt(); }

// The same text form as the stored date columns and the date field of the editor, so the strings
// compare directly.
QString today() { return QDate::currentDate().toString("yyyy-MM-dd"); }

// The fault hook is global. It is asked at the steps of a store operation: an empty string lets
// the step pass, any other text makes it fail with that message. The destructor clears it even
// when a failed QVERIFY leaves the test early, so the fault cannot leak into the next test.
struct FaultGuard {
    explicit FaultGuard(editor::StoreFaultHook h) { editor::SetStoreFaultHook(std::move(h)); }
    ~FaultGuard() { editor::SetStoreFaultHook({}); }
};

// The printer list function is global too, so it is cleared on every way out of the test. The list
// is captured by value because the function is called long after the constructor's argument is
// gone.
struct PrinterGuard {
    explicit PrinterGuard(QStringList printers) {
        platform::SetPrinterListFunction([printers] { return printers; });
    }
    ~PrinterGuard() { platform::SetPrinterListFunction({}); }
};

// A stored report of another user, shown in the View state.
QString StoreOthersReport(Editor& e) {
    // The row is written by calling InsertReport directly, which goes round the editor's save, so
    // the day list does not hear of it. Tests that need a matching list row add it themselves. The
    // report physician 王医师 differs from the signed-in 管理员, which makes this somebody else's
    // report.
    const QString key = [] {
        core::ReportFieldTexts f;
        f[core::kObligate5] = "US777";
        f[core::kBrname] = "李四";
        f[core::kSex] = "女";
        f[core::kAge] = "40";
        f[core::kAgeUnit] = "岁";
        f[core::kPgDate] = "2024-01-02";
        f[core::kObligate1] = "1";
        f[core::kRpDr] = "王医师";
        return editor::InsertReport(f, "m", QDate(2024, 1, 2), {}).key;
    }();
    // The editor is filled by hand and not loaded from the row: these three texts and the key in
    // UpdateId are what the ownership, delete and print tests rely on. The View state comes last,
    // once the key is set.
    e.set("Text1", "US777");
    e.set("Text2", "李四");
    e.set("Text12", "王医师");
    SetOpening(e.w, &editor::EditorOpening::UpdateId, key);
    e.w.ApplyState(EditorState::View);
    return key;
}

}  // namespace

// Tests that open an editor declare TestEnv first, sign in and then build the Editor, so the
// window is destroyed before the environment it ran in. Message boxes do not wait for a user:
// env.messages records what was shown, and env.answers holds the replies to give, which must be
// queued before the command that asks. Results are checked in three places that have to agree: the
// reports table, the day list grid and the state of the editor.
class TestEditorCommands : public QObject {
    Q_OBJECT

private slots:


    // ---- Save ----------------------------------------------------------

    void saveNewReport() {
        TestEnv env;
        SignInForTest();
        // The machine name is a system setting and not a field of the editor; the save copies it
        // into the facility column, checked below.
        SetSystemSetting("machine", "B超一号机");
        Editor e;
        e.w.ButtnNew_Click();
        e.fillRequired();
        e.set("Text6", "内科");
        e.set("Text16", "未见异常");
        const QString one = writeJpeg(env.path("img/rpt1.jpg"), Qt::red);
        const QString three = writeJpeg(env.path("img/rpt3.jpg"), Qt::blue);
        // Slots 1 and 3 are filled and 2 and 4 left empty, which shows that a picture goes to the
        // column of its own slot and that pictures are not packed together from the first column
        // on.
        QVERIFY(e.w.SetReportPicture(1, one));
        QVERIFY(e.w.SetReportPicture(3, three));

        e.click("ButtnSave");
        QVERIFY2(env.messages.isEmpty(), qPrintable(env.lastMessage()));
        QCOMPARE(reportCount(), 1);
        core::QueryResult r = core::QueryRecords("select * from reports");
        core::RecordSet& rs = r.rs();
        // The save hands the new row's key back to the editor. A later Modify depends on it to
        // update this row and not insert a second one.
        QCOMPARE(e.w.Opening().UpdateId, rs.Text(core::kCtid));
        QCOMPARE(rs.Text(core::kObligate5), QString("US001"));
        // fillRequired sets neither the sex nor the age unit; both are defaults that the New
        // command put into the fields.
        QCOMPARE(rs.Text(core::kSex), QString("男"));
        QCOMPARE(rs.Text(core::kAgeUnit), QString("岁"));
        QCOMPARE(rs.Text(core::kPgDate), today());
        QCOMPARE(rs.Text(core::kRpDate), today());
        QCOMPARE(rs.Text(core::kRpDr), QString("管理员"));
        QCOMPARE(rs.Text(core::kFacility), QString("B超一号机"));
        QCOMPARE(rs.Value(core::kTimes).toDouble(), 0.0);
        QVERIFY(!rs.IsNull(core::kTimes));
        QCOMPARE(rs.Value(core::kObligate1).toInt(), 1);
        // Fields left empty are stored as NULL and not as empty text. The loop names the column in
        // its message, since a bare failure would not tell which one was wrong.
        for (int pos : {core::kBedId, core::kUtPatientId, core::kInPatientId, core::kPgDr, core::kPart,
                        core::kCheckTechnique, core::kCheckName, core::kCheckSymptom, core::kObligate2,
                        core::kObligate3, core::kObligate4})
            QVERIFY2(rs.IsNull(pos), qPrintable(core::ReportColumnName(pos)));
        QCOMPARE(rs.Value(core::kRptImage1).toByteArray(), fileBytes(one));
        QVERIFY(rs.IsNull(core::kRptImage2));
        QCOMPARE(rs.Value(core::kRptImage3).toByteArray(), fileBytes(three));
        QVERIFY(rs.IsNull(core::kRptImage4));

        // Appended to the empty day list and selected.
        QCOMPARE(e.list.Rows(), 2);
        QCOMPARE(DayListRow(e.list, 1), (QStringList{"US001", "张三", "男", "35岁", "内科", "", "", "", today(),
                                                     "管理员", "未见异常", e.w.Opening().UpdateId}));
        QCOMPARE(e.list.RowSel(), 1);
        QCOMPARE(int(e.list.HighLight()), 1);

        // The View state; Savebj as it was.
        QVERIFY(!e.w.IsEditing());
        for (const char* b : {"ButtnNew", "ButtnEnable", "ButtnDel", "ButtnPrint"}) QVERIFY2(e.enabled(b), b);
        for (const char* b : {"ButtnSave", "Buttnmbzr", "ButtnSwmb", "ButtnClear"}) QVERIFY2(!e.enabled(b), b);
        QCOMPARE(e.w.Opening().Savebj, QString("insert"));
        for (const auto& f : editor::kEditorFields) QVERIFY(!e.field(f.control)->isEnabled());
    }

    void saveWithoutViewRightKeepsPrintDisabled() {
        TestEnv env;
        // The numbers are the rights the user holds. Right 1 is left out here, and without it the
        // print button stays disabled after a save that otherwise succeeds.
        SignInForTest("管理员", {2, 3});
        Editor e;
        e.w.ButtnNew_Click();
        e.fillRequired();
        e.w.ButtnSave_Click();
        QCOMPARE(reportCount(), 1);
        QVERIFY(e.enabled("ButtnNew"));
        QVERIFY(!e.enabled("ButtnPrint"));
    }

    void saveOutsideTheDayListLeavesItAlone() {
        TestEnv env;
        SignInForTest();
        Editor e;
        SetOpening(e.w, &editor::EditorOpening::UpdateTable, false);
        e.w.ButtnNew_Click();
        // The flag is set again after the New command, so the save sees false whatever New does to
        // the opening data.
        SetOpening(e.w, &editor::EditorOpening::UpdateTable, false);
        e.fillRequired();
        e.w.ButtnSave_Click();
        QCOMPARE(reportCount(), 1);
        // 0 is the highlight of the empty list. Together with the blank first cell it shows that
        // the listener did not patch the grid, although the report was stored.
        QCOMPARE(int(e.list.HighLight()), 0);
        QCOMPARE(e.list.TextMatrix(1, 0), QString());
    }

    // The row was deleted by another program while the report was being
    // modified: the save says so, nothing is stored, the editor stays in
    // Modify with the typed text and the day list keeps its row.
    void saveAfterAnOutsideDeleteKeepsTheWork() {
        TestEnv env;
        SignInForTest();
        Editor e;
        e.w.ButtnNew_Click();
        e.fillRequired();
        e.w.ButtnSave_Click();
        QCOMPARE(reportCount(), 1);
        // The report has to be in Modify with a known key before the row disappears, otherwise the
        // save would be an insert and would succeed.
        e.click("ButtnEnable");
        e.set("Text2", "李四");
        e.set("Text15", "肝脏大小正常");
        // The row goes by plain SQL, behind the editor's back, so the editor still holds the old
        // key when it saves.
        env.sql("delete from reports");
        e.w.ButtnSave_Click();
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.lastMessage(), QString("该报告已被删除，修改未保存"));
        QCOMPARE(env.messages.last().title, QString("错误"));
        QCOMPARE(env.messages.last().icon, MsgIcon::Error);
        QCOMPARE(reportCount(), 0);
        QVERIFY(e.w.IsEditing());
        QCOMPARE(e.w.Opening().Savebj, QString("update"));
        QVERIFY(e.enabled("Text2"));
        QCOMPARE(e.text("Text2"), QString("李四"));
        QCOMPARE(e.text("Text15"), QString("肝脏大小正常"));
        // The list keeps the name from the first save, 张三, while the editor holds the typed 李四: a
        // failed save must not patch the list.
        QCOMPARE(e.list.TextMatrix(1, mainwindow::kDayListPatientName), QString("张三"));
    }

    // A database that cannot grow (a full disk): our message, nothing
    // stored, and the typed report still in the editor to save again.
    void saveOnAFullDiskKeepsTheWork() {
        TestEnv env;
        SignInForTest();
        Editor e;
        e.w.ButtnNew_Click();
        e.fillRequired();
        // In UTF-8 each of these characters takes three bytes, so the text comes to about 60000
        // bytes.
        e.set("Text15", QString(20000, QChar(0x80DD)));  // a findings text that needs new pages
        // The text is read back from the box, so the later comparison is with what the editor
        // really held before the save.
        const QString typed = e.text("Text15");
        const int pages = core::QueryRecords("pragma page_count").rs().Value(0).toInt();
        QVERIFY(core::QueryRecords(QString("pragma max_page_count = %1").arg(pages)).ok());
        const int listRows = e.list.Rows();
        e.w.ButtnSave_Click();
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.lastMessage(), core::kDiskFullText);
        QCOMPARE(env.messages.last().title, QString("错误"));
        QCOMPARE(reportCount(), 0);
        QVERIFY(e.w.IsEditing());
        QCOMPARE(e.w.Opening().Savebj, QString("insert"));
        QCOMPARE(e.text("Text2"), QString("张三"));
        QCOMPARE(e.text("Text15"), typed);
        QCOMPARE(e.list.Rows(), listRows);  // the day list is not patched
    }

    void updateKeepsReportDateAndRewritesTheRow() {
        TestEnv env;
        SignInForTest();
        Editor e;
        e.w.ButtnNew_Click();
        e.fillRequired();
        e.w.ButtnSave_Click();
        const QString key = e.w.Opening().UpdateId;
        // The report date is moved to the past in the table and in the grid. With today's date in
        // both, an update that wrongly wrote the current date would go unnoticed.
        env.sql("update reports set rpdate = '2024-01-02'");
        e.list.SetTextMatrix(1, 8, "2024-01-02");

        e.click("ButtnEnable");
        QCOMPARE(e.w.Opening().Savebj, QString("update"));
        // The apostrophes here and in the findings would break a statement built by pasting text
        // into SQL, so they must come back unchanged.
        e.set("Text2", "O'Neil");
        e.set("Text15", "肝脏'大小'正常\r\n胆囊未见异常");
        // The fee field goes to the kTimes column and is read back as the number 12.5, not as
        // text.
        e.set("Text13", "12.5");
        e.w.ButtnSave_Click();
        QVERIFY2(env.messages.isEmpty(), qPrintable(env.lastMessage()));
        QCOMPARE(reportCount(), 1);
        QCOMPARE(e.w.Opening().UpdateId, key);
        core::QueryResult r = core::QueryRecords("select * from reports");
        QCOMPARE(r.rs().Text(core::kBrname), QString("O'Neil"));
        QCOMPARE(r.rs().Text(core::kCheckSymptom), QString("肝脏'大小'正常\r\n胆囊未见异常"));
        QCOMPARE(r.rs().Text(core::kRpDate), QString("2024-01-02"));
        QCOMPARE(r.rs().Value(core::kTimes).toDouble(), 12.5);
        // Still two rows: the update rewrote the selected row and added none, and the key in
        // column 11 is the one from the first save.
        QCOMPARE(e.list.Rows(), 2);
        QCOMPARE(e.list.TextMatrix(1, 1), QString("O'Neil"));
        QCOMPARE(e.list.TextMatrix(1, 8), QString("2024-01-02"));
        QCOMPARE(e.list.TextMatrix(1, 11), key);
        QVERIFY(!e.w.IsEditing());
    }

    // The findings boxes store what was typed or pasted: a no-break space
    // and a line separator inside a line are kept; only the box's own line
    // breaks become CR LF. Loaded back, the boxes show the same text.
    void findingsKeepEveryCharacter_data() {
        // Both findings boxes are tried with typing and with pasting, because the two ways put
        // line breaks into the box differently.
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("paste");
        QTest::newRow("超声描述 typed") << "Text15" << false;
        QTest::newRow("超声描述 pasted") << "Text15" << true;
        QTest::newRow("诊断意见 typed") << "Text16" << false;
        QTest::newRow("诊断意见 pasted") << "Text16" << true;
    }
    void findingsKeepEveryCharacter() {
        QFETCH(QString, box);
        QFETCH(bool, paste);
        TestEnv env;
        SignInForTest();
        Editor e;
        e.w.ButtnNew_Click();
        e.fillRequired();
        auto* text = e.w.findChild<platform::TextBox*>(box);
        QVERIFY(text);
        text->setFocus();
        // The line holds a no-break space (U+00A0) and a line separator (U+2028). Qt's own
        // toPlainText turns the first into an ordinary blank and the second into a newline, so a
        // box that read its text that way would fail here.
        const QString line = QString("a") + QChar(0x00a0) + "b" + QChar::LineSeparator + "c";
        if (paste) {
            // The pasted newline and the typed Return both start a new paragraph in the box, so
            // both ways have to give the same stored text, with one CR LF between the two lines.
            text->insertPlainText(line + "\n" + line);
        } else {
            TypeText(text, line);
            QTest::keyClick(text, Qt::Key_Return);
            TypeText(text, line);
        }
        const QString stored = line + "\r\n" + line;
        QCOMPARE(e.w.FieldText(box), stored);
        e.w.ButtnSave_Click();
        QVERIFY2(env.messages.isEmpty(), qPrintable(env.lastMessage()));
        const core::QueryResult r = core::QueryRecords("select * from reports");
        // The box under test decides the column: Text15 is stored as the symptom text, Text16 as
        // the conclusion.
        const int column = box == "Text15" ? core::kCheckSymptom : core::kCheckConclusion;
        QCOMPARE(r.rs().Text(column).toUtf8(), stored.toUtf8());

        // A second editor loads the row from the database. Reading the first one again would only
        // show the text it already held.
        DataRecord other;
        other.Load();
        QVERIFY(editor::LoadReportIntoEditor(other, e.w.Opening().UpdateId, editor::EditorLoadMode::View, false));
        QCOMPARE(other.FieldText(box).toUtf8(), stored.toUtf8());
    }

    // A failing save keeps the editor where the user was: nothing stored,
    // the day list untouched, still editing, the error shown.
    void failedSaveStaysInNew_data() {
        QTest::addColumn<bool>("vanishedPicture");
        QTest::newRow("picture file vanished") << true;
        QTest::newRow("failure between row and pictures") << false;
    }
    void failedSaveStaysInNew() {
        QFETCH(bool, vanishedPicture);
        TestEnv env;
        SignInForTest();
        Editor e;
        e.w.ButtnNew_Click();
        e.fillRequired();
        const QString file = writeJpeg(env.path("img/rpt2.jpg"), Qt::green);
        QVERIFY(e.w.SetReportPicture(2, file));
        // The file goes after SetReportPicture has accepted it, so the failure comes only when the
        // save reads the picture.
        if (vanishedPicture) QFile::remove(file);
        // In the vanished-picture case the hook returns an empty string and stays out of the way,
        // so each data row has a single cause of failure.
        FaultGuard fault([vanishedPicture](editor::StoreStep) { return vanishedPicture ? QString() : QString("写入失败"); });

        e.click("ButtnSave");
        // With the hook the failure falls between the row and its pictures, so a count of 0 means
        // that the row already written was undone with the rest.
        QCOMPARE(reportCount(), 0);
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].title, QString("错误"));
        QCOMPARE(env.messages[0].icon, MsgIcon::Error);
        if (vanishedPicture) QVERIFY(env.messages[0].text.contains("rpt2.jpg"));
        else QCOMPARE(env.messages[0].text, QString("写入失败"));
        QVERIFY(e.w.IsEditing());
        QVERIFY(e.enabled("ButtnSave"));
        QCOMPARE(e.w.Opening().Savebj, QString("insert"));
        // The key stays empty, so saving again after the trouble is over inserts the report and
        // does not look for a row that was never kept.
        QCOMPARE(e.w.Opening().UpdateId, QString());
        QCOMPARE(int(e.list.HighLight()), 0);
        QCOMPARE(e.list.TextMatrix(1, 0), QString());
    }

    void validationShowsOnlyTheFirstFailure() {
        TestEnv env;
        SignInForTest();
        Editor e;
        // The test sends a key to the focused field and checks where the focus lands, so the
        // window has to be on screen first.
        e.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e.w));
        e.w.ButtnNew_Click();
        e.fillRequired();
        // Three fields are wrong at once: the age, its unit and the fee. Just one message may
        // appear, for the first check in order. With the age corrected to 30 the next save reports
        // the unit, and the fee is not mentioned in either.
        e.set("Text4", "三十");
        e.set("ComboAge", "年");
        e.set("Text13", "十元");
        // F5 is the keyboard way to save; it is sent to the focused field and has to reach the
        // window's command from there.
        QTest::keyClick(e.w.focusWidget(), Qt::Key_F5);
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].text, QString("年龄应该为数字"));
        QCOMPARE(env.messages[0].title, QString("错误"));
        QCOMPARE(env.messages[0].icon, MsgIcon::Error);
        QCOMPARE(e.w.focusWidget(), e.field("Text4"));
        QCOMPARE(e.line("Text4")->selectedText(), QString("三十"));
        QCOMPARE(reportCount(), 0);

        // The next check in order once the age reads as a number.
        e.set("Text4", "30");
        e.w.ButtnSave_Click();
        QCOMPARE(env.lastMessage(), QString("年龄单位不正确，请重新填写"));
        QCOMPARE(e.w.focusWidget(), e.field("ComboAge"));
        QCOMPARE(e.combo("ComboAge")->lineEdit()->selectedText(), QString("年"));
        QVERIFY(e.w.IsEditing());
        e.w.close();
        env.answers.push_back(MsgAnswer::No);
    }

    // Each check through the window: its message under "错误", the field
    // that takes the focus, its text selected where the check asks for it.
    void validationThroughTheWindow_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("selected");
        // The helper turns the literals into QStrings of the column types. The texts and messages
        // are Chinese and need UTF-8, while control names are ASCII.
        auto row = [](const char* name, const char* control, const char* text, const char* message, const char* focus,
                      bool selected) {
            QTest::newRow(name) << QString::fromLatin1(control) << QString::fromUtf8(text)
                                << QString::fromUtf8(message) << QString::fromLatin1(focus) << selected;
        };
        // Two blanks count as an empty exam number. In this table an empty value only moves the
        // focus, while a value of the wrong form is also selected so that typing replaces it.
        // There is no row for an empty fee, because that is accepted and stored as 0, as
        // saveNewReport shows.
        row("exam number of blanks", "Text1", "  ", "检查号不能为空", "Text1", false);
        row("patient name empty", "Text2", "", "病人姓名不能为空", "Text2", false);
        row("sex empty", "Text3", "", "病人姓别不能为空", "Text3", false);
        row("age empty", "Text4", "", "年龄不能为空", "Text4", false);
        row("age no number", "Text4", "三十五", "年龄应该为数字", "Text4", true);
        row("unit empty", "ComboAge", "", "年龄单位不能为空", "ComboAge", false);
        row("unit typed", "ComboAge", "年", "年龄单位不正确，请重新填写", "ComboAge", true);
        row("date empty", "Text9", "", "报告日期不能为空", "Text9", false);
        // The text has the right shape but month 13 does not exist, so the check has to go beyond
        // the pattern of digits and dashes.
        row("date no date", "Text9", "2024-13-01", "报告日期格式不正确，请按照“yyyy-mm-dd”填写", "Text9", true);
        row("count empty", "Text10", "", "检查次数不能为空", "Text10", false);
        row("count no number", "Text10", "一次", "检查次数应该为数字", "Text10", true);
        row("fee no number", "Text13", "十元", "收费金额应该为数字", "Text13", true);
    }
    void validationThroughTheWindow() {
        QFETCH(QString, control);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(bool, selected);
        TestEnv env;
        SignInForTest();
        Editor e;
        SetOpening(e.w, &editor::EditorOpening::ViewSytle, 0);
        e.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e.w));
        e.w.ButtnNew_Click();
        e.w.ShowPage();
        // The fields first get valid values and then a single one is overwritten, so only the
        // check under test can fail.
        e.fillRequired();
        e.set("Text13", "12.5");
        e.w.SetFieldText(control, text);
        // The focus starts in the findings box, which no row names as its target, so the focus
        // found after the save was put there by the check.
        e.field("Text15")->setFocus();

        e.click("ButtnSave");
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].text, message);
        QCOMPARE(env.messages[0].title, QString("错误"));
        QCOMPARE(env.messages[0].icon, MsgIcon::Error);
        QCOMPARE(e.w.focusWidget() ? e.w.focusWidget()->objectName() : QString(), focus);
        // The field may be a line edit or a combo box. For a combo box the lookup as a line edit
        // gives null, and the selection is then read from the line edit inside it.
        QLineEdit* edit = e.line(qPrintable(focus));
        if (!edit) edit = e.combo(qPrintable(focus))->lineEdit();
        QCOMPARE(edit->selectedText(), selected ? text : QString());
        QCOMPARE(reportCount(), 0);
        QVERIFY(e.w.IsEditing());
        // The refused save leaves the report in editing, so closing asks whether to save; the
        // answer has to be queued before the close.
        env.answers.push_back(MsgAnswer::No);
        e.w.close();
    }

    void saveInViewDoesNothing() {
        TestEnv env;
        SignInForTest();
        Editor e;
        // The required fields are filled, so validation would pass and only the View state can
        // stop the save.
        e.fillRequired();
        e.w.ApplyState(EditorState::View);
        e.w.SaveReport();
        QCOMPARE(reportCount(), 0);
        QVERIFY(env.messages.isEmpty());
    }

    void closingQuestionYesSaves() {
        TestEnv env;
        SignInForTest();
        Editor e;
        e.w.ButtnNew_Click();
        e.fillRequired();
        e.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e.w));
        // The answer Yes saves but does not close: the window stays visible, now in View, and a
        // second press of the button closes it.
        env.answers.push_back(MsgAnswer::Yes);
        e.click("ButtnBack");
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].text, QString("报告未保存，是否保存？"));
        QVERIFY(e.w.isVisible());
        QCOMPARE(reportCount(), 1);
        QVERIFY(!e.w.IsEditing());
        e.click("ButtnBack");  // View: closes without asking
        QVERIFY(!e.w.isVisible());
    }

    // ---- Delete --------------------------------------------------------

    void deleteRefusals() {
        TestEnv env;
        // Without right 3 the user may change only their own reports.
        SignInForTest("管理员", {1, 2});
        Editor e;
        e.w.ButtnNew_Click();
        e.w.ButtnDel_Click();
        QCOMPARE(env.lastMessage(), QString("新建状态下不能删除报告记录"));
        QCOMPARE(env.messages.last().title, QString("系统错误"));
        QCOMPARE(env.messages.last().icon, MsgIcon::Error);

        // The helper puts the editor into View, so the second attempt gets past the refusal for
        // new reports and reaches the ownership check. UpdateId then still holds the key, since a
        // refusal must not detach the editor from its report.
        const QString key = StoreOthersReport(e);
        e.w.ButtnDel_Click();
        QCOMPARE(env.lastMessage(), QString("你没有删除其他人所建报告的权限，操作取消"));
        QCOMPARE(env.messages.last().title, QString("提示"));
        QCOMPARE(env.messages.last().icon, MsgIcon::Information);
        QCOMPARE(env.messages.size(), 2);
        QCOMPARE(reportCount(), 1);
        QCOMPARE(e.w.Opening().UpdateId, key);
    }

    void deleteCancelChangesNothing() {
        TestEnv env;
        SignInForTest();
        Editor e;
        SetUpDayListWithRows(e.list, {"US777"});
        // The delete takes the grid's current row out of the list, so the row that stands for the
        // report has to be selected first.
        e.list.SetRow(1);
        const QString key = StoreOthersReport(e);
        env.answers.push_back(MsgAnswer::Cancel);
        e.click("ButtnDel");
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].text, QString("你将删除本报告,删除后将不能恢复,请确认是否删除?"));
        QCOMPARE(env.messages[0].icon, MsgIcon::None);
        QCOMPARE(env.messages[0].buttons, platform::MsgButtons::OkCancel);
        QCOMPARE(reportCount(), 1);
        QCOMPARE(e.w.Opening().UpdateId, key);
        QCOMPARE(e.text("Text1"), QString("US777"));
        // The report, the key, the fields and the list row are all checked, because a cancel that
        // came too late could already have changed one of them.
        QCOMPARE(e.list.TextMatrix(1, 0), QString("US777"));
    }

    void deleteStoredReport() {
        TestEnv env;
        SignInForTest();  // qx3: another user's report may go
        Editor e;
        SetUpDayListWithRows(e.list, {"US777"});
        e.list.SetRow(1);
        const QString key = StoreOthersReport(e);
        QVERIFY(e.w.SetReportPicture(1, writeJpeg(env.path("img/rpt1.jpg"), Qt::red)));
        // The first study refers to the report through its Status and has to lose that reference
        // when the report goes. The second holds an unrelated value and must keep it.
        core::ExecuteStatement("insert into Study (StudyUID, Status) values ('1.2.3', ?)", {key});
        core::ExecuteStatement("insert into Study (StudyUID, Status) values ('1.2.4', '999')");

        e.click("ButtnDel");
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(reportCount(), 0);
        // The order by StudyUID makes the linked study the first record, so the NULL and the 999
        // are each checked on the right row.
        core::QueryResult s = core::QueryRecords("select Status from Study order by StudyUID");
        QVERIFY(s.rs().IsNull(0));
        s.rs().MoveNext();
        QCOMPARE(s.rs().Text(0), QString("999"));

        // The only row of the list went: the empty look.
        QCOMPARE(e.list.Rows(), 2);
        QCOMPARE(e.list.TextMatrix(1, 0), QString());
        QCOMPARE(int(e.list.HighLight()), 0);

        // The editor emptied and read-only.
        QCOMPARE(e.text("Text1"), QString());
        QCOMPARE(e.text("Text2"), QString());
        QCOMPARE(e.text("Text3"), QString("男"));
        QCOMPARE(e.text("Text9"), today());
        QCOMPARE(e.text("Text10"), QString("1"));
        QCOMPARE(e.text("Text12"), QString("管理员"));
        QCOMPARE(e.text("ComboAge"), QString("岁"));
        for (const auto& f : editor::kEditorFields) QVERIFY(!e.field(f.control)->isEnabled());
        QCOMPARE(e.w.SlotTag(1), QString());
        // Only the slot lets go of the picture; the file itself stays on disk.
        QVERIFY(QFile::exists(env.path("img/rpt1.jpg")));
        QCOMPARE(e.w.Opening().UpdateId, QString());
        QVERIFY(e.enabled("ButtnNew"));
        // No report is left to change, delete or print, so those buttons are disabled and only New
        // remains of the four.
        for (const char* b : {"ButtnEnable", "ButtnDel", "ButtnPrint"}) QVERIFY2(!e.enabled(b), b);
    }

    // Opened from the query window: the day list is left alone.
    void deleteOutsideTheDayList() {
        TestEnv env;
        SignInForTest();
        Editor e;
        SetUpDayListWithRows(e.list, {"US777"});
        e.list.SetRow(1);
        StoreOthersReport(e);
        // The flag is cleared last, after the report is in place. The list then keeps a row for a
        // report that no longer exists, which is what this case expects.
        SetOpening(e.w, &editor::EditorOpening::UpdateTable, false);
        e.click("ButtnDel");
        QCOMPARE(reportCount(), 0);
        QCOMPARE(e.list.TextMatrix(1, 0), QString("US777"));
        QCOMPARE(int(e.list.HighLight()), 1);
        QCOMPARE(e.w.Opening().UpdateId, QString());
    }

    void deleteFailureKeepsEditorAndList() {
        TestEnv env;
        SignInForTest();
        Editor e;
        SetUpDayListWithRows(e.list, {"US777"});
        e.list.SetRow(1);
        const QString key = StoreOthersReport(e);
        // The hook fails only at the step after the report row was deleted. A count of 1
        // afterwards therefore shows that the deletion was undone.
        FaultGuard fault([](editor::StoreStep s) {
            return s == editor::StoreStep::AfterReportDelete ? QString("数据库已锁定") : QString();
        });
        e.click("ButtnDel");
        QCOMPARE(env.lastMessage(), QString("数据库已锁定"));
        QCOMPARE(env.messages.last().title, QString("系统错误"));
        QCOMPARE(reportCount(), 1);
        QCOMPARE(e.w.Opening().UpdateId, key);
        QCOMPARE(e.list.TextMatrix(1, 0), QString("US777"));
        // The delete button is still enabled, so the user can try again.
        QVERIFY(e.enabled("ButtnDel"));
    }

    // ---- Commands ------------------------------------------------------

    void modifyOwnReportRule_data() {
        QTest::addColumn<bool>("qx3");
        QTest::newRow("without qx3") << false;
        QTest::newRow("with qx3") << true;
    }
    void modifyOwnReportRule() {
        QFETCH(bool, qx3);
        TestEnv env;
        // Both branches of the conditional need the same type, and a bare braced list has none,
        // hence the spelled-out initializer lists.
        SignInForTest("管理员", qx3 ? std::initializer_list<int>{1, 2, 3} : std::initializer_list<int>{1, 2});
        Editor e;
        StoreOthersReport(e);
        e.click("ButtnEnable");
        if (!qx3) {
            QCOMPARE(env.lastMessage(), QString("你没有修改其他人所建报告的权限，操作取消"));
            QCOMPARE(env.messages.last().title, QString("提示"));
            QCOMPARE(env.messages.last().icon, MsgIcon::Information);
            QVERIFY(!e.w.IsEditing());
            // Savebj reads "update" even after the refusal, so it cannot serve as a sign that the
            // report is being modified.
            QCOMPARE(e.w.Opening().Savebj, QString("update"));
        } else {
            QVERIFY(env.messages.isEmpty());
            QVERIFY(e.w.IsEditing());
            // The report physician stays locked even while the rest of another user's report can
            // be edited.
            QVERIFY(!e.enabled("Text12"));
            QCOMPARE(e.text("Text2"), QString("李四"));
            // Clearing another user's report makes the signed-in user its physician.
            e.click("ButtnClear");
            QCOMPARE(e.text("Text12"), QString("管理员"));
            QCOMPARE(e.text("Text2"), QString());
            // Clearing empties the fields but keeps the mode and the key, so a save after it
            // overwrites the same report and does not create a new one.
            QCOMPARE(e.w.Opening().Savebj, QString("update"));
            QVERIFY(!e.w.Opening().UpdateId.isEmpty());
        }
    }

    void newReportFromView() {
        TestEnv env;
        SignInForTest("管理员", {1, 2, 3});  // no qx6
        Editor e;
        e.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e.w));
        StoreOthersReport(e);
        // The editor is given leftovers of the earlier report: a picture in a slot, its selection
        // frame and the ids of the last study and series. The New command has to clear all of
        // them, but not the captured frame in Pictmp, which belongs to no report yet.
        QVERIFY(e.w.SetReportPicture(2, writeJpeg(env.path("img/rpt2.jpg"), Qt::red)));
        e.w.ShapeSelR(2)->show();
        QVERIFY(e.w.Pictmp(1));
        e.w.Pictmp(1)->Tag = env.path("img/image1");
        e.w.LastStudyId = "1.2";
        e.w.LastSeriesId = "1.2.1";

        // F2 is the keyboard way to the New command.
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
        // ButtnSwmb is disabled because the user lacks right 6, while Buttnmbzr in the next list
        // is enabled: loading a template needs editing but not that right.
        for (const char* b : {"ButtnNew", "ButtnEnable", "ButtnDel", "ButtnPrint", "ButtnSwmb"})
            QVERIFY2(!e.enabled(b), b);
        for (const char* b : {"ButtnSave", "Buttnmbzr", "ButtnClear"}) QVERIFY2(e.enabled(b), b);
        env.answers.push_back(MsgAnswer::No);
        e.w.close();
    }

    void clearOnlyWhileEditing() {
        TestEnv env;
        SignInForTest();
        Editor e;
        StoreOthersReport(e);
        e.click("ButtnClear");  // disabled in View
        // The direct call gets past the disabled button, so the command itself has to refuse when
        // the report is not being edited.
        e.w.ButtnClear_Click();
        QCOMPARE(e.text("Text1"), QString("US777"));
    }

    void print_data() {
        QTest::addColumn<bool>("printer");
        QTest::addColumn<EditorState>("state");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("preview");
        // A case either opens the preview or shows a message, never both; the preview column is
        // true only where the message is empty.
        const QString noPrinter = "未打印机，安装打印机后才能使用打印设置功能。";
        const QString editing = "新建状态或修改状态下不能进行此操作，请保存报告后打印";
        // Without a printer the command is refused even for a stored report in View that could
        // otherwise be printed.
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
        TestEnv env;
        SignInForTest();
        // The list of installed printers is replaced before the editor is built, so the test does
        // not depend on the printers of the machine it runs on.
        PrinterGuard printers(printer ? QStringList{"PDF"} : QStringList{});
        Editor e;
        StoreOthersReport(e);
        // The stored report and its key stay in place and only the state changes, so the state
        // alone decides between the preview and the refusal.
        e.w.ApplyState(state);
        // The preview (printing::OpenReportPreview) opens where no message stops the command.
        int previews = 0;
        // The print command blocks while the preview is open, so the check has to be registered
        // beforehand and run from inside. It must close the window, or the command would not
        // return.
        OnModal("Frmreport", [&](QWidget* window) {
            auto* shown = static_cast<printing::Frmreport*>(window);
            ++previews;
            QCOMPARE(shown->OpenStatus, QString("datarecord"));
            // The sheet has to carry the text of the editor's own field, which shows that the
            // preview was filled from this report.
            QCOMPARE(shown->Sheet().SheetFieldTexts[core::kObligate5], e.w.FieldText("Text1"));
            window->close();
        });
        e.w.ButtnPrint_Click();
        // Where the command was refused the check was not used and has to be withdrawn, or it
        // could catch a window of a later test. The current printer is reset too, because it is
        // shared and was chosen from this test's list.
        CancelModalChecks();
        printing::ResetCurrentPrinter();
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
        TestEnv env;
        SignInForTest();
        PrinterGuard printers({"PDF"});
        Editor e;
        // The state is View but no report was stored or opened. The refusal is the same as while
        // editing, so being in View is not enough to print.
        e.w.ApplyState(EditorState::View);
        e.w.ButtnPrint_Click();
        QCOMPARE(env.lastMessage(), QString("新建状态或修改状态下不能进行此操作，请保存报告后打印"));
    }

    void templateCommands() {
        TestEnv env;
        SignInForTest();
        Editor e;
        // The template manager (templates::OpenTemplatePicker / OpenTemplateStore)
        // opens after the description page has been brought up.

        StoreOthersReport(e);
        // The editor starts on page 1, so a change to page 0 shows that the command brought up the
        // description page. The refused command must leave the page at 1.
        SetOpening(e.w, &editor::EditorOpening::ViewSytle, 1);
        e.w.Buttnmbzr_Click();  // the command invoked while not editing
        QCOMPARE(env.lastMessage(), QString("请在可编辑状态载入模板"));
        QCOMPARE(env.messages.last().title, QString("提示"));
        QCOMPARE(env.messages.last().icon, MsgIcon::Information);
        QCOMPARE(e.w.Opening().ViewSytle, 1);

        // The manager opens over the description page; closed, it hands nothing over.
        int opened = 0;
        // The check runs while the manager is open and sees page 0 already, so the page has to
        // change before the dialog appears and not after. Rejecting the dialog ends the command
        // without a template.
        const auto closeManager = [&e, &opened](QWidget* manager) {
            ++opened;
            QCOMPARE(e.w.Opening().ViewSytle, 0);
            static_cast<QDialog*>(manager)->reject();
        };
        e.w.ButtnNew_Click();
        OnModal("FrmMBmanager", closeManager);
        e.w.Buttnmbzr_Click();
        // The single message is the earlier refusal; opening the manager adds none.
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(e.w.Opening().ViewSytle, 0);
        QCOMPARE(opened, 1);

        SetOpening(e.w, &editor::EditorOpening::ViewSytle, 1);
        // The check is registered again for the second opening, and the counter reaching 2 proves
        // that both commands opened the manager.
        OnModal("FrmMBmanager", closeManager);
        e.click("ButtnSwmb");
        QCOMPARE(e.w.Opening().ViewSytle, 0);
        QCOMPARE(opened, 2);
        CancelModalChecks();

        // Without qx6 the command does nothing.
        core::Mmain().UserRights.qx[5] = false;
        SetOpening(e.w, &editor::EditorOpening::ViewSytle, 1);
        e.w.ButtnSwmb_Click();
        QCOMPARE(e.w.Opening().ViewSytle, 1);
        QCOMPARE(env.messages.size(), 1);
    }

    void templateHandOver() {
        TestEnv env;
        SignInForTest();
        Editor e;
        e.w.ButtnNew_Click();
        // In an empty editor the template's texts are taken as they are, without a separator in
        // front.
        editor::TakeTemplate(e.w, "肝脏", "描述一", "结论一");
        QCOMPARE(e.text("Combopart"), QString("肝脏"));
        QCOMPARE(e.text("Text15"), QString("描述一"));
        QCOMPARE(e.text("Text16"), QString("结论一"));
        // A second template is added to the first and does not replace it. Each field has its own
        // separator: a comma for the parts, an empty line between findings and a plain line break
        // between conclusions.
        editor::TakeTemplate(e.w, "胆囊", "描述二", "结论二");
        QCOMPARE(e.text("Combopart"), QString("肝脏,胆囊"));
        QCOMPARE(e.text("Text15"), QString("描述一\r\n\r\n描述二"));
        QCOMPARE(e.text("Text16"), QString("结论一\r\n结论二"));
    }

    void pageTabs() {
        TestEnv env;
        SignInForTest();
        Editor e;
        // Starting on page 1 makes the first click a real change of page. The two tabs then have
        // to show one page and hide the other, besides setting the number.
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

    // ---- Field entry ---------------------------------------------------

    void enterMovesOn_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("to");
        QTest::newRow("sex") << "Text3" << 0 << "Text4";
        QTest::newRow("age") << "Text4" << 0 << "ComboAge";
        QTest::newRow("unit") << "ComboAge" << 0 << "Text5";
        QTest::newRow("department") << "Text6" << 0 << "Text7";
        QTest::newRow("bed") << "Text17" << 0 << "Text8";
        QTest::newRow("exam date") << "Text9" << 0 << "Text10";
        // Text12 lies between these two but is locked for the report physician, so Enter goes past
        // it.
        QTest::newRow("count skips the report physician") << "Text10" << 0 << "Text11";
        QTest::newRow("reviewer") << "Text11" << 0 << "Text13";
        QTest::newRow("allergy") << "Text19" << 0 << "Combojs";
        QTest::newRow("result, findings page") << "Combojs" << 0 << "Combopart";
        QTest::newRow("part") << "Combopart" << 0 << "Text14";
        // The chain ends here: Enter in the clinical diagnosis leaves the focus where it is.
        QTest::newRow("clinical diagnosis stays") << "Text14" << 0 << "Text14";
    }
    void enterMovesOn() {
        QFETCH(QString, from);
        QFETCH(int, page);
        QFETCH(QString, to);
        TestEnv env;
        SignInForTest();
        Editor e;
        SetOpening(e.w, &editor::EditorOpening::ViewSytle, page);
        e.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e.w));
        e.w.ButtnNew_Click();
        e.w.ShowPage();
        QWidget* start = e.w.Field(from);
        start->setFocus();
        // This has to hold before Enter is sent; if the field could not take the focus, the result
        // would say nothing about the step from it.
        QCOMPARE(e.w.focusWidget(), start);
        QTest::keyClick(start, Qt::Key_Return);
        // The focus may be nowhere at all, and the empty name then fails the comparison instead of
        // reading through a null pointer.
        QCOMPARE(e.w.focusWidget() ? e.w.focusWidget()->objectName() : QString(), to);
        env.answers.push_back(MsgAnswer::No);
        e.w.close();
    }

    void enterInResultOnTheVideoPage() {
        TestEnv env;
        SignInForTest();
        Editor e;
        SetOpening(e.w, &editor::EditorOpening::ViewSytle, 1);
        e.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e.w));
        e.w.ButtnNew_Click();
        e.w.ShowPage();
        e.field("Combojs")->setFocus();
        QTest::keyClick(e.field("Combojs"), Qt::Key_Return);
        QWidget* now = e.w.focusWidget();
        QVERIFY(now);
        // Combopart follows the result field only on the findings page. Here the test fixes no
        // target: the focus must leave the field and must not go to Combopart.
        QVERIFY(now->objectName() != "Combopart");
        QVERIFY(now->objectName() != "Combojs");
        env.answers.push_back(MsgAnswer::No);
        e.w.close();
    }

    void enterInFindingsStartsANewLine() {
        TestEnv env;
        SignInForTest();
        Editor e;
        SetOpening(e.w, &editor::EditorOpening::ViewSytle, 0);
        e.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e.w));
        e.w.ButtnNew_Click();
        e.w.ShowPage();
        auto* box = EditorChild<platform::TextBox>(e.w, "Text15");
        box->setFocus();
        QTest::keyClicks(box, "a");
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClicks(box, "b");
        // In the findings box Enter belongs to the text, so the focus stays. The text then reads
        // "a", CR LF, "b".
        QCOMPARE(e.w.focusWidget(), box);
        QCOMPARE(box->Text(), QString("a\r\nb"));
        env.answers.push_back(MsgAnswer::No);
        e.w.close();
    }

    void departmentNarrowsPhysicians() {
        TestEnv env;
        // Two physicians belong to 内科, one to 外科 and none to 儿科, which gives a list of two, one or
        // no names. The rows have to be there before the editor loads its lists.
        env.sql("insert into section values ('1', '内科'); insert into section values ('2', '外科');"
                "insert into section values ('3', '儿科');"
                "insert into doctor values ('d1', '王医生', '1'); insert into doctor values ('d2', '李医生', '2');"
                "insert into doctor values ('d3', '赵医生', '1');");
        SignInForTest();
        Editor e;
        e.w.ButtnNew_Click();
        ComboBox* dept = e.combo("Text6");
        ComboBox* doc = e.combo("Text7");
        QCOMPARE(doc->ListCount(), 3);
        auto list = [doc] {
            QStringList l;
            for (int i = 0; i < doc->ListCount(); ++i) l << doc->List(i);
            return l;
        };

        // This physician is of another department, so the text has to be cleared when the list is
        // narrowed to 内科, or the report would name somebody the list no longer offers.
        doc->SetText("李医生");
        dept->SetListIndex(0);  // 内科
        QCOMPARE(list(), (QStringList{"王医生", "赵医生"}));
        QCOMPARE(doc->Text(), QString());

        doc->SetText("typed");
        // A department without physicians gives an empty list and not the full one, and typed text
        // goes as well.
        dept->SetListIndex(2);  // 儿科: nobody
        QCOMPARE(doc->ListCount(), 0);
        QCOMPARE(doc->Text(), QString());

        // Typing in the department offers every physician again.
        dept->setFocus();
        // The typed text is no choice from the list, so there is no department to narrow by and
        // all three names return in their first order.
        QTest::keyClicks(dept->lineEdit(), "x");
        QCOMPARE(list(), (QStringList{"王医生", "李医生", "赵医生"}));
        QVERIFY(env.messages.isEmpty());
    }

    // A screen reader or an on-screen keyboard sets the text through the
    // accessibility interface: that is a change like typing.
    void textThroughTheAccessibleInterface() {
        TestEnv env;
        env.sql("insert into section values ('1', '内科'); insert into section values ('2', '外科');"
                "insert into doctor values ('d1', '王医生', '1'); insert into doctor values ('d2', '李医生', '2');"
                "insert into bodypart (partname) values ('肝脏');");
        SignInForTest();
        Editor e;
        e.w.ButtnNew_Click();
        ComboBox* dept = e.combo("Text6");
        ComboBox* doc = e.combo("Text7");
        dept->SetListIndex(0);  // 内科
        QCOMPARE(doc->ListCount(), 1);
        // The department's editable text, found through the box's own interface.
        auto editable = [](ComboBox* box) -> QAccessibleInterface* {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box);
            // Depending on the interface, the line edit may not be listed as a child of the box.
            // The search then ends and the line edit's own interface is used.
            for (int i = 0; a && i < a->childCount(); ++i)
                if (a->child(i)->object() == box->lineEdit()) return a->child(i);
            return QAccessible::queryAccessibleInterface(box->lineEdit());
        };
        QAccessibleInterface* deptText = editable(dept);
        QVERIFY(deptText);
        // The new text matches no department of the list, so the choice is dropped (index -1) and
        // both physicians are offered again.
        deptText->setText(QAccessible::Value, "内科门诊");
        QCOMPARE(dept->Text(), QString("内科门诊"));
        QCOMPARE(doc->ListCount(), 2);  // every physician again
        QCOMPARE(dept->ListIndex(), -1);

        dept->SetListIndex(0);
        QCOMPARE(doc->ListCount(), 1);
        QVERIFY(deptText->editableTextInterface());
        // The department was chosen again, so the text is 内科 and position 2 is its end: the
        // insertion gives "内科x". The partial edit has to widen the list just like replacing the
        // whole text.
        deptText->editableTextInterface()->insertText(2, "x");
        QCOMPARE(dept->Text(), QString("内科x"));
        QCOMPARE(doc->ListCount(), 2);

        // The part box keeps the text so set, and a choice joins onto it.
        ComboBox* part = e.combo("Combopart");
        QAccessibleInterface* partText = editable(part);
        QVERIFY(partText);
        partText->setText(QAccessible::Value, "腹部");
        // Tag holds the copy of the text onto which the next choice is joined. Had the accessible
        // change not reached it, the choice below would lose 腹部.
        QCOMPARE(part->Tag, QString("腹部"));
        part->SetListIndex(0);
        QCOMPARE(part->Text(), QString("腹部,肝脏"));
        QVERIFY(env.messages.isEmpty());
    }

    void physicianQueryFailureKeepsTheList() {
        TestEnv env;
        env.sql("insert into section values ('1', '内科'); insert into doctor values ('d1', '王医生', '1');");
        SignInForTest();
        Editor e;
        e.w.ButtnNew_Click();
        // The table goes only after the lists were filled, and the connection is opened anew, so
        // the query for the chosen department fails while the editor already shows one physician.
        env.sql("drop table doctor");
        core::CloseDatabase();
        core::OpenDatabase();
        e.combo("Text6")->SetListIndex(0);
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].title, QString("错误"));
        QCOMPARE(env.messages[0].icon, MsgIcon::Error);
        // The old name is still offered: the list must not be emptied before the query has
        // succeeded.
        QCOMPARE(e.combo("Text7")->ListCount(), 1);
    }

    void bodyPartsJoin_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<int>>("choices");
        QTest::addColumn<QString>("result");
        // Choosing entry 0 and then entry 1 gives both names with a comma between them. Typed text
        // counts as the first part, a single choice gets no comma, and choosing the same entry
        // twice lists it twice.
        QTest::newRow("A then B") << QString() << QList<int>{0, 1} << "肝脏,胆囊";
        QTest::newRow("typed then A") << "腹部" << QList<int>{0} << "腹部,肝脏";
        QTest::newRow("text then A") << "text" << QList<int>{0} << "text,肝脏";
        QTest::newRow("A twice") << QString() << QList<int>{0, 0} << "肝脏,肝脏";
        QTest::newRow("one choice") << QString() << QList<int>{1} << "胆囊";
    }
    void bodyPartsJoin() {
        QFETCH(QString, typed);
        QFETCH(QList<int>, choices);
        QFETCH(QString, result);
        TestEnv env;
        env.sql("insert into bodypart (partname) values ('肝脏'); insert into bodypart (partname) values ('胆囊');");
        SignInForTest();
        Editor e;
        e.w.ButtnNew_Click();
        ComboBox* part = e.combo("Combopart");
        // The text is typed and not set by code, so it takes the path of a user's change.
        if (!typed.isEmpty()) TypeText(part->lineEdit(), typed);
        for (int i : choices) part->SetListIndex(i);
        QCOMPARE(part->Text(), result);
        // The copy has to equal the shown text after the last choice, otherwise the next one would
        // join onto something outdated.
        QCOMPARE(part->Tag, result);
    }

    void bodyPartsByKeyboardAndStartingOver() {
        TestEnv env;
        env.sql("insert into bodypart (partname) values ('肝脏'); insert into bodypart (partname) values ('胆囊');");
        SignInForTest();
        Editor e;
        e.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e.w));
        e.w.ButtnNew_Click();
        SetOpening(e.w, &editor::EditorOpening::ViewSytle, 0);
        e.w.ShowPage();
        ComboBox* part = e.combo("Combopart");
        part->setFocus();
        // Each press of the arrow key is a choice of its own. The first reaches entry 0 and the
        // second entry 1, and both names are kept.
        QTest::keyClick(part, Qt::Key_Down);  // 肝脏
        QTest::keyClick(part, Qt::Key_Down);  // 胆囊
        QCOMPARE(part->Text(), QString("肝脏,胆囊"));
        // Emptying the text starts over; typing a part's exact name and Enter is typing.
        part->lineEdit()->selectAll();
        QTest::keyClick(part->lineEdit(), Qt::Key_Delete);
        TypeText(part->lineEdit(), "胆囊");
        // The typed name equals a list entry. If Enter took that for a choice, the text would
        // become "胆囊,胆囊".
        QTest::keyClick(part, Qt::Key_Return);
        QCOMPARE(part->Text(), QString("胆囊"));
        // Enter after a choice moves on and adds nothing.
        part->setFocus();
        // 肝脏 is the entry above 胆囊 in the list, so Up chooses it and joins it to the typed text.
        QTest::keyClick(part, Qt::Key_Up);  // 胆囊,肝脏
        QCOMPARE(part->Text(), QString("胆囊,肝脏"));
        QTest::keyClick(part, Qt::Key_Return);
        QCOMPARE(part->Text(), QString("胆囊,肝脏"));
        QCOMPARE(part->Tag, QString("胆囊,肝脏"));
        part->setFocus();
        part->lineEdit()->selectAll();
        QTest::keyClick(part->lineEdit(), Qt::Key_Delete);
        // After the text was emptied the arrow starts again at the first entry, and nothing of the
        // earlier parts comes back.
        QTest::keyClick(part, Qt::Key_Down);  // 肝脏, the text of one entry
        QCOMPARE(part->Text(), QString("肝脏"));
        QTest::keyClick(part, Qt::Key_Return);
        QCOMPARE(part->Text(), QString("肝脏"));
        // Enter moved on to the next field, so the text stayed single because the key adds nothing
        // and not because it was lost.
        QCOMPARE(e.w.focusWidget()->objectName(), QString("Text14"));
        // Text set by code becomes the copy (a loaded report, 清空数据).
        part->SetText("甲状腺");
        part->SetListIndex(0);
        QCOMPARE(part->Text(), QString("甲状腺,肝脏"));
        e.click("ButtnClear");
        // Clearing the report has to empty the copy as well, or this choice would give
        // "甲状腺,肝脏,胆囊".
        part->SetListIndex(1);
        QCOMPARE(part->Text(), QString("胆囊"));
        env.answers.push_back(MsgAnswer::No);
        e.w.close();
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the output of moc
// has to be included here, after the class, for the program to link.
QTEST_MAIN(TestEditorCommands)
#include "test_editor_commands.moc"
