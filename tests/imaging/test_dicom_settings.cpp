// The DICOM settings windows: their layout, what they load, their checks in
// order, what they store and when they stay open; the main window's entries.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "core/data/database.h"
#include "core/data/inifile.h"
#include "core/session.h"
#include "core/skin/skinpalette.h"
#include "imaging/dicom/dicomsettings.h"
#include "mainwindow/frmmain.h"
#include "platform/programfolder.h"
#include "platform/qvbotton.h"
#include "platform/twips.h"
#include "tests/support/reportfixture.h"
#include "tests/support/sessiontest.h"
#include "tests/support/testenv.h"

using imaging::FrmdcmConv;
using imaging::FrmdcmSend;
using platform::TwipsToPixels;

namespace {

QString output(const QString& key) {
    return core::ReadIniValue("output", key, "<none>", platform::OptionsFile());
}
// Writes straight to the settings file, bypassing the windows. Tests call it before the window
// loads, because the boxes are filled from the file at that point.
void setOutput(const QString& key, const QString& value) {
    core::WriteIniValue("output", key, value, platform::OptionsFile());
}
// The cast to text lets a test compare any stored value as a string, such as "-5". A query that is
// not ok gives "<no row>", which matches no expected counter and so fails the comparison.
QString counter(const QString& name) {
    const core::QueryResult r = core::QueryRecords("select cast(CSid as text) from DCMConvertCS where CSname = ?", {name});
    return r.ok() ? r.rs().Text(0) : QStringLiteral("<no row>");
}
// Looks a text box up by its object name. findChild gives null for an unknown name and the callers
// use the result at once, so the names here must match those the windows set.
QLineEdit* box(QWidget* w, const char* name) { return w->findChild<QLineEdit*>(name); }
// Saves the way a user would, through the button. The tests read the messages, the counters and
// the file straight after this call, so they rely on the save being finished when click returns.
void save(QWidget* w) { w->findChild<platform::Qvbotton*>("ButtnSave")->click(); }
// Each of the four numbers is converted by itself, so rounding applies to left, top, width and
// height separately and not to the right and bottom edges. Expected geometry has to be built this
// way to match to the pixel.
QRect twips(int l, int t, int w, int h) {
    return QRect(TwipsToPixels(l), TwipsToPixels(t), TwipsToPixels(w), TwipsToPixels(h));
}

}  // namespace

// Most tests follow one path: put known values in the file or the counter table, build a window
// and load it, change its boxes, click save, then compare the collected messages, the window's
// visibility and what was stored. A slot whose name ends in _data supplies the rows for the slot
// of the same name without the ending, which then runs once for each row.
class TestDicomSettings : public SessionTest {
    Q_OBJECT

    QTemporaryDir out;

    // Comparing the whole list checks number and order as well as wording, so a second, unexpected
    // message fails a test too. Tests look at env.messages[0] only after this comparison has shown
    // that there is an entry.
    QStringList texts() const {
        QStringList t;
        for (const auto& m : env.messages) t << m.text;
        return t;
    }

public:
    // No user is signed in, so the test of the main window fills in the user itself. The skin is
    // asked for because the layout test compares the window's background with a skin colour.
    TestDicomSettings() : SessionTest({.signIn = false, .skin = true}) {}

protected:
    // Gives the two counters different known values, so a window that swapped the two boxes would
    // be noticed. These are updates and not inserts: they rely on both rows being in the table
    // already.
    void setUp() override {
        env.sql("update DCMConvertCS set CSid = 41 where CSname = 'studyid'");
        env.sql("update DCMConvertCS set CSid = 200 where CSname = 'seriesid'");
    }
    // convFolderDialog installs a lambda that refers to its own local variables. Putting an empty
    // function back keeps a later test from calling it after those variables are gone.
    void tearDown() override {
        imaging::SetFolderDialogFunction({});
    }

private slots:
    // --- DICOM图像转换参数 -------------------------------------------------------

    void convLayoutAndLoad() {
        setOutput("dcmDir", out.path());
        FrmdcmConv w;
        w.Load();
        QCOMPARE(w.objectName(), QString("FrmdcmConv"));
        QCOMPARE(w.windowTitle(), QString("DICOM图像转换参数"));
        QCOMPARE(w.size(), QSize(TwipsToPixels(3870), TwipsToPixels(3000)));
        QCOMPARE(w.findChild<QWidget*>("Picdata")->geometry(), twips(120, 120, 3615, 2055));
        QCOMPARE(box(&w, "Text1")->geometry(), twips(2040, 240, 1455, 360));
        QCOMPARE(box(&w, "Text3")->geometry(), twips(120, 1560, 2985, 360));
        QCOMPARE(w.findChild<QWidget*>("ButtnDir")->geometry(), twips(3150, 1560, 360, 360));
        QCOMPARE(w.findChild<QWidget*>("ButtnSave")->geometry(), twips(2160, 2280, 1455, 525));
        // Pairs each label with its caption; the array below gives the box at the same index. The
        // buddy link checked in the loop is what ties a label to its box for keyboard shortcuts,
        // so the three lists must stay in the same order.
        const std::pair<const char*, const char*> labels[] = {
            {"Label1", "检查序号(StudyUId)："}, {"Label2", "序列序号(SeriesUId)："}, {"Label3", "转换文件存储目录："}};
        const char* boxes[] = {"Text1", "Text2", "Text3"};
        for (int i = 0; i < 3; ++i) {
            auto* label = w.findChild<QLabel*>(labels[i].first);
            QCOMPARE(label->text(), QString::fromUtf8(labels[i].second));
            QCOMPARE(label->buddy(), box(&w, boxes[i]));
        }
        QCOMPARE(box(&w, "Text1")->text(), QString("41"));
        QCOMPARE(box(&w, "Text2")->text(), QString("200"));
        QCOMPARE(box(&w, "Text3")->text(), out.path());
        QCOMPARE(w.palette().color(QPalette::Window), platform::WinColor(core::Skin().PanelBackColor));
        // Loading complete data must be silent; the next test shows the message that appears when
        // a row is absent.
        QVERIFY(env.messages.isEmpty());
    }

    // A missing row ends the loading where it is found. The study box is already filled with 41,
    // while the series box and the folder box stay empty although dcmDir is set, which fixes the
    // order as study, series, folder.
    void convLoadWithSeriesRowMissing() {
        env.sql("delete from DCMConvertCS where CSname = 'seriesid'");
        setOutput("dcmDir", out.path());
        FrmdcmConv w;
        w.Load();
        QCOMPARE(texts(), QStringList{"参数表数据错误！"});
        QCOMPARE(env.messages[0].title, QString("错误"));
        QCOMPARE(env.messages[0].icon, platform::MsgIcon::Error);
        QCOMPARE(box(&w, "Text1")->text(), QString("41"));
        QCOMPARE(box(&w, "Text2")->text(), QString());
        QCOMPARE(box(&w, "Text3")->text(), QString());
    }

    // Apart from the row meant to break two rules, each folder row has valid numbers and each
    // number row has a valid folder, so the message can come only from the rule under test.
    void convSaveChecks_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("study");
        QTest::addColumn<QString>("series");
        QTest::addColumn<QString>("message");
        const QString bad = QStringLiteral("存储目录不正确，请重新设置");
        const QString special = QStringLiteral("存储目录有特殊字符，请重新设置");
        QTest::newRow("empty folder") << "" << "1" << "2" << bad;
        QTest::newRow("one character") << "/" << "1" << "2" << bad;
        QTest::newRow("relative") << "dcm/out" << "1" << "2" << bad;
        // Only the first folder of the path has to exist. The number rows below use "/tmp/dcm"
        // without creating it and still get past the folder checks.
        QTest::newRow("first folder missing") << "/no-such-folder-sonvara/dcm" << "1" << "2" << bad;
        // The drive test comes before the character test.
        QTest::newRow("bad root with ?") << "x?" << "1" << "2" << bad;
        // From here to the angle brackets, the path begins with an existing first folder, so it
        // passes the root test and reaches the test for special characters.
        QTest::newRow("question mark") << "/tmp/a?b" << "1" << "2" << special;
        QTest::newRow("asterisk") << "/tmp/a*" << "1" << "2" << special;
        QTest::newRow("pipe") << "/tmp/a|b" << "1" << "2" << special;
        QTest::newRow("quote") << "/tmp/a\"b" << "1" << "2" << special;
        QTest::newRow("angle") << "/tmp/<a>" << "1" << "2" << special;
        // The settings file is GBK: it would hold "?" in the emoji's place.
        QTest::newRow("emoji") << QStringLiteral("/tmp/图像😀") << "1" << "2"
                               << "存储目录含有设置文件无法保存的字符，请重新设置";
        // Longer than the 143 bytes the settings file reads back.
        QTest::newRow("too long") << "/tmp/" + QString(139, QChar('a')) << "1" << "2" << bad;
        QTest::newRow("study not a number") << "/tmp/dcm" << "abc" << "2" << "检查序号必须为整数，请重新输入";
        QTest::newRow("study empty") << "/tmp/dcm" << "" << "2" << "检查序号必须为整数，请重新输入";
        // A fraction is refused and not rounded, unlike the port in the sending window, where
        // 104.7 is accepted.
        QTest::newRow("study decimal") << "/tmp/dcm" << "1.5" << "2" << "检查序号必须为整数，请重新输入";
        // 2147483648 is one more than 2147483647, the largest signed 32-bit integer. The study
        // number is valid here, so the message has to name the series.
        QTest::newRow("series past 32 bits") << "/tmp/dcm" << "1" << "2147483648" << "序列序号必须为整数，请重新输入";
    }
    void convSaveChecks() {
        QFETCH(QString, folder);
        QFETCH(QString, study);
        QFETCH(QString, series);
        QFETCH(QString, message);
        // A recognisable old value, so the check at the end can tell "left alone" from
        // "overwritten".
        setOutput("dcmDir", "/before");
        FrmdcmConv w;
        w.Load();
        // The window must be shown first; otherwise it would count as not visible whether or not
        // the save closed it.
        w.show();
        box(&w, "Text1")->setText(study);
        box(&w, "Text2")->setText(series);
        box(&w, "Text3")->setText(folder);
        save(&w);
        // Exactly one message: the first failed check ends the save, so a user is not shown
        // several errors in a row.
        QCOMPARE(texts(), QStringList{message});
        QCOMPARE(env.messages[0].title, QString("错误"));
        QVERIFY(w.isVisible());
        // A refused save leaves both stores as they were: the table keeps 41 and 200, and the file
        // keeps the old folder.
        QCOMPARE(counter("studyid"), QString("41"));
        QCOMPARE(counter("seriesid"), QString("200"));
        QCOMPARE(output("dcmDir"), QString("/before"));
    }

    void convSaveStores_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("stored");
        // Only the outer blanks go; the one inside the folder name stays. The folder has not been
        // created, and the save accepts it all the same.
        QTest::newRow("blanks trimmed") << "  " + out.path() + "/结果 目录  " << out.path() + "/结果 目录";
        // "/tmp/" is 5 bytes, so 5 + 138 = 143 is the longest path accepted. The "too long" row
        // above has 5 + 139 = 144 and is refused.
        QTest::newRow("143 bytes") << "/tmp/" + QString(138, QChar('a')) << "/tmp/" + QString(138, QChar('a'));
    }
    void convSaveStores() {
        QFETCH(QString, folder);
        QFETCH(QString, stored);
        FrmdcmConv w;
        w.Load();
        w.show();
        // Blanks around a number are ignored and zero is allowed; the next line shows that a
        // negative number is allowed too. The checks ask only for a whole number in range.
        box(&w, "Text1")->setText(" 0 ");
        box(&w, "Text2")->setText("-5");
        box(&w, "Text3")->setText(folder);
        save(&w);
        QVERIFY(env.messages.isEmpty());
        QVERIFY(!w.isVisible());
        // The dialog has to finish as accepted, which tells a completed save apart from a window
        // that was merely closed.
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(counter("studyid"), QString("0"));
        QCOMPARE(counter("seriesid"), QString("-5"));
        QCOMPARE(output("dcmDir"), stored);
    }

    // Counters and folder are saved whole or not at all: a settings file that
    // cannot be written leaves the counters as they were.
    void convSaveWithTheSettingsFileUnwritable() {
        setOutput("dcmDir", out.path());
        FrmdcmConv w;
        w.Load();
        w.show();
        box(&w, "Text1")->setText("7");
        box(&w, "Text2")->setText("8");
        box(&w, "Text3")->setText(out.path() + "/new");
        const QString file = platform::OptionsFile();
        // The file is moved aside and a folder is made under its name. A folder cannot be opened
        // for writing as a file, so the write fails without depending on file permissions or on
        // which user runs the test.
        QVERIFY(QFile::rename(file, file + ".kept"));
        QVERIFY(QDir().mkdir(file));
        save(&w);
        QCOMPARE(texts(), QStringList{"设置文件options.ini无法写入，设置未保存"});
        QCOMPARE(env.messages[0].title, QString("错误"));
        QCOMPARE(env.messages[0].icon, platform::MsgIcon::Error);
        QVERIFY(w.isVisible());
        // The boxes hold 7 and 8 at this point, so 41 and 200 show that the failed file write kept
        // the counters from changing as well.
        QCOMPARE(counter("studyid"), QString("41"));
        QCOMPARE(counter("seriesid"), QString("200"));
        // The folder must go before the file can come back, because QFile::rename does not replace
        // an existing entry. rmdir also succeeds only on an empty folder, so nothing may have been
        // left inside it.
        QVERIFY(QDir().rmdir(file));
        QVERIFY(QFile::rename(file + ".kept", file));
        QCOMPARE(output("dcmDir"), out.path());

        // Written again once the file can be: both are stored.
        env.messages.clear();
        // The same window is used again without reloading. It stayed open with the typed values,
        // so the user can retry without entering them a second time.
        save(&w);
        QVERIFY(env.messages.isEmpty());
        QCOMPARE(counter("studyid"), QString("7"));
        QCOMPARE(counter("seriesid"), QString("8"));
        QCOMPARE(output("dcmDir"), out.path() + "/new");
    }

    // A counter edited by hand into text: the window names it and still opens
    // the rest, the box empty for a number.
    void convLoadWithACounterHoldingText_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("study");
        QTest::addColumn<QString>("series");
        QTest::newRow("studyid") << "studyid" << "参数表数据错误：计数器studyid（检查序号）的值“abc”不是数字" << ""
                                 << "200";
        // Unlike a missing row, a bad value does not end the loading: the study box still gets 41
        // and the folder box is filled.
        QTest::newRow("seriesid") << "seriesid" << "参数表数据错误：计数器seriesid（序列序号）的值“abc”不是数字"
                                  << "41" << "";
    }
    void convLoadWithACounterHoldingText() {
        QFETCH(QString, name);
        QFETCH(QString, message);
        QFETCH(QString, study);
        QFETCH(QString, series);
        // The result is checked because a failed update would leave a valid number in place, and
        // the test would then be examining the wrong case.
        QVERIFY(core::ExecuteStatement("update DCMConvertCS set CSid = 'abc' where CSname = ?", {name}).ok());
        setOutput("dcmDir", out.path());
        FrmdcmConv w;
        w.Load();
        QCOMPARE(texts(), QStringList{message});
        QCOMPARE(env.messages[0].title, QString("错误"));
        QCOMPARE(box(&w, "Text1")->text(), study);
        QCOMPARE(box(&w, "Text2")->text(), series);
        QCOMPARE(box(&w, "Text3")->text(), out.path());
    }

    void convSaveWithRowMissingStaysOpen() {
        env.sql("delete from DCMConvertCS where CSname = 'seriesid'");
        FrmdcmConv w;
        w.Load();
        // Loading has already reported the missing row. Clearing that message means the list below
        // holds only what the save itself reports.
        env.messages.clear();
        w.show();
        // The load left this box empty, and an empty number is refused by an earlier check. The 7
        // and the valid folder let the save get as far as the missing row.
        box(&w, "Text2")->setText("7");
        box(&w, "Text3")->setText(out.path());
        save(&w);
        QCOMPARE(texts(), QStringList{"参数表数据错误！"});
        QVERIFY(w.isVisible());
        QCOMPARE(counter("studyid"), QString("41"));  // written again as it was
        QCOMPARE(output("dcmDir"), QString("<none>"));  // not written
    }

    void convFolderDialog() {
        QString askedTitle;
        QString answer = out.path() + "/chosen";
        QString askedOwner;
        // Stands in for the system's folder dialog and records how it was called. It captures by
        // reference, so changing answer between clicks changes what the next call returns.
        imaging::SetFolderDialogFunction([&](QWidget* owner, const QString& title) -> QString {
            askedTitle = title;
            // A null owner is recorded as an empty name, so a dialog opened without its parent
            // fails the comparison below and does not crash.
            askedOwner = owner ? owner->objectName() : QString();
            return answer;
        });
        FrmdcmConv w;
        w.Load();
        w.findChild<platform::Qvbotton*>("ButtnDir")->click();
        QCOMPARE(askedTitle, QString("请选择文件夹"));
        QCOMPARE(askedOwner, QString("FrmdcmConv"));
        QCOMPARE(box(&w, "Text3")->text(), out.path() + "/chosen");
        // An empty answer means the user cancelled. The box must then keep the folder from the
        // first click and not be cleared.
        answer.clear();  // cancelled
        w.findChild<platform::Qvbotton*>("ButtnDir")->click();
        QCOMPARE(box(&w, "Text3")->text(), out.path() + "/chosen");
    }

    // --- DICOM图像发送参数 -------------------------------------------------------

    void sendLayout() {
        FrmdcmSend w;
        w.LoadSendSettings();
        QCOMPARE(w.objectName(), QString("FrmdcmSend"));
        QCOMPARE(w.windowTitle(), QString("DICOM图像发送参数"));
        QCOMPARE(w.size(), QSize(TwipsToPixels(3840), TwipsToPixels(2970)));
        QCOMPARE(w.findChild<QWidget*>("Picdata")->geometry(), twips(120, 120, 3615, 2055));
        QCOMPARE(w.findChild<QCheckBox*>("Chksend")->text(), QString("图像转换后自动发送"));
        QCOMPARE(w.findChild<QCheckBox*>("Chksend")->geometry(), twips(120, 180, 2175, 255));
        QCOMPARE(box(&w, "TxtPort")->geometry(), twips(1320, 1560, 1935, 360));
        // Each label is listed with the box that must be its buddy. The captions below follow the
        // same order, since the loop uses one index for both lists.
        const std::pair<const char*, const char*> rows[] = {
            {"Label1", "TxtIp"}, {"Label2", "TxtTitle"}, {"Label3", "TxtPort"}};
        const QStringList captions{"服务器IP：", "服务器Title：", "服务器Port："};
        for (int i = 0; i < 3; ++i) {
            auto* label = w.findChild<QLabel*>(rows[i].first);
            QCOMPARE(label->text(), captions[i]);
            QCOMPARE(label->buddy(), box(&w, rows[i].second));
        }
    }

    void sendLoadsCheckState_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("state");
        // The file's numbers differ from Qt's own: the file has 1 for ticked and 2 for greyed,
        // while Qt::Checked is 2 and Qt::PartiallyChecked is 1. Casting a stored value directly to
        // Qt::CheckState would swap the two.
        QTest::newRow("0") << "0" << int(Qt::Unchecked);
        QTest::newRow("1") << "1" << int(Qt::Checked);
        QTest::newRow("2") << "2" << int(Qt::PartiallyChecked);
        // The fraction is cut off and not rounded: rounding 1.9 would give 2, the greyed state.
        QTest::newRow("1.9 is 1") << "1.9" << int(Qt::Checked);
        // A number outside 0 to 2 counts as unticked, as do text and an empty value, so a damaged
        // entry does not turn automatic sending on.
        QTest::newRow("3") << "3" << int(Qt::Unchecked);
        QTest::newRow("text") << "yes" << int(Qt::Unchecked);
        QTest::newRow("missing") << "" << int(Qt::Unchecked);
    }
    void sendLoadsCheckState() {
        QFETCH(QString, stored);
        QFETCH(int, state);
        setOutput("autoSend", stored);
        setOutput("svrIp", "10.0.0.5");
        setOutput("svrTitle", "PACS");
        setOutput("svrPort", "11112");
        FrmdcmSend w;
        w.LoadSendSettings();
        QCOMPARE(int(w.findChild<QCheckBox*>("Chksend")->checkState()), state);
        QCOMPARE(box(&w, "TxtIp")->text(), QString("10.0.0.5"));
        QCOMPARE(box(&w, "TxtTitle")->text(), QString("PACS"));
        QCOMPARE(box(&w, "TxtPort")->text(), QString("11112"));
    }

    void sendLoadsWithoutSection() {
        QFile f(platform::OptionsFile());
        // Truncate drops the whole previous file, leaving one unrelated section and no [output] at
        // all. The window must then open with empty boxes and no tick.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[system]\r\nskinid=1\r\n");
        // Closing flushes the text to disk; the window reads the file by its path and might
        // otherwise see it empty.
        f.close();
        FrmdcmSend w;
        w.LoadSendSettings();
        QCOMPARE(box(&w, "TxtIp")->text(), QString());
        QCOMPARE(box(&w, "TxtPort")->text(), QString());
        QCOMPARE(w.findChild<QCheckBox*>("Chksend")->checkState(), Qt::Unchecked);
    }

    void sendSave_data() {
        QTest::addColumn<QString>("port");
        QTest::addColumn<int>("clicks");  // clicks on the box, which loads clear
        QTest::addColumn<QString>("storedPort");
        QTest::addColumn<QString>("storedAuto");
        // One click from the cleared state stores "1". The "cleared" row clicks twice, on and off
        // again, and so stores "0".
        QTest::newRow("blanks trimmed, ticked") << " 104 " << 1 << "104" << "1";
        QTest::newRow("cleared") << "104" << 2 << "104" << "0";
        // The port only has to be a number, and it is stored as the text that was typed: 104.7 is
        // neither rounded nor cut to 104.
        QTest::newRow("fraction as typed") << "104.7" << 0 << "104.7" << "0";
    }
    void sendSave() {
        QFETCH(QString, port);
        QFETCH(int, clicks);
        QFETCH(QString, storedPort);
        QFETCH(QString, storedAuto);
        // Fixes the starting state, since the result of a given number of clicks depends on it.
        setOutput("autoSend", "0");
        FrmdcmSend w;
        w.LoadSendSettings();
        w.show();
        box(&w, "TxtIp")->setText(" 127.0.0.1 ");
        box(&w, "TxtTitle")->setText(" PACS ");
        box(&w, "TxtPort")->setText(port);
        for (int i = 0; i < clicks; ++i) w.findChild<QCheckBox*>("Chksend")->click();
        save(&w);
        QVERIFY(env.messages.isEmpty());
        QVERIFY(!w.isVisible());
        QCOMPARE(output("svrIp"), QString("127.0.0.1"));
        QCOMPARE(output("svrTitle"), QString("PACS"));
        QCOMPARE(output("svrPort"), storedPort);
        QCOMPARE(output("autoSend"), storedAuto);
    }

    void sendGreyedStaysOrTicks() {
        setOutput("autoSend", "2");
        {
            FrmdcmSend w;
            w.LoadSendSettings();
            save(&w);
            QCOMPARE(output("autoSend"), QString("2"));
        }
        FrmdcmSend w;
        w.LoadSendSettings();
        // This local name hides the box() helper for the rest of the function, so the helper
        // cannot be called below it.
        auto* box = w.findChild<QCheckBox*>("Chksend");
        // From greyed, the first click ticks the box and the second clears it.
        box->click();
        QCOMPARE(box->checkState(), Qt::Checked);
        box->click();
        QCOMPARE(box->checkState(), Qt::Unchecked);
    }

    void sendRefusesPort_data() {
        QTest::addColumn<QString>("port");
        QTest::newRow("empty") << "";
        QTest::newRow("blank") << "  ";
        QTest::newRow("letters") << "abc";
    }
    void sendRefusesPort() {
        QFETCH(QString, port);
        // A known port in the file, so the check below can show that the refused text did not
        // replace it.
        setOutput("svrPort", "104");
        FrmdcmSend w;
        w.LoadSendSettings();
        w.show();
        box(&w, "TxtIp")->setText("1.2.3.4");
        box(&w, "TxtPort")->setText(port);
        save(&w);
        QCOMPARE(texts(), QStringList{"服务器端口号必须为数字"});
        QCOMPARE(env.messages[0].title, QString("提示"));
        // A wrong entry is reported as information under the title 提示; a settings file that cannot
        // be written is reported under 错误.
        QCOMPARE(env.messages[0].icon, platform::MsgIcon::Information);
        QVERIFY(w.isVisible());
        QCOMPARE(output("svrPort"), QString("104"));
        // The address typed above is valid, yet it is not stored either: the port is checked
        // before any of the keys is written.
        QCOMPARE(output("svrIp"), QString("<none>"));  // still empty
    }

    // What the settings file or an association cannot carry is refused as
    // typed, the focus in its box, and nothing is written.
    void sendRefusesTexts_data() {
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focused");
        // The title has 17 letters, A to Q, one over the limit of 16. The accepted counterpart in
        // sendStoresTitles ends at P.
        QTest::newRow("title of 17 characters") << "127.0.0.1" << "ABCDEFGHIJKLMNOPQ"
                                                << "服务器Title不能超过16个字符，请重新输入" << "TxtTitle";
        // The settings file could hold these characters; it is the rule for titles, limited to
        // English letters, digits, blanks and symbols, that refuses them.
        QTest::newRow("Chinese title") << "127.0.0.1" << "影像中心"
                                       << "服务器Title只能含有英文字母、数字、空格和英文符号，请重新输入" << "TxtTitle";
        QTest::newRow("title with a backslash") << "127.0.0.1" << "PA\\CS" << "服务器Title不能含有“\\”，请重新输入"
                                                << "TxtTitle";
        // The emoji breaks two rules, being neither an English character nor one the file can
        // hold. The expected message is the one about the file, so that check has to come before
        // the one on permitted characters.
        QTest::newRow("emoji title") << "127.0.0.1" << QStringLiteral("PACS😀")
                                     << "服务器Title含有设置文件无法保存的字符，请重新输入" << "TxtTitle";
        QTest::newRow("emoji address") << QStringLiteral("pacs😀.local") << "PACS"
                                       << "服务器IP含有设置文件无法保存的字符，请重新输入" << "TxtIp";
        // 144 characters, one more than the 143 bytes that can be read back from the file.
        QTest::newRow("address longer than the file keeps") << QString(144, QChar('a')) << "PACS"
                                                            << "服务器IP过长，请重新输入" << "TxtIp";
    }
    void sendRefusesTexts() {
        QFETCH(QString, ip);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(QString, focused);
        setOutput("svrTitle", "OLD");
        setOutput("svrPort", "11112");
        FrmdcmSend w;
        w.LoadSendSettings();
        w.show();
        // QApplication::focusWidget() gives null while no window of the program is active, so the
        // focus check below needs the window to be active first.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        box(&w, "TxtIp")->setText(ip);
        box(&w, "TxtTitle")->setText(title);
        box(&w, "TxtPort")->setText("104");
        save(&w);
        QCOMPARE(texts(), QStringList{message});
        QCOMPARE(env.messages[0].title, QString("提示"));
        QVERIFY(w.isVisible());
        QCOMPARE(QApplication::focusWidget(), box(&w, qPrintable(focused)));
        // The refused text must be selected in full, so that typing replaces it at once.
        QCOMPARE(box(&w, qPrintable(focused))->selectedText(), box(&w, qPrintable(focused))->text());
        QCOMPARE(output("svrTitle"), QString("OLD"));
        QCOMPARE(output("svrIp"), QString("<none>"));
        QCOMPARE(output("svrPort"), QString("11112"));
    }

    void sendStoresTitles_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("stored");
        QTest::newRow("16 characters") << "ABCDEFGHIJKLMNOP" << "ABCDEFGHIJKLMNOP";
        // Blanks are removed before the length is counted: 20 characters are typed, 16 remain, and
        // 16 is allowed.
        QTest::newRow("16 between blanks") << "  ABCDEFGHIJKLMNOP  " << "ABCDEFGHIJKLMNOP";
        QTest::newRow("symbols and a blank") << "MY_AE-1 X" << "MY_AE-1 X";
        // A title may be left empty, unlike the port. Reading it back gives the helper's fallback.
        QTest::newRow("empty") << "" << "<none>";
    }
    void sendStoresTitles() {
        QFETCH(QString, title);
        QFETCH(QString, stored);
        FrmdcmSend w;
        w.LoadSendSettings();
        w.show();
        box(&w, "TxtIp")->setText(QStringLiteral("影像服务器"));  // GBK holds it
        box(&w, "TxtTitle")->setText(title);
        box(&w, "TxtPort")->setText("104");
        save(&w);
        QVERIFY(env.messages.isEmpty());
        QVERIFY(!w.isVisible());
        QCOMPARE(output("svrTitle"), stored);
        QCOMPARE(output("svrIp"), QStringLiteral("影像服务器"));
    }

    // The four keys are one change: with the file unwritable none is stored.
    void sendSaveWithTheSettingsFileUnwritable() {
        FrmdcmSend w;
        w.LoadSendSettings();
        w.show();
        box(&w, "TxtIp")->setText("127.0.0.1");
        box(&w, "TxtTitle")->setText("PACS");
        box(&w, "TxtPort")->setText("104");
        const QString file = platform::OptionsFile();
        // The file can simply be deleted here, since this test does not go on to save again or
        // read the old values back.
        QVERIFY(QFile::remove(file));
        QVERIFY(QDir().mkdir(file));
        save(&w);
        QCOMPARE(texts(), QStringList{"设置文件options.ini无法写入，设置未保存"});
        QCOMPARE(env.messages[0].title, QString("错误"));
        QVERIFY(w.isVisible());
        // Frees the path, and fails if the save left anything inside the folder.
        QVERIFY(QDir().rmdir(file));
    }

    // --- The main window's entries --------------------------------------------

    void mainWindowEntriesOpenTheWindows_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("window");
        QTest::newRow("conversion") << "DICOM图像转换参数" << "FrmdcmConv";
        QTest::newRow("sending") << "DICOM图像发送参数" << "FrmdcmSend";
    }
    void mainWindowEntriesOpenTheWindows() {
        QFETCH(QString, entry);
        QFETCH(QString, window);
        // The class starts without a signed-in user, so the test names one before the main window
        // is created.
        core::Mmain().CurrentUserId = "admin";
        core::Mmain().CurrentUserName = QStringLiteral("管理员");
        core::Mmain().UserRights = {};  // no right is needed
        mainwindow::FrmMain* main = mainwindow::FrmMain::ShowMainWindow();
        bool seen = false;
        // The handler has to be registered before the entry is triggered: a modal window holds up
        // the trigger call until it closes, and closing it is the handler's job.
        OnModal(window, [&](QWidget* w) {
            seen = true;
            QCOMPARE(w->parentWidget(), main);
            w->close();
        });
        main->Action(entry)->trigger();
        // Without this check the test would pass when no window opened, because the comparisons
        // inside the handler would never run.
        QVERIFY(seen);
        main->close();
        // Deletions queued with deleteLater normally wait for the event loop. Sending them here
        // carries them out before the test returns, so a main window queued for deletion does not
        // live on into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// Creates the QApplication that the widgets need and runs the slots. The include after it brings
// in the moc output, which is needed because the Q_OBJECT class is defined in a source file and
// not in a header.
QTEST_MAIN(TestDicomSettings)
#include "test_dicom_settings.moc"
