// Loading a stored report into the report editor: fields, work files and
// picture slots, field states, buttons and members, by mode.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include "core/data/recordset.h"
#include "editor/datarecord.h"
#include "editor/editorfields.h"
#include "editor/loadreport.h"
#include "platform/picturebox.h"
#include "tests/support/editorsupport.h"
#include "tests/support/reportfixture.h"
#include "tests/support/sessiontest.h"
#include "tests/support/testenv.h"

using editor::DataRecord;
using editor::EditorLoadMode;

namespace {

// A file that cannot be opened reads as empty bytes, so a comparison with a picture's bytes fails
// cleanly. A missing file and an empty one look alike here, which is why the tests check absence
// with QFileInfo::exists instead.
QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Qt reports a widget as enabled only when its parents are enabled too, so a button inside a
// disabled container counts as disabled. The window need not be shown for this.
bool Enabled(const DataRecord& w, const char* name) { return EditorChild<>(w, name)->isEnabled(); }

// Walks the field table and keeps its order, so the result can be compared directly with
// AllFieldsBut12, which walks the same table. An empty list means that every field is read-only.
QStringList EnabledFields(const DataRecord& w) {
    QStringList l;
    for (const auto& f : editor::kEditorFields)
        if (w.Field(QString::fromLatin1(f.boxName))->isEnabled()) l << QString::fromLatin1(f.boxName);
    return l;
}

// The expected list comes from the field table itself, so a field added there is expected to open
// for editing without a change here. Text12, the report physician, is the one left out.
QStringList AllFieldsBut12() {
    QStringList l;
    for (const auto& f : editor::kEditorFields)
        if (QByteArray(f.boxName) != "Text12") l << QString::fromLatin1(f.boxName);
    return l;
}

// A picture slot that shows something other than its back colour.
bool SlotShowsPicture(const DataRecord& w, int slot) {
    // One pixel in the middle of the surface decides. A picture whose centre has the slot's back
    // colour would count as no picture, so test pictures need a colour that stands out.
    platform::PictureBox* box = w.Picload(slot);
    const QImage& s = box->Surface();
    return s.pixelColor(s.width() / 2, s.height() / 2) != platform::WinColor(box->BackColor());
}

// The editor open on a stored report for editing, as the main window leaves it.
void OpenForModify(DataRecord& w, qlonglong key) {
    // Load comes first, so that the window is set up before the report is filled in. QVERIFY
    // returns from the function it stands in: when the report is not found, this helper ends
    // before the fill, but the calling test runs on.
    w.Load();
    const std::optional<core::ReportRow> report = editor::ReadStoredReport(QString::number(key));
    QVERIFY(report);
    editor::FillEditorFromReport(w, *report, EditorLoadMode::Modify, true, false);
}

}  // namespace

// Each test stores reports in the test database, loads one through the editor's functions and then
// compares four things: the field texts, the work files in the img folder, the slot tags that name
// those files, and the save state in Opening(). View, Modify and CopyAsNew differ in which fields
// and buttons they open and in whether a save updates the stored row or inserts a new one. The
// failure tests check that a refused load leaves the open report as it was.
class TestLoadReport : public SessionTest {
    Q_OBJECT

private slots:
    void feeText_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("12.5") << QVariant(12.5) << "12.50";
        QTest::newRow("0") << QVariant(0.0) << "0.00";
        QTest::newRow("whole") << QVariant(30) << "30.00";
        // 1.005 has no exact binary form and is stored slightly below that value, so two decimals
        // give 1.00 and not 1.01. Taking the expected text from QString::number ties the test to
        // the same rounding.
        QTest::newRow("three decimals") << QVariant(1.005) << QString::number(1.005, 'f', 2);
        // Null and empty text both show as an empty field, unlike a fee of 0, which shows as 0.00.
        // Text that reads as a number gets two decimals; other text is shown unchanged.
        QTest::newRow("null") << QVariant() << "";
        QTest::newRow("empty text") << QVariant(QString("")) << "";
        QTest::newRow("numeric text") << QVariant(QString("7.1")) << "7.10";
        QTest::newRow("not a number") << QVariant(QString("abc")) << "abc";
    }
    void feeText() {
        QFETCH(QVariant, value);
        QFETCH(QString, shown);
        QCOMPARE(editor::FeeText(value), shown);
    }

    void viewShowsTheStoredReportReadOnly() {
        const qlonglong key = InsertReport({
            {"obligate5", "E42"}, {"brname", "O'Brien"}, {"sex", "女"}, {"age", 35}, {"ageunit", "岁"},
            {"bedid", QVariant()}, {"sectionoffice", "不在目录的科室"}, {"utpatientid", "某医生"},
            {"inpatientid", "Z1"}, {"pgdate", "2024-03-05"}, {"obligate1", 2}, {"pgdr", "复核人"},
            {"rpdr", "报告人"}, {"times", 12.5}, {"part", "肝,胆"}, {"checktechnique", "阳性"},
            {"checkname", "诊断"}, {"checksymptom", "第一行\r\n第二行"}, {"checkconclusion", "结论"},
            {"obligate2", "床3"}, {"obligate3", "M9"}, {"obligate4", "阴"},
        });
        // The checks below run inside the callback. Without this flag the test would pass with
        // none of them made if no editor window came up.
        bool seen = false;
        // The handler has to be in place before OpenReportInEditor is called, because it inspects
        // and closes the window while that call is still running.
        OnModal("DataRecord", [&](QWidget* modal) {
            auto* w = qobject_cast<DataRecord*>(modal);
            QVERIFY(w);
            seen = true;
            // The cases that are not plain copies: a Null bedid gives an empty Text5, the fee 12.5
            // becomes 12.50, a department missing from the catalogue is still shown as stored, and
            // the line break in the symptoms survives.
            const QList<QPair<const char*, QString>> want = {
                {"Text1", "E42"}, {"Text2", "O'Brien"}, {"Text3", "女"}, {"Text4", "35"}, {"ComboAge", "岁"},
                {"Text5", ""}, {"Text6", "不在目录的科室"}, {"Text7", "某医生"}, {"Text8", "Z1"},
                {"Text9", "2024-03-05"}, {"Text10", "2"}, {"Text11", "复核人"}, {"Text12", "报告人"},
                {"Text13", "12.50"}, {"Combopart", "肝,胆"}, {"Combojs", "阳性"}, {"Text14", "诊断"},
                {"Text15", "第一行\r\n第二行"}, {"Text16", "结论"}, {"Text17", "床3"}, {"Text18", "M9"},
                {"Text19", "阴"},
            };
            for (const auto& [control, text] : want) QCOMPARE(w->FieldText(control), text);
            QCOMPARE(EnabledFields(*w), QStringList());
            QCOMPARE(w->Opening().ViewSytle, 0);
            QCOMPARE(w->Opening().Savebj, QString("update"));
            QCOMPARE(w->Opening().UpdateId, QString::number(key));
            QVERIFY(w->Opening().UpdateTable);
            for (const char* b : {"ButtnNew", "ButtnEnable", "ButtnDel", "ButtnPrint"}) QVERIFY(Enabled(*w, b));
            for (const char* b : {"ButtnSave", "Buttnmbzr", "ButtnClear", "ButtnSwmb"}) QVERIFY(!Enabled(*w, b));
            w->close();
        });
        QVERIFY(editor::OpenReportInEditor(QString::number(key), EditorLoadMode::View, true, nullptr));
        QVERIFY(seen);
        QVERIFY(env.messages.isEmpty());
    }

    // The numbers are the qx rights the user holds. Right 2 opens New, Enable and Del together,
    // right 1 opens Print, and neither affects the other's buttons.
    void viewButtonsFollowTheRights_data() {
        QTest::addColumn<QList<int>>("rights");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<bool>("print");
        QTest::newRow("all") << QList<int>{1, 2, 6} << true << true;
        QTest::newRow("without qx1") << QList<int>{2} << true << false;
        QTest::newRow("without qx2") << QList<int>{1} << false << true;
        QTest::newRow("none") << QList<int>{} << false << false;
    }
    void viewButtonsFollowTheRights() {
        QFETCH(QList<int>, rights);
        QFETCH(bool, edit);
        QFETCH(bool, print);
        // The sign-in may already have granted rights, so all are cleared before the row's own are
        // set. Rights are numbered from 1 and the array from 0: right 2 is qx[1].
        core::Mmain().UserRights.qx.fill(false);
        for (int r : rights) core::Mmain().UserRights.qx[r - 1] = true;
        const qlonglong key = InsertReport();
        DataRecord w;
        w.Load();
        // The editor is put into the editing state first. Otherwise the read-only check at the end
        // could pass merely because the fields had never been opened.
        w.ApplyState(editor::EditorState::New);
        // The last argument comes back as Opening().UpdateTable, false here. The tests that pass
        // true expect true there.
        QVERIFY(editor::LoadReportIntoEditor(w, QString::number(key), EditorLoadMode::View, false));
        for (const char* b : {"ButtnNew", "ButtnEnable", "ButtnDel"}) QCOMPARE(Enabled(w, b), edit);
        QCOMPARE(Enabled(w, "ButtnPrint"), print);
        QCOMPARE(Enabled(w, "ButtnSwmb"), false);
        // View on the open editor makes every field read-only.
        QCOMPARE(EnabledFields(w), QStringList());
        QVERIFY(!w.Opening().UpdateTable);
    }

    void modifyOpensTheFieldsButTheReportPhysician() {
        SignInForTest("管理员", {1, 2});  // without qx6
        // A stored fee of zero has to appear as 0.00; an empty field would make it look like a fee
        // that was never entered.
        const qlonglong key = InsertReport({{"times", 0.0}});
        DataRecord w;
        OpenForModify(w, key);
        QCOMPARE(EnabledFields(w), AllFieldsBut12());
        QCOMPARE(w.FieldText("Text13"), QString("0.00"));
        for (const char* b : {"ButtnNew", "ButtnEnable", "ButtnDel", "ButtnPrint", "ButtnSwmb"}) QVERIFY(!Enabled(w, b));
        for (const char* b : {"ButtnSave", "Buttnmbzr", "ButtnClear"}) QVERIFY(Enabled(w, b));
        QCOMPARE(w.Opening().Savebj, QString("update"));
        QCOMPARE(w.Opening().UpdateId, QString::number(key));
        QCOMPARE(w.Opening().ViewSytle, 0);
    }

    void picturesAreWrittenByteForByte() {
        // The two pictures differ in colour, and the second has its own size, so bytes that landed
        // in the wrong slot would be noticed.
        const QByteArray one = JpegBytes(Qt::red), two = JpegBytes(Qt::blue, 40, 30);
        // A work file left over from an earlier report.
        QDir().mkpath(env.path("img"));
        QFile stale(env.path("img/rpt4.jpg"));
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write(JpegBytes(Qt::green));
        stale.close();
        const qlonglong key = InsertReport({{"rptimage1", one}, {"rptimage2", two}});
        DataRecord w;
        OpenForModify(w, key);
        // The bytes are compared, not the image: JPEG loses detail, so a picture decoded and
        // encoded again on the way would no longer match what was stored.
        QCOMPARE(FileBytes(env.path("img/rpt1.jpg")), one);
        QCOMPARE(FileBytes(env.path("img/rpt2.jpg")), two);
        QVERIFY(!QFileInfo::exists(env.path("img/rpt3.jpg")));
        // The report has no fourth picture, so the leftover rpt4.jpg must be gone; a work file
        // that stayed would belong to another report.
        QVERIFY(!QFileInfo::exists(env.path("img/rpt4.jpg")));
        QCOMPARE(w.SlotTag(1), editor::ReportImageFile(1));
        QCOMPARE(w.SlotTag(2), editor::ReportImageFile(2));
        QCOMPARE(w.SlotTag(3), QString());
        QCOMPARE(w.SlotTag(4), QString());
        QVERIFY(SlotShowsPicture(w, 2));
        const QImage& s = w.Picload(2)->Surface();
        // The test asks for strong blue rather than exactly 255, since JPEG compression may shift
        // a colour a little.
        QVERIFY(s.pixelColor(s.width() / 2, s.height() / 2).blue() > 200);
        QVERIFY(!SlotShowsPicture(w, 3));
    }

    void onlyTheThirdPictureFillsSlotThree() {
        const QByteArray three = JpegBytes(Qt::yellow);
        const qlonglong key = InsertReport({{"rptimage3", three}});
        DataRecord w;
        OpenForModify(w, key);
        // Slots go by number and are not filled from the front: a report with just a third picture
        // leaves 1, 2 and 4 without a file or a tag.
        for (int j : {1, 2, 4}) {
            QVERIFY(!QFileInfo::exists(editor::ReportImageFile(j)));
            QCOMPARE(w.SlotTag(j), QString());
        }
        QCOMPARE(FileBytes(editor::ReportImageFile(3)), three);
        QCOMPARE(w.SlotTag(3), editor::ReportImageFile(3));
    }

    void aReportWithoutPicturesLeavesNoWorkFiles() {
        QDir(env.path("img")).removeRecursively();  // the folder is made again when missing
        // A stored picture of zero length counts as no picture: no empty work file is made and the
        // slot gets no tag.
        const qlonglong key = InsertReport({{"rptimage1", QByteArray()}});
        DataRecord w;
        OpenForModify(w, key);
        QVERIFY(QFileInfo(env.path("img")).isDir());
        for (int j = 1; j <= 4; ++j) {
            QVERIFY(!QFileInfo::exists(editor::ReportImageFile(j)));
            QCOMPARE(w.SlotTag(j), QString());
        }
    }

    void anUndrawablePictureKeepsItsBytes() {
        // The slot still names the work file, so that a save stores the bytes back.
        const QByteArray junk("not a jpeg at all");
        const qlonglong key = InsertReport({{"rptimage1", junk}});
        DataRecord w;
        OpenForModify(w, key);
        QCOMPARE(FileBytes(editor::ReportImageFile(1)), junk);
        QCOMPARE(w.SlotTag(1), editor::ReportImageFile(1));
    }

    void aDeletedKeyOpensNoEditor() {
        // The key is taken from a real row that is then deleted, so it is well formed but matches
        // nothing.
        const qlonglong key = InsertReport();
        env.sql("delete from reports");
        bool opened = false;
        // If an editor did open, this closes it, so that the test can go on and fail at the check
        // below.
        OnModal("DataRecord", [&](QWidget* w) { opened = true; w->close(); });
        QVERIFY(!editor::OpenReportInEditor(QString::number(key), EditorLoadMode::View, true, nullptr));
        // Pending events run first, so that a window opening late would still be noticed.
        QCoreApplication::processEvents();
        QVERIFY(!opened);
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].text, QString("没有符合条件的数据返回"));
        QCOMPARE(env.messages[0].title, QString("系统错误"));
        QCOMPARE(env.messages[0].icon, platform::MsgIcon::Error);
    }

    void copyAsNewMakesANewReport() {
        SignInForTest("当前用户", {1, 2, 6});
        const QByteArray one = JpegBytes(Qt::red), four = JpegBytes(Qt::cyan);
        const qlonglong open = InsertReport({{"obligate5", "OPEN"}});
        const qlonglong earlier = InsertReport({{"obligate5", "E1"}, {"brname", "李四"}, {"pgdate", "2020-01-02"},
                                                {"rpdr", "别人"}, {"times", 8}, {"rptimage1", one},
                                                {"rptimage4", four}});
        DataRecord w;
        OpenForModify(w, open);
        // The copy replaces the report already open for editing, so everything checked below must
        // come from the earlier report or be set anew, with nothing left of OPEN.
        QVERIFY(editor::LoadReportIntoEditor(w, QString::number(earlier), EditorLoadMode::CopyAsNew, true));
        QCOMPARE(w.FieldText("Text1"), QString("E1"));
        QCOMPARE(w.FieldText("Text2"), QString("李四"));
        // Date and physician are not copied: today's date replaces 2020-01-02 and the signed-in
        // user replaces the stored name. The fee is copied, 8 shown as 8.00.
        QCOMPARE(w.FieldText("Text9"), QDate::currentDate().toString("yyyy-MM-dd"));
        QCOMPARE(w.FieldText("Text12"), QString("当前用户"));
        QCOMPARE(w.FieldText("Text13"), QString("8.00"));
        // These two belong together: with insert and no UpdateId, the editor is tied neither to
        // the report that was open nor to the one copied from.
        QCOMPARE(w.Opening().Savebj, QString("insert"));
        QCOMPARE(w.Opening().UpdateId, QString(""));
        QVERIFY(w.Opening().UpdateTable);
        QCOMPARE(w.Opening().ViewSytle, 0);
        QCOMPARE(EnabledFields(w), AllFieldsBut12());  // still editing: the New state
        for (const char* b : {"ButtnNew", "ButtnEnable", "ButtnDel", "ButtnPrint"}) QVERIFY(!Enabled(w, b));
        for (const char* b : {"ButtnSave", "Buttnmbzr", "ButtnClear", "ButtnSwmb"}) QVERIFY(Enabled(w, b));
        QCOMPARE(FileBytes(editor::ReportImageFile(1)), one);
        QCOMPARE(FileBytes(editor::ReportImageFile(4)), four);
        QCOMPARE(w.SlotTag(1), editor::ReportImageFile(1));
        QCOMPARE(w.SlotTag(4), editor::ReportImageFile(4));
        QCOMPARE(w.SlotTag(2), QString());
    }

    void aFailedLoadKeepsTheOpenReportAndItsPictures() {
        // Loading empties nothing before the read is known to succeed: a
        // later save of the open report then stores its pictures, not Null.
        const QByteArray one = JpegBytes(Qt::red), two = JpegBytes(Qt::blue);
        const qlonglong open = InsertReport({{"obligate5", "OPEN"}, {"rptimage1", one}, {"rptimage2", two}});
        DataRecord w;
        OpenForModify(w, open);
        // An edit not yet saved. It shows that a failed load does not fill the fields again from
        // the database either.
        w.SetFieldText("Text2", "改过的名字");
        QVERIFY(!editor::LoadReportIntoEditor(w, "999999", EditorLoadMode::CopyAsNew, true));
        QCOMPARE(env.lastMessage(), QString("没有符合条件的数据返回"));
        QCOMPARE(w.FieldText("Text1"), QString("OPEN"));
        QCOMPARE(w.FieldText("Text2"), QString("改过的名字"));
        QCOMPARE(w.Opening().Savebj, QString("update"));
        QCOMPARE(w.Opening().UpdateId, QString::number(open));
        QCOMPARE(w.SlotTag(1), editor::ReportImageFile(1));
        QCOMPARE(w.SlotTag(2), editor::ReportImageFile(2));
        QVERIFY(SlotShowsPicture(w, 1));
        QCOMPARE(FileBytes(editor::ReportImageFile(1)), one);
        QCOMPARE(FileBytes(editor::ReportImageFile(2)), two);
    }

    void picturesThatCannotBeWrittenKeepTheOpenReport() {
        // When the img folder refuses the new pictures, the open report keeps
        // its fields, its pictures and its work files.
        const QByteArray one = JpegBytes(Qt::red);
        const qlonglong open = InsertReport({{"obligate5", "OPEN"}, {"rptimage1", one}});
        const qlonglong other = InsertReport({{"obligate5", "OTHER"}, {"rptimage2", JpegBytes(Qt::blue)}});
        DataRecord w;
        OpenForModify(w, open);
        // A folder with this name prevents a file of the same name from being created, and so
        // makes the writing of picture 2 fail.
        QVERIFY(QDir().mkpath(editor::ReportImageFile(2) + ".part"));  // blocks the new picture 2
        QVERIFY(!editor::LoadReportIntoEditor(w, QString::number(other), EditorLoadMode::CopyAsNew, true));
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].title, QString("错误"));
        QCOMPARE(w.FieldText("Text1"), QString("OPEN"));
        QCOMPARE(w.Opening().UpdateId, QString::number(open));
        QCOMPARE(w.SlotTag(1), editor::ReportImageFile(1));
        // The other report has no picture 1, so a load that went through would have removed this
        // file. It must stay because picture 2 could not be written.
        QCOMPARE(FileBytes(editor::ReportImageFile(1)), one);
        QVERIFY(!QFileInfo::exists(editor::ReportImageFile(2)));
    }

    void clearReportImageFiles() {
        QDir(env.path("img")).removeRecursively();
        // With the folder missing there is nothing to delete; the call still succeeds and creates
        // it.
        QVERIFY(editor::ClearReportImageFiles());
        QVERIFY(QFileInfo(env.path("img")).isDir());
        for (int j = 1; j <= 4; ++j) {
            // Each file is closed when f goes out of scope at the end of the turn. That matters
            // before the clearing below, as Windows does not normally delete a file that is still
            // open.
            QFile f(editor::ReportImageFile(j));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
        }
        QFile other(env.path("img/image1.jpg"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();
        QVERIFY(editor::ClearReportImageFiles());
        for (int j = 1; j <= 4; ++j) QVERIFY(!QFileInfo::exists(editor::ReportImageFile(j)));
        QVERIFY(QFileInfo::exists(env.path("img/image1.jpg")));  // only the four work files go
        QCOMPARE(editor::ReportImageFile(2), env.path("img/rpt2.jpg"));
    }
};

QTEST_MAIN(TestLoadReport)
#include "test_loadreport.moc"
