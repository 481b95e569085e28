// ButtonConvert inside the report editor: the selected pre-store slots in
// slot order, the fields it reads and focuses, the frames and buttons after
// a run, and the study state that 新建报告 ends.
#include <QDir>
#include <QLineEdit>
#include <QtTest>

#include "core/data/inifile.h"
#include "editor/datarecord.h"
#include "imaging/pictureslots.h"
#include "platform/combobox.h"
#include "platform/programfolder.h"
#include "platform/qvbotton.h"
#include "tests/support/editorsupport.h"
#include "tests/support/dicomcheck.h"
#include "tests/support/sessiontest.h"
#include "tests/support/storescp.h"
#include "tests/support/testenv.h"

using editor::DataRecord;
using editor::EditorState;

namespace {

// The conversion reads these settings when the button is clicked, so a test may still change them
// after setUp has opened the editor.
void setOutput(const QString& key, const QString& value) {
    core::WriteIniValue("output", key, value, platform::OptionsFile());
}

// Buttons that a completed run must leave disabled.
const char* const kPrestoreButtons[] = {"ButtonAddPic", "Bpicview1", "ButtonDelPic", "ButtonConvert"};

}  // namespace

// Drives a real report editor through its button and compares what the run leaves behind:
// messages, files, selection, focus and the editor's study state. setUp opens a fresh editor with
// valid fields for exam US009, and each test captures stills, selects slots and clicks. Message
// boxes are recorded in env.messages and answered from env.answers, so a click returns with the
// run finished.
class TestDicomEditor : public SessionTest {
    Q_OBJECT

    std::unique_ptr<DataRecord> w;
    // Parent of the output root; made anew for each test and deleted with its files in tearDown.
    std::unique_ptr<QTemporaryDir> out;

    // Text1 is typed with blanks around it, so finding files here also shows that the exam number
    // is trimmed.
    QString folder() const { return out->path() + "/dcm/US009"; }

    // Slot k holds a grabbed still (BMP and its thumbnail) of its own colour.
    void capture(int k) {
        QImage still(80, 60, QImage::Format_RGB888);
        // Slot 2, for example, gets (24, 40, 190).
        still.fill(QColor(k * 12, 40, 200 - k * 5));
        QVERIFY(still.save(imaging::PrestoreBmpFile(k), "BMP"));
        QVERIFY(w->Slots()->FillPrestoreSlot(k, imaging::PrestoreBmpFile(k)));
    }
    // Presses the slots in the order given, which need not be slot order.
    void select(std::initializer_list<int> ks) {
        for (int k : ks) w->Slots()->PrestoreSlotMouseDown(k, Qt::LeftButton);
    }
    void convert() { EditorChild<platform::Qvbotton>(*w, "ButtonConvert")->click(); }
    QStringList texts() const {
        QStringList t;
        for (const auto& m : env.messages) t << m.text;
        return t;
    }

protected:
    void setUp() override {
        out = std::make_unique<QTemporaryDir>();
        // The first run counts up from here, to study 42 and series 201.
        env.sql("update DCMConvertCS set CSid = 41 where CSname = 'studyid'");
        env.sql("update DCMConvertCS set CSid = 200 where CSname = 'seriesid'");
        setOutput("dcmDir", out->path() + "/dcm");
        setOutput("svrIp", "127.0.0.1");
        setOutput("svrTitle", "SONVARA");
        // svrPort is left to the tests. It has to be a number even when nothing is sent, which is
        // why tests without a receiver still set it.
        setOutput("autoSend", "0");
        w = ShowNewReportEditor();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // QImage::save makes no missing folders, and capture() depends on it.
        QDir().mkpath(env.path("img"));
        w->SetFieldText("Text1", " US009 ");
        w->SetFieldText("Text2", QStringLiteral("王五"));
        w->SetFieldText("Text3", QStringLiteral("女"));
        w->SetFieldText("Text4", "8");
        w->SetFieldText("ComboAge", QStringLiteral("月"));
    }
    void tearDown() override {
        // An answer left over from the test must not be taken for a question raised by close(), so
        // the queue is emptied before the No goes in.
        env.answers.clear();
        env.answers.push_back(platform::MsgAnswer::No);
        w->close();
        w.reset();
        // Every file the editor's runs wrote conforms.
        const QStringList errors = DicomValidationErrors(out->path());
        // Deleting the folder comes after the validation that reads it and before the check,
        // because a failing QVERIFY2 returns at once.
        out.reset();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    }

private slots:
    void convertsTheSelectedSlotsAndSends() {
        StoreScp scp;
        QVERIFY(scp.Start());
        setOutput("svrPort", QString::number(scp.Port()));
        setOutput("autoSend", "1");
        // Slot 9 is filled but never selected, so a third output file would mean that the
        // selection was ignored.
        for (int k : {2, 5, 9}) capture(k);
        select({5, 2});
        convert();
        QCOMPARE(texts(), (QStringList{"请确认是否将选中的图像转换为相应的DICOM数字图像？", "转换完成并发送成功！"}));
        QCOMPARE(QDir(folder()).entryList(QDir::Files, QDir::Name), (QStringList{"image1.dcm", "image2.dcm"}));
        QCOMPARE(scp.Received().size(), 2);
        // A slot leaves the selection once it is converted; compare the refused run in
        // checksFocusTheField, which keeps it.
        QCOMPARE(w->Slots()->SelectedPrestoreSlots(), QList<int>{});
        for (const char* name : kPrestoreButtons) QVERIFY2(!EditorChild(*w, name)->isEnabled(), name);
        // The slots keep their pictures.
        QCOMPARE(w->Slots()->PrestoreSlot(2), imaging::PrestoreSlotPath(2));
        QCOMPARE(w->LastStudyId, QString("42"));
        QCOMPARE(w->LastSeriesId, QString("201"));
        QCOMPARE(w->SeriesNumber, 1);
    }

    void newReportBeginsANewStudy() {
        setOutput("svrPort", "104");
        capture(1);
        select({1});
        convert();
        QCOMPARE(w->LastStudyId, QString("42"));
        // The next run in the same report asks to join.
        env.messages.clear();
        // The first Yes confirms the conversion, the second joins the earlier series.
        env.answers = {platform::MsgAnswer::Yes, platform::MsgAnswer::Yes};
        // The finished run emptied the selection, so the slot is pressed again.
        select({1});
        convert();
        QCOMPARE(texts().value(1), QStringLiteral("是否加入上次转换的图像序列？和上次转换如果是同一病人请选是，否则请选否"));
        // Joining keeps study 42 and only raises the series number from 1 to 2.
        QCOMPARE(w->LastStudyId, QString("42"));
        QCOMPARE(w->SeriesNumber, 2);
        // After 新建报告 nothing is asked.
        w->ButtnNew_Click();
        // The still in slot 1 is not captured again: it outlives the new report, unlike the study
        // state.
        w->SetFieldText("Text1", "US009");
        w->SetFieldText("Text2", QStringLiteral("王五"));
        w->SetFieldText("Text3", QStringLiteral("女"));
        w->SetFieldText("Text4", "8");
        env.messages.clear();
        select({1});
        convert();
        QCOMPARE(texts(), (QStringList{"请确认是否将选中的图像转换为相应的DICOM数字图像？", "转换完成！"}));
        QCOMPARE(w->LastStudyId, QString("43"));
        // Three runs took 201, 202 and 203, since the series counter moves on every run, joined or
        // not.
        QCOMPARE(w->LastSeriesId, QString("203"));
        QCOMPARE(w->SeriesNumber, 1);
        // The exam number is the same, so all three runs share one folder and number their files
        // on.
        QCOMPARE(QDir(folder()).entryList(QDir::Files).size(), 3);
    }

    void checksFocusTheField_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        // True where the refused text is to be selected for overtyping; an empty or blank value
        // only gets the focus.
        QTest::addColumn<bool>("selected");
        QTest::newRow("exam empty") << "Text1" << "" << false;
        QTest::newRow("exam outside the root") << "Text1" << "../x" << true;
        QTest::newRow("name") << "Text2" << " " << false;
        QTest::newRow("exam of 65 characters") << "Text1" << QString(65, QChar('7')) << true;
        // 21 characters of 3 bytes and 2 letters make 65 bytes, one over the limit, in only 23
        // characters.
        QTest::newRow("name of 65 bytes") << "Text2" << QString(21, QChar(0x738B)) + "ab" << true;
        QTest::newRow("sex") << "Text3" << "" << false;
        QTest::newRow("age not a number") << "Text4" << "8a" << true;
    }
    void checksFocusTheField() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(bool, selected);
        setOutput("svrPort", "104");
        capture(3);
        select({3});
        w->SetFieldText(field, value);
        convert();
        // The confirmation and one refusal: checking stops at the first bad field.
        QCOMPARE(env.messages.size(), 2);
        QWidget* box = w->Field(field);
        // A compound widget may hand its focus to an inner one, so the proxy is compared where
        // there is one.
        QCOMPARE(w->focusWidget(), box->focusProxy() ? box->focusProxy() : box);
        QLineEdit* edit = qobject_cast<QLineEdit*>(box);
        // The field may be a combo box, whose selected text lives in its inner line edit.
        if (!edit) {
            if (auto* combo = qobject_cast<platform::ComboBox*>(box)) edit = combo->lineEdit();
        }
        if (selected) {
            QVERIFY(edit);
            QCOMPARE(edit->selectedText(), value);
        }
        // A refused run leaves slot and button as they were, so the user can mend the field and
        // click again.
        QCOMPARE(w->Slots()->SelectedPrestoreSlots(), QList<int>{3});
        QVERIFY(EditorChild(*w, "ButtonConvert")->isEnabled());
        QVERIFY(!QFile::exists(out->path() + "/dcm"));
    }
};

QTEST_MAIN(TestDicomEditor)
#include "test_dicom_editor.moc"
