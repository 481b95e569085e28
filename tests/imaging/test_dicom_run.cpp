// The conversion run of ButtonConvert against DCMTK's storescp: the files it
// writes and sends, the counters and the study state, and every way it ends.
#include <QDate>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QThread>
#include <QtTest>

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>
#include <dcmtk/dcmdata/dcmetinf.h>
#include <dcmtk/dcmdata/dcuid.h>

#include "core/data/database.h"
#include "core/data/inifile.h"
#include "imaging/dicom/conversionrun.h"
#include "imaging/dicom/dicomfile.h"
#include "imaging/dicom/outputfolder.h"
#include "platform/programfolder.h"
#include "tests/support/dicomcheck.h"
#include "tests/support/sessiontest.h"
#include "tests/support/storescp.h"
#include "tests/support/testenv.h"

using imaging::ConversionEnd;

namespace {

// Asked at the start of a run, before any field is checked; declined() pins that order.
const QString kQuestion = QStringLiteral("请确认是否将选中的图像转换为相应的DICOM数字图像？");
// Asked second, and only when the state still holds the ids of an earlier run.
const QString kJoin = QStringLiteral("是否加入上次转换的图像序列？和上次转换如果是同一病人请选是，否则请选否");
const QString kSendFailed = QStringLiteral("图像发送失败，请检查网络和发送参数是否正确，操作取消");
const QString kBadRoot = QStringLiteral("存储目录不正确，请重新设置");

void setOutput(const QString& key, const QString& value) {
    core::WriteIniValue("output", key, value, platform::OptionsFile());
}

// Reads a counter as text, because counterHoldingText stores values such as "12a" that must come
// back unchanged.
QString counter(const QString& name) {
    const core::QueryResult r = core::QueryRecords("select cast(CSid as text) from DCMConvertCS where CSname = ?", {name});
    return r.ok() ? r.rs().Text(0) : QStringLiteral("<no row>");
}

// A file that cannot be opened gives an empty array, which dataSet() passes on as empty.
QByteArray bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The data set of a Part 10 file: what follows the preamble and the meta group.
QByteArray dataSet(const QByteArray& file) {
    // 144 is the 128-byte preamble, the 4 bytes "DICM" and the 12-byte group length element, whose
    // 4-byte value starts at 140. Anything shorter or without the mark yields an empty array.
    if (file.size() < 144 || file.mid(128, 4) != "DICM") return {};
    quint32 metaLength = 0;
    // The meta group is little endian in every Part 10 file, so a plain copy gives the number on a
    // little-endian machine.
    memcpy(&metaLength, file.constData() + 140, 4);
    // The length counts from the end of its own element: with a length of 190 the data set begins
    // at byte 334.
    return file.mid(144 + static_cast<int>(metaLength));
}

// The colour of slot k's test frame.
QColor slotColour(int k) { return QColor(10 * k, 255 - 10 * k, 7 * k); }

// Reads one attribute as text. Failures come back as marker strings instead of ending the test, so
// a QCOMPARE shows what went wrong, and "<absent>" can itself be the expected value.
QString attribute(const QString& file, const DcmTagKey& tag) {
    DcmFileFormat ff;
    if (ff.loadFile(QFile::encodeName(file).constData()).bad()) return QStringLiteral("<unreadable>");
    OFString value;
    if (ff.getDataset()->findAndGetOFStringArray(tag, value).bad()) return QStringLiteral("<absent>");
    // The files declare ISO_IR 192, which is UTF-8.
    return QString::fromUtf8(value.c_str());
}

// The transfer syntax stands in the meta group, not in the data set, so attribute() cannot fetch
// it.
QString transferSyntax(const QString& file) {
    DcmFileFormat ff;
    if (ff.loadFile(QFile::encodeName(file).constData()).bad()) return {};
    OFString value;
    ff.getMetaInfo()->findAndGetOFString(DCM_TransferSyntaxUID, value);
    return QString::fromLatin1(value.c_str());
}

// Output of a tool, stdout and stderr together.
QString tool(const QString& program, const QStringList& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    // Waits 30 seconds at most, so a hanging tool cannot hold up the test for good.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAll());
}

}  // namespace

// Calls imaging::RunConversion directly, without an editor. setUp writes 18 coloured frames, valid
// settings and valid fields; a test spoils or changes one of them, calls run(), and compares the
// returned ending, the messages, the counters, the files and what the host callbacks recorded. The
// study state lives in the fixture, so a second run() in one test sees what the first one left, as
// in an open report. tearDown validates whatever was written.
class TestDicomRun : public SessionTest {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> out;
    // Input of the next run. Tests change single members after setUp has filled in a valid
    // patient.
    imaging::ConversionFields fields;
    // Read and updated by each run; its two last ids decide whether the join question comes up.
    imaging::DicomStudyState state;
    QStringList focus;  // "Text4" or "Text4 selected"
    // Slot numbers in the order the run reported them finished.
    QList<int> done;
    // Set when the run asks for the buttons to be disabled, which a failed run must not do.
    bool disabled = false;

    // The folder written to dcmDir. setUp does not create it, so its absence proves that a run
    // stopped before writing.
    QString root() const { return out->path() + "/dcm"; }
    QString examFolder() const { return root() + "/US001"; }
    // n is the number of the file within the exam folder, not the slot it came from.
    QString file(int n) const { return examFolder() + QStringLiteral("/image%1.dcm").arg(n); }

    // Runs one conversion for the given slots, with callbacks that only record. They capture this
    // and fill focus, done and disabled, so call resetRecord() before a second run whose record is
    // compared.
    ConversionEnd run(const QList<int>& selected) {
        QList<imaging::ConversionSlot> slotList;
        // The path is passed on whether or not the file exists; converterFailsOnSecond relies on
        // that.
        for (int k : selected) slotList << imaging::ConversionSlot{k, env.path(QStringLiteral("img/image%1.bmp").arg(k))};
        imaging::ConversionHost host;
        host.focusField = [this](const QString& field, bool all) { focus << (all ? field + " selected" : field); };
        host.slotDone = [this](int k) { done << k; };
        host.disableButtons = [this] { disabled = true; };
        return imaging::RunConversion(fields, slotList, state, host);
    }

    QStringList texts() const {
        QStringList t;
        for (const auto& m : env.messages) t << m.text;
        return t;
    }
    // Clears only what a run recorded. The fields, the study state and the queued answers stay,
    // which lets the next run count as a second one in the same report.
    void resetRecord() {
        env.messages.clear();
        focus.clear();
        done.clear();
        disabled = false;
    }
    // Expects the counters as they stand in the table, that is the last ids given out, not the
    // next ones.
    void expectCounters(const char* study, const char* series) {
        QCOMPARE(counter("studyid"), QString(study));
        QCOMPARE(counter("seriesid"), QString(series));
    }

public:
    // No editor is opened and the fields are passed in directly, so the tests do without a
    // signed-in user.
    TestDicomRun() : SessionTest({.signIn = false}) {}

protected:
    void setUp() override {
        out = std::make_unique<QTemporaryDir>();
        // A first run that gets as far as counting takes study 42 and series 201; untouched
        // counters still read 41 and 200.
        env.sql("update DCMConvertCS set CSid = 41 where CSname = 'studyid'");
        env.sql("update DCMConvertCS set CSid = 200 where CSname = 'seriesid'");
        QDir().mkpath(env.path("img"));
        for (int k = 1; k <= 18; ++k) {
            QImage frame(64, 48, QImage::Format_RGB888);
            // Slot 3 is (30, 225, 21) and slot 18 is (180, 75, 126), so all frames differ and stay
            // within 0 to 255.
            frame.fill(slotColour(k));
            // One white pixel in the top left corner marks the orientation: in a flipped or
            // mirrored picture it would turn up elsewhere.
            frame.setPixelColor(0, 0, Qt::white);
            QVERIFY(frame.save(env.path(QStringLiteral("img/image%1.bmp").arg(k)), "BMP"));
        }
        setOutput("dcmDir", root());
        setOutput("svrIp", "127.0.0.1");
        setOutput("svrTitle", "SONVARA");
        // A port with nobody listening. Tests that start a receiver replace it with the receiver's
        // own port.
        setOutput("svrPort", QString::number(StoreScp::FreePort()));
        setOutput("autoSend", "0");
        // In order: exam number, name, sex, age, age unit and hospital name, the last left empty
        // on purpose so that the fallback is used.
        fields = {"US001", QStringLiteral("张三"), QStringLiteral("男"), "35", QStringLiteral("岁"), ""};
        state = {};
        resetRecord();
        // Small values, so that a send without an answer ends soon.
        imaging::SetSendTimeouts({5, 10, 10});
    }
    void tearDown() override {
        // Every file a run wrote conforms, whatever the test was about.
        const QStringList errors = DicomValidationErrors(out->path());
        // The folder goes after validation has read it and before QVERIFY2, which returns on
        // failure and would skip the clean-up.
        out.reset();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    }

private slots:
    // --- The whole road ---------------------------------------------------------

    void convertsAndSendsTwoSlots() {
        StoreScp scp;
        QVERIFY(scp.Start());
        setOutput("svrPort", QString::number(scp.Port()));
        setOutput("autoSend", "1");
        // Slots 3 and 12 become image1 and image2: files are numbered by their place in the
        // folder, not by slot.
        QCOMPARE(run({3, 12}), ConversionEnd::Completed);
        QCOMPARE(texts(), (QStringList{kQuestion, "转换完成并发送成功！"}));
        QCOMPARE(env.messages.last().title, QString("提示"));
        QCOMPARE(env.messages.last().icon, platform::MsgIcon::Information);
        QCOMPARE(done, (QList<int>{3, 12}));
        QVERIFY(disabled);
        QVERIFY(QFile::exists(file(1)));
        QVERIFY(QFile::exists(file(2)));
        QVERIFY(!QFile::exists(file(3)));

        // Received as written.
        const QStringList received = scp.Received();
        QCOMPARE(received.size(), 2);
        QCOMPARE(DicomValidationErrors(scp.Folder()), QStringList{});
        // Only the data sets are compared, since the receiver writes a meta group of its own. Sets
        // make the comparison independent of the receiver's file names and order.
        QSet<QByteArray> sent{dataSet(bytes(file(1))), dataSet(bytes(file(2)))};
        QSet<QByteArray> got;
        for (const QString& name : received) got << dataSet(bytes(scp.Folder() + "/" + name));
        // dataSet() returns an empty array for a broken file. Without this check, broken files on
        // both sides would compare as equal.
        QVERIFY(!sent.contains(QByteArray()));
        QCOMPARE(got, sent);

        for (int n : {1, 2}) {
            const QString report = tool("dciodvfy", {file(n)});
            // MultilineOption lets ^ match at the start of each line; without it only an error on
            // the very first line would be found.
            QVERIFY2(!report.contains(QRegularExpression("^Error", QRegularExpression::MultilineOption)),
                     qPrintable(report));
            QVERIFY2(tool("dcmdump", {file(n)}).contains(QStringLiteral("张三")), "patient name in dcmdump");
        }

        // What the files hold.
        const QString f1 = file(1), f2 = file(2);
        QCOMPARE(transferSyntax(f1), QString(UID_LittleEndianExplicitTransferSyntax));
        QCOMPARE(attribute(f1, DCM_SOPClassUID), QString(UID_SecondaryCaptureImageStorage));
        QCOMPARE(attribute(f1, DCM_SpecificCharacterSet), QString("ISO_IR 192"));
        QCOMPARE(attribute(f1, DCM_PatientName), QStringLiteral("张三"));
        QCOMPARE(attribute(f1, DCM_PatientID), QString("US001"));
        QCOMPARE(attribute(f1, DCM_PatientSex), QString("M"));
        // The age is required and checked as a number, yet it is not written to the file, although
        // the fields hold 35 with its unit.
        QCOMPARE(attribute(f1, DCM_PatientAge), QString("<absent>"));
        // The hospital name is empty in setUp, so the built-in institution name is used.
        QCOMPARE(attribute(f1, DCM_InstitutionName), QString("QI VARN HOSPITAL"));
        QCOMPARE(attribute(f1, DCM_Modality), QString("US"));
        // The study id is the counter after its step, 41 + 1.
        QCOMPARE(attribute(f1, DCM_StudyID), QString("42"));
        QCOMPARE(attribute(f1, DCM_SeriesNumber), QString("1"));
        QCOMPARE(attribute(f1, DCM_InstanceNumber), QString("1"));
        QCOMPARE(attribute(f2, DCM_InstanceNumber), QString("2"));
        QCOMPARE(attribute(f1, DCM_StudyDate), QDate::currentDate().toString("yyyyMMdd"));
        // The UID in the files is the one kept in the state, which is how a later joined run can
        // reuse it.
        QCOMPARE(attribute(f1, DCM_StudyInstanceUID), state.studyUid);
        QCOMPARE(attribute(f2, DCM_StudyInstanceUID), state.studyUid);
        // Both files belong to one run and so to one series, but each is an instance of its own.
        QCOMPARE(attribute(f1, DCM_SeriesInstanceUID), attribute(f2, DCM_SeriesInstanceUID));
        QVERIFY(attribute(f1, DCM_SOPInstanceUID) != attribute(f2, DCM_SOPInstanceUID));
        QCOMPARE(attribute(f1, DCM_Rows), QString("48"));
        QCOMPARE(attribute(f1, DCM_Columns), QString("64"));
        QCOMPARE(attribute(f1, DCM_PhotometricInterpretation), QString("RGB"));

        // Slot 3 went first: its colour is in image1, slot 12's in image2.
        for (const auto& [n, k] : {std::pair{1, 3}, std::pair{2, 12}}) {
            // Declared inside the loop because the pixel pointer points into this object and is
            // valid only as long as it lives.
            DcmFileFormat ff;
            QVERIFY(ff.loadFile(QFile::encodeName(file(n)).constData()).good());
            const Uint8* pixels = nullptr;
            unsigned long count = 0;
            QVERIFY(ff.getDataset()->findAndGetUint8Array(DCM_PixelData, pixels, &count).good());
            // 64 × 48 pixels of 3 bytes are 9216 bytes; DICOM may pad a value, so more is
            // accepted.
            QVERIFY(count >= 64 * 48 * 3);
            // The white corner pixel must come first, which shows that the rows run from the top.
            QCOMPARE(QColor(pixels[0], pixels[1], pixels[2]), QColor(Qt::white));
            // Bytes 3 to 5 are the second pixel in RGB order: (30, 225, 21) for slot 3 and (120,
            // 135, 84) for slot 12. Swapped channels would fail here.
            QCOMPARE(QColor(pixels[3], pixels[4], pixels[5]), slotColour(k));
        }
    }

    void institutionAndSex_data() {
        QTest::addColumn<QString>("hospital");
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QString>("institution");
        QTest::addColumn<QString>("code");
        QTest::newRow("hospital named, 女") << QStringLiteral("第一医院") << QStringLiteral("女") << QStringLiteral("第一医院") << "F";
        // A name of blanks counts as no hospital, and a sex typed freely becomes O.
        QTest::newRow("no hospital, typed sex") << "  " << QStringLiteral("未知") << "QI VARN HOSPITAL" << "O";
    }
    void institutionAndSex() {
        QFETCH(QString, hospital);
        QFETCH(QString, sex);
        QFETCH(QString, institution);
        QFETCH(QString, code);
        fields.hospitalName = hospital;
        fields.Text3 = sex;
        QCOMPARE(run({1}), ConversionEnd::Completed);
        QCOMPARE(attribute(file(1), DCM_InstitutionName), institution);
        QCOMPARE(attribute(file(1), DCM_PatientSex), code);
    }

    // --- Counters and studies -----------------------------------------------------

    void secondRun_data() {
        QTest::addColumn<bool>("join");
        QTest::addColumn<QString>("otherName");  // "" for the same patient
        QTest::addColumn<QString>("studyId");
        QTest::addColumn<QString>("seriesNumber");
        // Whether the second file must carry the study UID of the first.
        QTest::addColumn<bool>("sameUid");
        QTest::newRow("joined") << true << "" << "42" << "2" << true;
        // The first run took study 42, so a refused join takes 43 and starts the series numbers at
        // 1 again.
        QTest::newRow("new study") << false << "" << "43" << "1" << false;
        // Joined for another patient: the ids as answered, a study UID of its own.
        QTest::newRow("joined, another patient") << true << QStringLiteral("李四") << "42" << "2" << false;
    }
    // Runs twice in one report and compares the second file with the first. The first half also
    // pins the state of a fresh report: no join question, ids 42 and 201, series number 1.
    void secondRun() {
        QFETCH(bool, join);
        QFETCH(QString, otherName);
        QFETCH(QString, studyId);
        QFETCH(QString, seriesNumber);
        QFETCH(bool, sameUid);
        QCOMPARE(run({1}), ConversionEnd::Completed);
        QCOMPARE(texts(), (QStringList{kQuestion, "转换完成！"}));  // no join question
        QCOMPARE(state.LastStudyId, QString("42"));
        QCOMPARE(state.LastSeriesId, QString("201"));
        QCOMPARE(state.SeriesNumber, 1);
        expectCounters("42", "201");
        // Taken from the first file rather than from the state, which the second run may change.
        const QString firstUid = attribute(file(1), DCM_StudyInstanceUID);

        resetRecord();
        if (!otherName.isEmpty()) fields.Text2 = otherName;
        // The answers are used in the order of the questions: confirm first, then join or not.
        env.answers = {platform::MsgAnswer::Yes, join ? platform::MsgAnswer::Yes : platform::MsgAnswer::No};
        QCOMPARE(run({2}), ConversionEnd::Completed);
        QCOMPARE(texts(), (QStringList{kQuestion, kJoin, "转换完成！"}));
        QCOMPARE(env.messages[1].buttons, platform::MsgButtons::YesNo);
        QCOMPARE(env.messages[1].title, QString("提示"));
        // The series counter reaches 202 in every row, as each run is a new series. The study
        // counter moves only when the join is refused, so it equals the study id in the file.
        expectCounters(qPrintable(studyId), "202");
        QCOMPARE(attribute(file(2), DCM_StudyID), studyId);
        QCOMPARE(attribute(file(2), DCM_SeriesNumber), seriesNumber);
        // The instance number follows the file number and does not start again at 1 with the new
        // series.
        QCOMPARE(attribute(file(2), DCM_InstanceNumber), QString("2"));
        QCOMPARE(attribute(file(2), DCM_StudyInstanceUID) == firstUid, sameUid);
        QVERIFY(attribute(file(2), DCM_SeriesInstanceUID) != attribute(file(1), DCM_SeriesInstanceUID));
    }

    void newReportAsksNothing() {
        QCOMPARE(run({1}), ConversionEnd::Completed);
        // Copied before the next run replaces it in the state.
        const QString firstUid = state.studyUid;
        // 新建报告 empties the two ids; SeriesNumber stays.
        state.LastStudyId.clear();
        state.LastSeriesId.clear();
        resetRecord();
        QCOMPARE(run({1}), ConversionEnd::Completed);
        QCOMPARE(texts(), (QStringList{kQuestion, "转换完成！"}));
        expectCounters("43", "202");
        // The series number left in the state is not carried on when the ids are empty; it is set
        // to 1 again.
        QCOMPARE(state.SeriesNumber, 1);
        // The patient and the exam number are unchanged, so the new UID comes from the emptied ids
        // alone.
        QVERIFY(attribute(file(2), DCM_StudyInstanceUID) != firstUid);
    }

    void countersPast32Bits_data() {
        QTest::addColumn<QString>("counterName");
        QTest::addColumn<QString>("study");
        QTest::addColumn<QString>("series");
        QTest::addColumn<QString>("lastSeriesId");
        // 2147483647 is the largest signed 32-bit number, so the next step overflows. Here the
        // study counter still reads 41, because the series is counted first.
        QTest::newRow("series") << "seriesid" << "41" << "2147483647" << "";
        // The series id is used up before the study counter overflows.
        QTest::newRow("study") << "studyid" << "2147483647" << "201" << "201";
    }
    void countersPast32Bits() {
        QFETCH(QString, counterName);
        QFETCH(QString, study);
        QFETCH(QString, series);
        QFETCH(QString, lastSeriesId);
        // Puts only the named counter at its limit; the other keeps its value from setUp.
        env.sql("update DCMConvertCS set CSid = 2147483647 where CSname = '" + counterName + "'");
        QCOMPARE(run({1}), ConversionEnd::Failed);
        QCOMPARE(texts(), (QStringList{kQuestion, "6:溢出"}));
        QCOMPARE(env.messages.last().title, QString("错误"));
        expectCounters(qPrintable(study), qPrintable(series));
        // After a study overflow the state already holds series 201, matching the counter that
        // moved.
        QCOMPARE(state.LastSeriesId, lastSeriesId);
        QCOMPARE(state.LastStudyId, QString());
        QVERIFY(!QFile::exists(examFolder()));
    }

    void counterRowMissing_data() {
        QTest::addColumn<QString>("missing");
        QTest::newRow("studyid") << "studyid";
        QTest::newRow("seriesid") << "seriesid";
    }
    void counterRowMissing() {
        QFETCH(QString, missing);
        env.sql("delete from DCMConvertCS where CSname = '" + missing + "'");
        QCOMPARE(run({1}), ConversionEnd::Failed);
        QCOMPARE(texts(), (QStringList{kQuestion, "参数表数据错误！"}));
        QCOMPARE(env.messages.last().icon, platform::MsgIcon::Error);
        // The row that does exist keeps its old value whichever one is missing, so both are looked
        // up before either is moved. An overflow differs: it can come after the series has been
        // counted.
        QCOMPARE(counter(missing == "studyid" ? "seriesid" : "studyid"), QString(missing == "studyid" ? "200" : "41"));
        QVERIFY(state.LastSeriesId.isEmpty());
    }

    // A counter edited by hand into text: named, and said to be no number.
    void counterHoldingText_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("studyid") << "studyid" << "abc" << "参数表数据错误：计数器studyid（检查序号）的值“abc”不是数字";
        QTest::newRow("seriesid") << "seriesid" << "12a" << "参数表数据错误：计数器seriesid（序列序号）的值“12a”不是数字";
        // A fraction is refused as well; a counter has to be a whole number.
        QTest::newRow("decimal") << "seriesid" << "1.5" << "参数表数据错误：计数器seriesid（序列序号）的值“1.5”不是数字";
    }
    void counterHoldingText() {
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(QString, message);
        // Bound as a parameter, so the value goes in as the text itself and needs no quoting.
        QVERIFY(core::ExecuteStatement("update DCMConvertCS set CSid = ? where CSname = ?", {value, name}).ok());
        QCOMPARE(run({1}), ConversionEnd::Failed);
        QCOMPARE(texts(), (QStringList{kQuestion, message}));
        QCOMPARE(env.messages.last().icon, platform::MsgIcon::Error);
        // The bad value is left in the table for the user to mend, not replaced.
        QCOMPARE(counter(name), value);
        QCOMPARE(counter(name == "studyid" ? "seriesid" : "studyid"), QString(name == "studyid" ? "200" : "41"));
        QVERIFY(state.LastSeriesId.isEmpty());
        QVERIFY(!QFile::exists(root()));
    }

    // --- Checks of the particulars -------------------------------------------------

    void fieldChecks_data() {
        QTest::addColumn<QString>("exam");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QString>("age");
        QTest::addColumn<QString>("message");
        // Recorded as run() notes it: the field name, followed by " selected" when its whole text
        // is to be selected.
        QTest::addColumn<QString>("focused");
        const QString examMissing = QStringLiteral("DICOM数字图像象需要提供相关基本信息，超声检查号不能为空");
        const QString examFolderName =
            QStringLiteral("超声检查号不能作为文件夹名称（不能含有“/”、“\\”、“..”或控制字符），请重新输入");
        // Blank counts as empty here, and the field gets the focus without a selection.
        QTest::newRow("exam blank") << "  " << "张三" << "男" << "35" << examMissing << "Text1";
        QTest::newRow("exam ../x") << "../x" << "张三" << "男" << "35" << examFolderName << "Text1 selected";
        QTest::newRow("exam a/b") << "a/b" << "张三" << "男" << "35" << examFolderName << "Text1 selected";
        // A backslash would split the DICOM patient id into two values.
        QTest::newRow("exam a\\b") << "a\\b" << "张三" << "男" << "35" << examFolderName << "Text1 selected";
        // The name is empty too, yet only the exam number is reported, so the exam is checked
        // first.
        QTest::newRow("exam ..") << ".." << "" << "男" << "35" << examFolderName << "Text1 selected";
        QTest::newRow("exam .") << "." << "张三" << "男" << "35" << examFolderName << "Text1 selected";
        QTest::newRow("exam with a tab") << "US\t1" << "张三" << "男" << "35" << examFolderName << "Text1 selected";
        const QString a65(65, QChar('A'));
        // The limit is counted in UTF-8 bytes, so 21 of these characters still fit in 64 and one
        // more does not.
        const QString han21 = QString(21, QChar(0x5F20));  // 21 × 张, 63 bytes
        QTest::newRow("exam of 65 characters") << a65 << "张三" << "男" << "35"
                                               << "超声检查号不能超过64个字节（一个汉字占3个字节），请重新输入"
                                               << "Text1 selected";
        // 22 × 3 = 66 bytes, refused although there are only 22 characters.
        QTest::newRow("exam of 22 Chinese characters")
            << han21 + QChar(0x5F20) << "张三" << "男" << "35"
            << "超声检查号不能超过64个字节（一个汉字占3个字节），请重新输入" << "Text1 selected";
        // 63 + 2 = 65 bytes, the smallest length that is refused.
        QTest::newRow("name of 65 bytes") << "US001" << han21 + "ab" << "男" << "35"
                                          << "姓名不能超过64个字节（一个汉字占3个字节），请重新输入" << "Text2 selected";
        QTest::newRow("name of 65 letters") << "US001" << a65 << "男" << "35"
                                            << "姓名不能超过64个字节（一个汉字占3个字节），请重新输入" << "Text2 selected";
        QTest::newRow("name with a tab") << "US001" << "张\t三" << "男" << "35"
                                         << "姓名不能含有控制字符（如制表符、换行符），请重新输入" << "Text2 selected";
        QTest::newRow("name with a line break") << "US001" << "张\r\n三" << "男" << "35"
                                                << "姓名不能含有控制字符（如制表符、换行符），请重新输入" << "Text2 selected";
        QTest::newRow("name with an escape") << "US001" << "张\x1b三" << "男" << "35"
                                             << "姓名不能含有控制字符（如制表符、换行符），请重新输入" << "Text2 selected";
        QTest::newRow("name with a backslash") << "US001" << "张\\三" << "男" << "35"
                                               << "姓名不能含有“\\”，请重新输入" << "Text2 selected";
        // Five "^" make six components, one more than a person name may have in a group.
        QTest::newRow("name of six components") << "US001" << "a^b^c^d^e^f" << "男" << "35"
                                                << "姓名最多含有两个“=”，每部分最多含有四个“^”，请重新输入"
                                                << "Text2 selected";
        // Three "=" make four groups where a person name has at most three.
        QTest::newRow("name of four groups") << "US001" << "a=b=c=d" << "男" << "35"
                                             << "姓名最多含有两个“=”，每部分最多含有四个“^”，请重新输入"
                                             << "Text2 selected";
        // Sex and age are empty as well; the message about the name shows that it is checked
        // before them.
        QTest::newRow("name blank") << "US001" << " " << "" << "" << "DICOM数字图像需要提供相关基本信息，姓名不能为空"
                                    << "Text2";
        QTest::newRow("sex empty") << "US001" << "张三" << "" << "35" << "DICOM数字图像需要提供相关基本信息，姓别不能为空"
                                   << "Text3";
        QTest::newRow("age empty") << "US001" << "张三" << "男" << "" << "DICOM数字图像需要提供相关基本信息，年龄不能为空"
                                   << "Text4";
        QTest::newRow("age not a number") << "US001" << "张三" << "男" << "35岁" << "年龄应该为数字，请重新输入"
                                          << "Text4 selected";
        // Blanks are not empty as typed, and no number.
        QTest::newRow("age blank") << "US001" << "张三" << " " << " " << "年龄应该为数字，请重新输入" << "Text4 selected";
    }
    // Each row must end at its first bad field with one error message and one focused field,
    // before anything is counted or created.
    void fieldChecks() {
        QFETCH(QString, exam);
        QFETCH(QString, name);
        QFETCH(QString, sex);
        QFETCH(QString, age);
        QFETCH(QString, message);
        QFETCH(QString, focused);
        fields.Text1 = exam;
        fields.Text2 = name;
        fields.Text3 = sex;
        fields.Text4 = age;
        QCOMPARE(run({1}), ConversionEnd::FieldRefused);
        QCOMPARE(texts(), (QStringList{kQuestion, message}));
        QCOMPARE(env.messages.last().title, QString("错误"));
        QCOMPARE(env.messages.last().icon, platform::MsgIcon::Error);
        // The list holds exactly one entry, so no second field was focused on the way.
        QCOMPARE(focus, QStringList{focused});
        expectCounters("41", "200");
        QVERIFY(!QFile::exists(root()));
        // "../x" below the root would lead here, beside the output folder instead of inside it.
        QVERIFY(!QFile::exists(out->path() + "/x"));
    }

    // The accepted side of the limits that fieldChecks and institutionRefused test from the other
    // side.
    void valuesAtTheirLimitsAreWritten_data() {
        QTest::addColumn<QString>("exam");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("hospital");
        const QString han21 = QString(21, QChar(0x5F20));
        QTest::newRow("exam of 64 characters") << QString(64, QChar('A')) << "张三" << "";
        // 63 + 1 = 64 bytes, the longest name that is accepted.
        QTest::newRow("name of 64 bytes") << "US001" << han21 + "a" << "";
        // One "=" gives two groups of two components each, and both must reach the file unchanged.
        QTest::newRow("name in groups") << "US001" << "Zhang^San=张^三" << "";
        QTest::newRow("hospital of 64 characters") << "US001" << "张三" << QString(64, QChar('H'));
    }
    void valuesAtTheirLimitsAreWritten() {
        QFETCH(QString, exam);
        QFETCH(QString, name);
        QFETCH(QString, hospital);
        fields.Text1 = exam;
        fields.Text2 = name;
        fields.hospitalName = hospital;
        QCOMPARE(run({1}), ConversionEnd::Completed);
        // file() is tied to US001, so the path is built from the row's own exam number.
        const QString written = root() + "/" + exam + "/image1.dcm";
        QCOMPARE(attribute(written, DCM_PatientID), exam);
        QCOMPARE(attribute(written, DCM_PatientName), name);
        QCOMPARE(DicomValidationErrors(root()), QStringList{});
    }

    // The hospital's name is ours, from the settings: refused with where to mend it.
    void institutionRefused_data() {
        QTest::addColumn<QString>("hospital");
        QTest::addColumn<QString>("message");
        QTest::newRow("65 characters") << QString(65, QChar('H'))
                                       << "医院名称不能超过64个字节（一个汉字占3个字节），请在系统设置中修改";
        QTest::newRow("backslash") << "第一\\医院" << "医院名称不能含有“\\”，请在系统设置中修改";
        QTest::newRow("tab") << "第一\t医院" << "医院名称不能含有控制字符（如制表符、换行符），请在系统设置中修改";
    }
    void institutionRefused() {
        QFETCH(QString, hospital);
        QFETCH(QString, message);
        fields.hospitalName = hospital;
        QCOMPARE(run({1}), ConversionEnd::FieldRefused);
        QCOMPARE(texts(), (QStringList{kQuestion, message}));
        QCOMPARE(env.messages.last().icon, platform::MsgIcon::Error);
        // The hospital name is not a field of the report, so there is nothing to focus.
        QVERIFY(focus.isEmpty());
        expectCounters("41", "200");
        QVERIFY(!QFile::exists(root()));
    }

    // A study id of the editor's state longer than SH: refused before counting.
    void studyIdRefused() {
        // A completed run first, so that the state holds ids and the changed study id is the one a
        // joined run would reuse.
        QCOMPARE(run({1}), ConversionEnd::Completed);
        resetRecord();
        // 17 characters, one over the limit. The messages show that it is refused before the join
        // question is put.
        state.LastStudyId = "12345678901234567";
        QCOMPARE(run({2}), ConversionEnd::Failed);
        QCOMPARE(texts(), (QStringList{kQuestion,
                                       "检查序号“12345678901234567”不能超过16个字符，请在“DICOM图像转换参数”中修改"}));
        // Still the values from the first run: the refused one took no numbers.
        expectCounters("42", "201");
        QVERIFY(!QFile::exists(file(2)));
    }

    // Sending, the receiver's title goes out as both AE titles: one that an
    // association cannot carry is refused before anything is counted.
    void senderTitleRefused_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        // Shared ending of the messages, which tells the user in which window to mend the title.
        const QString where = QStringLiteral("，请在“DICOM图像发送参数”中重新设置");
        QTest::newRow("Chinese") << "影像中心" << "服务器Title只能含有英文字母、数字、空格和英文符号" + where;
        // A to Q are 17 letters; 16 would fit.
        QTest::newRow("17 characters") << "ABCDEFGHIJKLMNOPQ" << "服务器Title不能超过16个字符" + where;
        QTest::newRow("empty") << "" << "服务器Title不能为空" + where;
        QTest::newRow("backslash") << "PA\\CS" << "服务器Title不能含有“\\”" + where;
    }
    void senderTitleRefused() {
        QFETCH(QString, title);
        QFETCH(QString, message);
        // Turned on because the title matters for sending; setUp leaves it off.
        setOutput("autoSend", "1");
        setOutput("svrTitle", title);
        QCOMPARE(run({1}), ConversionEnd::Failed);
        QCOMPARE(texts(), (QStringList{kQuestion, message}));
        expectCounters("41", "200");
        // The title is checked ahead of all writing, so no converted file is left behind unsent.
        QVERIFY(!QFile::exists(root()));
    }

    // One study, one study date and time, kept by a joined run a second
    // later; one series date and time a run; the file's own moment as its
    // content date and time. Read back with dcmdump.
    void oneStudyTimeAndOneSeriesTimeARun() {
        QList<int> fifteen;
        for (int k = 1; k <= 15; ++k) fifteen << k;
        // Over fifteen files the clock may pass a full second. A time taken per file instead of
        // per run could then show up as a second entry in the sets below.
        QCOMPARE(run(fifteen), ConversionEnd::Completed);
        QThread::msleep(1100);  // the clock moves on before the joined run
        resetRecord();
        // Yes to converting and yes to joining, so that files 16 and 17 belong to the same study.
        env.answers = {platform::MsgAnswer::Yes, platform::MsgAnswer::Yes};
        QCOMPARE(run({16, 17}), ConversionEnd::Completed);
        QCOMPARE(texts(), (QStringList{kQuestion, kJoin, "转换完成！"}));

        // Sets, so that files with equal moments collapse into one entry and the size tells how
        // many different ones there are.
        QSet<QString> studyMoments;
        QMap<QString, QSet<QString>> seriesMoments;  // series UID: its dates and times
        for (int n = 1; n <= 17; ++n) {
            // +P limits the dump to the named attribute; seven are asked for.
            const QString dump = tool("dcmdump", {"-q", "+P", "StudyDate", "+P", "StudyTime", "+P", "SeriesDate",
                                                  "+P", "SeriesTime", "+P", "ContentDate", "+P", "ContentTime", "+P",
                                                  "SeriesInstanceUID", file(n)});
            QMap<QString, QString> values;  // keyword: value
            // Takes the bracketed value and the keyword at the end of a dump line: "(0010,0040) CS
            // [M] # 2, 1 PatientSex" gives PatientSex with the value M.
            static const QRegularExpression line(QStringLiteral("^\\([0-9a-f,]+\\) \\w\\w \\[(.*)\\].* (\\w+)$"),
                                                 QRegularExpression::MultilineOption);
            for (auto m = line.globalMatch(dump); m.hasNext();) {
                const auto match = m.next();
                values[match.captured(2)] = match.captured(1);
            }
            // An attribute that is absent, or whose line does not match the pattern, leaves fewer
            // than seven entries.
            QCOMPARE(values.size(), 7);
            for (const QString& value : values) QVERIFY2(!value.isEmpty(), qPrintable(dump));
            studyMoments << values["StudyDate"] + values["StudyTime"];
            seriesMoments[values["SeriesInstanceUID"]] << values["SeriesDate"] + values["SeriesTime"];
        }
        // All 17 files share one study moment, although the second run came later.
        QCOMPARE(studyMoments.size(), 1);
        QCOMPARE(seriesMoments.size(), 2);
        // Within a series, too, each file must carry the same moment.
        for (const auto& moments : seriesMoments) QCOMPARE(moments.size(), 1);
        const QString first = *seriesMoments[attribute(file(1), DCM_SeriesInstanceUID)].begin();
        const QString second = *seriesMoments[attribute(file(16), DCM_SeriesInstanceUID)].begin();
        QCOMPARE(first, *studyMoments.begin());  // the study began with its first series
        // The pause of 1.1 seconds is longer than the one-second step of the times, so the joined
        // series has to differ.
        QVERIFY(second != first);
    }

    void declined() {
        env.answers = {platform::MsgAnswer::No};
        // An empty exam number would be refused if it were looked at. The run ends as Declined
        // instead, so the question comes before the checks.
        fields.Text1.clear();
        QCOMPARE(run({1}), ConversionEnd::Declined);
        QCOMPARE(texts(), QStringList{kQuestion});
        QCOMPARE(env.messages[0].buttons, platform::MsgButtons::YesNo);
        QCOMPARE(env.messages[0].title, QString("提示"));
        expectCounters("41", "200");
    }

    // --- Settings, folders and numbering ----------------------------------------------

    void settingsUnusable_data() {
        // One setting is spoiled per row, while the others stay as setUp wrote them. autoSend is 0
        // there, so the svrPort rows show that the port is read even when nothing is to be sent.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("svrPort missing") << "svrPort" << "" << "13:类型不匹配";
        QTest::newRow("autoSend missing") << "autoSend" << "" << "13:类型不匹配";
        QTest::newRow("svrPort text") << "svrPort" << "abc" << "13:类型不匹配";
        // 4294967296 is 2 to the power of 32: a proper number, so it is reported as an overflow
        // and not as a wrong type.
        QTest::newRow("svrPort past 32 bits") << "svrPort" << "4294967296" << "6:溢出";
        // autoSend is held to a signed 16-bit range, which ends at 32767.
        QTest::newRow("autoSend past 16 bits") << "autoSend" << "40000" << "6:溢出";
    }
    void settingsUnusable() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, message);
        setOutput(key, value);
        QCOMPARE(run({1}), ConversionEnd::Failed);
        QCOMPARE(texts(), (QStringList{kQuestion, message}));
        QCOMPARE(env.messages.last().title, QString("错误"));
        // The settings are read before the counters move, so a bad one uses up no ids.
        expectCounters("41", "200");
        QVERIFY(state.LastSeriesId.isEmpty());
        QVERIFY(!QFile::exists(root()));
        QVERIFY(done.isEmpty());
    }

    void badRoot_data() {
        // Roots refused as a folder to write to. Unlike the other settings, the root is judged
        // after counting.
        QTest::addColumn<QString>("dcmDir");
        QTest::newRow("empty") << "";
        QTest::newRow("one character") << "/";
        QTest::newRow("relative") << "dcm/out";
        // Missing folders are created below the root's first folder, but that first one must
        // already exist.
        QTest::newRow("first folder missing") << "/no-such-folder-sonvara/dcm";
    }
    void badRoot() {
        QFETCH(QString, dcmDir);
        setOutput("dcmDir", dcmDir);
        QCOMPARE(run({1}), ConversionEnd::Failed);
        QCOMPARE(texts(), (QStringList{kQuestion, kBadRoot}));
        // The counters have moved already, and the next run asks to join.
        expectCounters("42", "201");
        // The ids remain in the state although no file was written.
        QCOMPARE(state.LastStudyId, QString("42"));
        QCOMPARE(done, QList<int>{});
        // The refused path must not have been created on the way.
        QVERIFY(!QFile::exists("/no-such-folder-sonvara"));
    }

    void rootAndExamTrimmed() {
        // With the slash at the end and the blanks around the exam number, the files must still
        // land in the same folder as without them.
        setOutput("dcmDir", root() + "/");
        fields.Text1 = "  US001  ";
        fields.Text4 = "35";
        // Any age unit is accepted.
        fields.ComboAge = QStringLiteral("月");
        QCOMPARE(run({1}), ConversionEnd::Completed);
        QVERIFY(QFile::exists(file(1)));
        QCOMPARE(attribute(file(1), DCM_PatientID), QString("US001"));
    }

    void numberingSkipsExistingFiles() {
        QVERIFY(QDir().mkpath(examFolder()));
        // Files 1 and 3 are taken, so slots 4, 5 and 6 must go to files 2, 4 and 5: gaps are
        // filled and nothing is overwritten.
        for (int n : {1, 3}) {
            QFile f(file(n));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("kept");
        }
        QCOMPARE(run({4, 5, 6}), ConversionEnd::Completed);
        QCOMPARE(bytes(file(1)), QByteArray("kept"));
        QCOMPARE(bytes(file(3)), QByteArray("kept"));
        // The instance number is the number in the file name, not the place within the run.
        QCOMPARE(attribute(file(2), DCM_InstanceNumber), QString("2"));
        QCOMPARE(attribute(file(4), DCM_InstanceNumber), QString("4"));
        QCOMPARE(attribute(file(5), DCM_InstanceNumber), QString("5"));
        QVERIFY(!QFile::exists(file(6)));
        // Slots are reported by slot number, whatever file number each one received.
        QCOMPARE(done, (QList<int>{4, 5, 6}));
    }

    void converterFailsOnSecond() {
        // Without its bitmap the second of three slots cannot be converted.
        QFile::remove(env.path("img/image8.bmp"));
        QCOMPARE(run({7, 8, 9}), ConversionEnd::Failed);
        QCOMPARE(texts(), (QStringList{kQuestion, "第8号预存图像转换为DICOM文件失败，操作取消"}));
        QCOMPARE(env.messages.last().title, QString("错误"));
        // Slot 7 stays finished, slot 8 fails and slot 9 is not tried.
        QCOMPARE(done, QList<int>{7});
        QVERIFY(!disabled);
        QVERIFY(QFile::exists(file(1)));
        QVERIFY(!QFile::exists(file(2)));
        // The failed slot leaves no partial file behind.
        QCOMPARE(QDir(examFolder()).entryList(QDir::Files), QStringList{"image1.dcm"});
    }

    void fileInTheWayOfTheExamFolder() {
        QVERIFY(QDir().mkpath(root()));
        // An ordinary file takes the name the exam folder needs.
        QFile f(examFolder());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QCOMPARE(run({1}), ConversionEnd::Failed);
        QCOMPARE(env.messages.size(), 2);
        // Only the error number is compared; the rest of the message is left open.
        QVERIFY2(env.messages.last().text.startsWith("75:"), qPrintable(env.messages.last().text));
        // The file in the way is neither removed nor replaced.
        QVERIFY(QFileInfo(examFolder()).isFile());
        QVERIFY(done.isEmpty());
    }

    void createPathsMakesParents() {
        const QString deep = out->path() + "/a/b/c";
        QVERIFY(imaging::CreatePaths(deep, nullptr));
        QVERIFY(QFileInfo(deep).isDir());
        // A folder that already exists counts as success and raises no message.
        QVERIFY(imaging::CreatePaths(deep, nullptr));
        QVERIFY(env.messages.isEmpty());
        // A parent that cannot be made: its failure, then the folder's own.
        QFile blocker(out->path() + "/file");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // The first level below the output folder is an ordinary file, so neither x nor y can be
        // made.
        QVERIFY(!imaging::CreatePaths(out->path() + "/file/x/y", nullptr));
        // One failure does not end the attempt: the deeper levels are still tried, and each
        // reports its own error.
        QCOMPARE(env.messages.size(), 3);
        for (const auto& m : env.messages) QCOMPARE(m.title, QString("错误"));
    }

    // --- Sending ----------------------------------------------------------------------

    void sendFails_data() {
        QTest::addColumn<QStringList>("receiver");  // storescp options; empty: nobody listening
        QTest::newRow("receiver down") << QStringList{};
        QTest::newRow("receiver aborts") << QStringList{"--abort-after"};
    }
    void sendFails() {
        QFETCH(QStringList, receiver);
        StoreScp scp;
        // Without a receiver the port from setUp stays, where nobody listens.
        if (!receiver.isEmpty()) {
            QVERIFY(scp.Start(receiver));
            setOutput("svrPort", QString::number(scp.Port()));
        }
        setOutput("autoSend", "1");
        // Sending goes file by file: slot 2 is converted and its sending fails, so slot 5 is never
        // converted and image2 does not exist.
        QCOMPARE(run({2, 5}), ConversionEnd::Failed);
        QCOMPARE(texts(), (QStringList{kQuestion, kSendFailed}));
        QCOMPARE(env.messages.last().title, QString("错误"));
        QCOMPARE(env.messages.last().icon, platform::MsgIcon::Error);
        QVERIFY(done.isEmpty());  // slot 2 stays selected
        QVERIFY(!disabled);
        // The converted file stays on disk although it could not be sent.
        QVERIFY(QFile::exists(file(1)));
        QVERIFY(!QFile::exists(file(2)));
        // The next run converts the slot again under the next number.
        resetRecord();
        // It fails again for the same reason, but image2 now exists beside image1, since a number
        // already used is not taken again.
        QCOMPARE(run({2}), ConversionEnd::Failed);
        QVERIFY(QFile::exists(file(2)));
    }

    void autoSendOffOrOther_data() {
        QTest::addColumn<QString>("autoSend");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("0") << "0" << QStringList{kQuestion, "转换完成！"};
        // A value that is neither 0 nor 1 converts without sending and without a closing message.
        QTest::newRow("2") << "2" << QStringList{kQuestion};
    }
    void autoSendOffOrOther() {
        QFETCH(QString, autoSend);
        QFETCH(QStringList, messages);
        // The receiver is running and its port is set, so an empty list means that nothing was
        // sent, not that nothing could arrive.
        StoreScp scp;
        QVERIFY(scp.Start());
        setOutput("svrPort", QString::number(scp.Port()));
        setOutput("autoSend", autoSend);
        QCOMPARE(run({1, 2}), ConversionEnd::Completed);
        QCOMPARE(texts(), messages);
        // Buttons and slots end up the same in both rows; only the message differs.
        QVERIFY(disabled);
        QCOMPARE(done, (QList<int>{1, 2}));
        QVERIFY(QFile::exists(file(2)));
        QCOMPARE(scp.Received(), QStringList{});
    }
};

QTEST_MAIN(TestDicomRun)
#include "test_dicom_run.moc"
