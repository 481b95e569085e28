// The print settings window: load, the checks before a save, what a save
// writes, quitting, the font and colour dialogs.
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPageSize>
#include <QtTest>

#include "core/data/inifile.h"
#include "core/skin/skinpalette.h"
#include "platform/combobox.h"
#include "platform/printers.h"
#include "platform/programfolder.h"
#include "platform/qvbotton.h"
#include "printing/fontdialog.h"
#include "printing/frmprintset.h"
#include "printing/printer.h"
#include "printing/printerpicker.h"
#include "tests/support/reportfixture.h"
#include "tests/support/sessiontest.h"
#include "tests/support/testenv.h"

using namespace printing;

namespace {
// Falls back to "<missing>", so an absent key can't pass for one holding an expected value. A key
// stored with empty text gives the same fallback, which is how the save tests recognise a blanked
// slot.
QString Ini(const QString& section, const QString& key) {
    return core::ReadIniValue(section, key, QStringLiteral("<missing>"), platform::OptionsFile());
}
// Call it before Open(), since Load() is what brings the stored values into the window. A QVERIFY
// that fails here returns from this helper alone: the test is marked failed, yet the calling test
// function runs on.
void SetIni(const QString& section, const QString& key, const QString& value) {
    QVERIFY(core::WriteIniValue(section, key, value, platform::OptionsFile()));
}
// Reads raw bytes without text mode, so "\r\n" and the blanks around a value stay visible where a
// key read trims them. A file that can't be opened gives an empty array.
QByteArray OptionsBytes() {
    QFile f(platform::OptionsFile());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

// Drives the window as a user would: a test writes options.ini, calls Open(), works the controls
// and clicks Save or Quit, then looks at the messages gathered in env, the static
// Frmprintset::Bset and the file. The window lives in w until tearDown. Bset and the font and
// colour dialog functions belong to the process and outlast a window, so setUp and tearDown put
// them back between tests.
class TestPrintSettings : public SessionTest {
    Q_OBJECT
    std::unique_ptr<Frmprintset> w;

    // Load() runs before show(), so the window appears already filled from the file. The reference
    // is valid until tearDown or another Open(). An inactive window only gives a warning, but the
    // focus checks in checkOrder depend on activation, so look for that warning first when they
    // fail.
    Frmprintset& Open() {
        w = std::make_unique<Frmprintset>();
        w->Load();
        w->show();
        if (!QTest::qWaitForWindowActive(w.get())) qWarning("window not active");
        return *w;
    }

public:
    // The order of the printers counts: Office is current at the start, and the tests pick Office
    // and Ward in cboPrinter by their indexes 0 and 1.
    TestPrintSettings()
        : SessionTest({.signIn = false, .skin = true, .printers = {"Office", "Ward"}, .printTo = "out.pdf"}) {}

protected:
    void setUp() override {
        // A save leaves the static Bset True. Without this reset, a test expecting False after a
        // refused save would depend on which test ran before it.
        Frmprintset::Bset = false;
    }
    void tearDown() override {
        // The dialog functions may hold lambdas that capture a test's locals by reference, and
        // those are gone once the test returns. Clearing them also lets the screenshot test reach
        // the modal Cdfont dialog.
        w.reset();
        SetFontDialogFunction({});
        SetColorDialogFunction({});
    }

private slots:
    void loadShowsTheStoredSettings() {
        SetIni("parameter", "bTop", "12.5");
        SetIni("parameter", "rptfoot", "仅供参考");
        // 17.6 is cut to item 17; rounding would select 18. The four slots after it hold numbers
        // outside the items 1 to 23, or no number, and must select nothing.
        SetIni("rptxm", "xm3", "17.6");
        SetIni("rptxm", "xm4", "24");
        SetIni("rptxm", "xm5", "0");
        SetIni("rptxm", "xm6", "27");
        SetIni("rptxm", "xm7", "abc");
        SetIni("printer", "mPrinter", "Ward");
        SetIni("printer", "mPaper", "11");
        Frmprintset& f = Open();
        QCOMPARE(f.Ttop->text(), QString("12.5"));
        QCOMPARE(f.Txtfoot->text(), QString("仅供参考"));
        // Not set above, so the value comes from the options file the test starts with, as do the
        // picture box, colour, quality and font checked below.
        QCOMPARE(f.Tdjj3->text(), QString("3"));
        QVERIFY(f.Chkpic->isChecked());
        // 24 entries are "<无>" at index 0 and then the 23 items, so an item's number is also its
        // index.
        QCOMPARE(f.Comboxm[0]->ListCount(), 24);
        QCOMPARE(f.Comboxm[0]->List(0), QString("<无>"));
        QCOMPARE(f.Comboxm[2]->ListIndex(), 17);
        // Slots count from 1, Comboxm from 0. Slot 5 holds 0, the index of "<无>", yet shows no
        // selection rather than that entry.
        for (int slot : {4, 5, 6, 7}) QCOMPARE(f.Comboxm[slot - 1]->ListIndex(), -1);
        QCOMPARE(f.cboPrinter->Text(), QString("Ward"));
        // Loading does more than fill the list: it makes the stored printer the current one.
        QCOMPARE(CurrentPrinter().DeviceName(), QString("Ward"));
        QCOMPARE(f.ComboPaper->Text(), QPageSize(QPageSize::A5).name());
        QCOMPARE(f.ComboColor->Text(), QString("彩色输出"));
        QCOMPARE(f.ComboQuality->Text(), QString("高级打印质量"));
        QCOMPARE(f.EditedFonts[1].FontName, QString("宋体"));
        QVERIFY(env.messages.isEmpty());
    }

    // Number keys missing or not numbers: their controls stay blank and the window opens.
    void missingNumberKeysLeaveTheirControlsBlank() {
        // With the old file gone, the writes below create one holding just three keys. bTop,
        // mPaper, mDirection and bpic are then absent, while mColor and the two sizes are present
        // but unusable.
        QFile::remove(platform::OptionsFile());
        SetIni("printer", "mColor", "x");
        SetIni("font2", "mFontsize", "big");
        SetIni("font3", "mFontsize", "1e40");  // past single precision, as the loader reads it
        Frmprintset& f = Open();
        QVERIFY(f.isVisible());
        QCOMPARE(f.Ttop->text(), QString());
        QCOMPARE(f.ComboPaper->ListIndex(), -1);
        QCOMPARE(f.ComboColor->ListIndex(), -1);
        QCOMPARE(f.ComboDirection->ListIndex(), -1);
        QVERIFY(!f.Chkpic->isChecked());
        // An unreadable size becomes 0, whether it is a word or a number beyond about 3.4e38.
        QCOMPARE(f.EditedFonts[2].FontSize, 0.0f);
        QCOMPARE(f.EditedFonts[3].FontSize, 0.0f);
        // With no mPrinter key stored, the window shows the current printer.
        QCOMPARE(f.cboPrinter->Text(), QString("Office"));
        QVERIFY(env.messages.isEmpty());
    }

    // The printer lists are checked before the boxes; boxes in their order,
    // 段距三 and 段距四 after 段距二.
    void checkOrder_data() {
        QTest::addColumn<QStringList>("settings");  // section/key=value
        QTest::addColumn<QString>("message");
        // Failed list checks carry the title 设置错误, failed box checks 错误.
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("focus");
        // "Gone" is not installed, so the window falls back to the current printer. checkOrder
        // leaves that one without a paper, and the paper check stops the save before the empty
        // hjj2 is looked at.
        QTest::newRow("printer before boxes")
            << QStringList{"printer/mPrinter=Gone", "parameter/hjj2="} << "请选择正确的打印纸张" << "设置错误"
            << "ComboPaper";
        QTest::newRow("colour before boxes")
            << QStringList{"printer/mColor=7", "parameter/bTop=x"} << "请选择正确的打印颜色模式设置" << "设置错误"
            << "ComboColor";
        QTest::newRow("empty 行距二") << QStringList{"parameter/hjj2="} << "行间距应该为数字" << "错误" << "Thjj2";
        QTest::newRow("top margin first") << QStringList{"parameter/bTop=a", "parameter/hjj2="} << "上边距应该为数字"
                                          << "错误" << "Ttop";
        QTest::newRow("段距三") << QStringList{"parameter/djj3=", "parameter/PicWidth=w"} << "段距三应该为数字"
                              << "错误" << "Tdjj3";
        // The whole text must be a number: a unit after the digits is refused, and so is the
        // decimal comma in the next row.
        QTest::newRow("段距四") << QStringList{"parameter/djj4=4mm"} << "段距四应该为数字" << "错误" << "Tdjj4";
        QTest::newRow("zoom") << QStringList{"parameter/Zoom=1,5"} << "预览倍数应该为数字" << "错误" << "Tzoom";
        // The loader's own reading, range included: nothing is saved that every later preview would refuse.
        QTest::newRow("a length past single precision")
            << QStringList{"parameter/bTop=1e40"} << "上边距应该为数字" << "错误" << "Ttop";
        // The limit holds on both sides of zero: -4e38 lies below about -3.4e38.
        QTest::newRow("a picture size past single precision")
            << QStringList{"parameter/PicHeight=-4e38"} << "图片大小应该为数字" << "错误" << "Tpicheight";
        // A zoom that is no number gets the message above, a number outside the range gets this
        // one. 1e40 belongs here as well, whereas the same text in bTop is reported as not a
        // number.
        const QString range = QStringLiteral("预览倍数应在0.55到1.5之间");
        QTest::newRow("zoom too large") << QStringList{"parameter/Zoom=50"} << range << "错误" << "Tzoom";
        QTest::newRow("zoom past single precision") << QStringList{"parameter/Zoom=1e40"} << range << "错误" << "Tzoom";
        QTest::newRow("zoom too small") << QStringList{"parameter/Zoom=0.54"} << range << "错误" << "Tzoom";
        QTest::newRow("zoom nothing") << QStringList{"parameter/Zoom=0"} << range << "错误" << "Tzoom";
        QTest::newRow("zoom negative") << QStringList{"parameter/Zoom=-1"} << range << "错误" << "Tzoom";
    }
    void checkOrder() {
        QFETCH(QStringList, settings);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(QString, focus);
        for (const QString& s : settings) {
            // Splits at the first "/" and the first "=": "parameter/hjj2=" gives section
            // "parameter", key "hjj2" and an empty value.
            const QString section = s.section('/', 0, 0), rest = s.section('/', 1);
            SetIni(section, rest.section('=', 0, 0), rest.section('=', 1));
        }
        // The printer "Gone" is not installed: the current one stays, with
        // no paper chosen when its papers do not hold the current one.
        if (settings.first().startsWith("printer/mPrinter")) CurrentPrinter().SetPaperCode(0);
        Frmprintset& f = Open();
        // Clears the choice whatever Load() selected, so the paper check is sure to be the one
        // that fails.
        if (focus == "ComboPaper") f.ComboPaper->SetListIndex(-1);
        // Taken after Open(), so the later comparison covers the click on Save and nothing before
        // it.
        const QByteArray before = OptionsBytes();
        f.ButtnSave->click();
        // Exactly one message, even in rows with two wrong settings: the first failed check ends
        // the save.
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].text, message);
        QCOMPARE(env.messages[0].title, title);
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        // A box gets its whole text selected, ready to be typed over. The lists are no QLineEdit,
        // so the cast gives null and they skip this check.
        if (auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
            QCOMPARE(box->selectedText(), box->text());
        QVERIFY(f.isVisible());
        QCOMPARE(OptionsBytes(), before);
        QVERIFY(!Frmprintset::Bset);
    }

    // The typed "x" leaves a text that names no installed printer. Once entry 0 is chosen, the
    // same click gets as far as the empty hjj2, which shows that the printer check stood in front
    // of it.
    void printerCheckComesFirst() {
        SetIni("parameter", "hjj2", "");
        Frmprintset& f = Open();
        f.cboPrinter->setFocus();
        QTest::keyClicks(f.cboPrinter, "x");
        f.ButtnSave->click();
        QCOMPARE(env.lastMessage(), QString("请选择正确的打印机"));
        f.cboPrinter->SetListIndex(0);
        f.ButtnSave->click();
        QCOMPARE(env.lastMessage(), QString("行间距应该为数字"));
    }

    // A save writes every key as shown and closes with Bset True.
    void saveWritesTheSettings() {
        Frmprintset& f = Open();
        // Blanks around a number pass the check and are stored as typed; reading the key back
        // trims them to "12".
        f.Ttop->setText(" 12 ");
        f.Tdjj3->setText("-2.5");
        f.Txtfoot->setText("脚注");
        f.Chkpic->setChecked(false);
        f.Comboxm[0]->SetListIndex(1);   // item 1: exam number, record position 24
        f.Comboxm[1]->SetListIndex(5);   // item 5: contact, position 5
        f.Comboxm[2]->SetListIndex(0);   // "<无>" blanks the slot
        QCOMPARE(f.Comboxm[2]->ListIndex(), -1);
        f.cboPrinter->SetListIndex(1);
        f.ComboDirection->SetListIndex(1);
        f.ComboQuality->SetListIndex(0);
        f.ButtnSave->click();
        QVERIFY(env.messages.isEmpty());
        QVERIFY(Frmprintset::Bset);
        QVERIFY(!f.isVisible());
        QCOMPARE(Ini("parameter", "bTop"), QString("12"));
        QVERIFY(OptionsBytes().contains("\r\nbTop= 12 \r\n"));  // saved as typed, blanks and all
        QCOMPARE(Ini("parameter", "djj3"), QString("-2.5"));
        QCOMPARE(Ini("parameter", "rptfoot"), QString("脚注"));
        QCOMPARE(Ini("parameter", "bpic"), QString("0"));
        QCOMPARE(Ini("rptxm", "xm1"), QString("1"));
        QCOMPARE(Ini("rptxm", "id1"), QString("24"));
        QCOMPARE(Ini("rptxm", "xm2"), QString("5"));
        QCOMPARE(Ini("rptxm", "id2"), QString("5"));
        QCOMPARE(Ini("rptxm", "xm3"), QString("<missing>"));  // empty text: reads as not set
        QCOMPARE(Ini("rptxm", "id3"), QString("<missing>"));
        QCOMPARE(Ini("printer", "mPrinter"), QString("Ward"));
        QCOMPARE(Ini("printer", "mPaper"), QString("9"));
        // The lists save the printer's codes, not their own indexes: direction entry 1 is written
        // as 2, quality entry 0 as -1.
        QCOMPARE(Ini("printer", "mColor"), QString("2"));
        QCOMPARE(Ini("printer", "mDirection"), QString("2"));
        QCOMPARE(Ini("printer", "mQuality"), QString("-1"));
        QCOMPARE(Ini("font1", "mFontBold"), QString("True"));
        QVERIFY(!QFile::exists(platform::OptionsFile() + ".part"));
        // The saved settings load again.
        ReportLayout layout;
        PageCounters counters;
        // LoadPrintLayout returns an error or nothing, so "!" means it loaded. The 23 names may be
        // equal, as no caption is compared.
        QVERIFY(!LoadPrintLayout(layout, QStringList(23, "项"), counters));
    }

    // The ends of the zoom's range are saved as typed and load again.
    void zoomAtTheEndsOfItsRangeIsSaved_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("lowest") << "0.55";
        QTest::newRow("highest, with blanks") << " 1.5 ";
    }
    void zoomAtTheEndsOfItsRangeIsSaved() {
        QFETCH(QString, typed);
        Frmprintset& f = Open();
        f.Tzoom->setText(typed);
        f.ButtnSave->click();
        QVERIFY2(env.messages.isEmpty(), qPrintable(env.lastMessage()));
        QVERIFY(Frmprintset::Bset);
        // Checks the raw line, since a key read would hide the blanks of " 1.5 ".
        QVERIFY(OptionsBytes().contains("\r\nZoom=" + typed.toLatin1() + "\r\n"));
        ReportLayout layout;
        PageCounters counters;
        QVERIFY(!LoadPrintLayout(layout, QStringList(23, "项"), counters));
        QCOMPARE(layout.Zoom, typed.trimmed().toFloat());
    }

    // Quit writes nothing, yet the printer chosen stays current.
    void quitWritesNothing() {
        // Starts from True, so that the False below can only come from Quit.
        Frmprintset::Bset = true;
        Frmprintset& f = Open();
        const QByteArray before = OptionsBytes();
        f.Ttop->setText("99");
        // Choosing an entry makes that printer current at once, without waiting for Save, and Quit
        // does not undo it.
        f.cboPrinter->SetListIndex(1);
        f.ButtnQuit->click();
        QVERIFY(!Frmprintset::Bset);
        QCOMPARE(OptionsBytes(), before);
        QCOMPARE(CurrentPrinter().DeviceName(), QString("Ward"));
    }

    // The close box leaves Bset as the last closing set it.
    void closeBoxKeepsBset_data() {
        QTest::addColumn<bool>("before");
        QTest::newRow("after a save") << true;
        QTest::newRow("after a quit") << false;
    }
    void closeBoxKeepsBset() {
        QFETCH(bool, before);
        Frmprintset::Bset = before;
        // Set up first, because OpenPrintSettings does not return until the window is closed. It
        // then returns Bset, so a caller sees the outcome of the previous closing.
        OnModal("Frmprintset", [](QWidget* window) { window->close(); });
        QCOMPARE(OpenPrintSettings(nullptr), before);
    }

    // A settings file that cannot be written: the message, the window stays
    // open, Bset unchanged, nothing saved.
    void failedWriteIsReported() {
        Frmprintset& f = Open();
        QVERIFY(QFile::remove(platform::OptionsFile()));
        // A folder under the file's name can't be opened for writing. It is put there after
        // Open(), as Load() still needs the real file.
        QVERIFY(QDir().mkdir(platform::OptionsFile()));
        f.ButtnSave->click();
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].text, QString("设置文件options.ini无法写入，设置未保存"));
        QCOMPARE(env.messages[0].title, QString("错误"));
        QVERIFY(f.isVisible());
        QVERIFY(!Frmprintset::Bset);
    }

    // With one row short of 23 the window reports the error and leaves the item lists empty, but
    // it stays usable. Saving from it blanks the slots, so xm1 then reads as not set.
    void itemTableWithout23Rows() {
        env.sql("delete from bgxm where xmid = '23'");
        Frmprintset& f = Open();
        QCOMPARE(env.lastMessage(), QString("打印项目设置错误"));
        QCOMPARE(env.messages[0].title, QString("错误"));
        QCOMPARE(f.Comboxm[0]->ListCount(), 0);
        f.ButtnSave->click();
        QVERIFY(Frmprintset::Bset);
        QCOMPARE(Ini("rptxm", "xm1"), QString("<missing>"));
    }

    // A table with no rows at all is accepted without a message, unlike one with 22. Comboxm[27]
    // belongs to slot 28.
    void noItemRowsShowNothing() {
        env.sql("delete from bgxm");
        Frmprintset& f = Open();
        QVERIFY(env.messages.isEmpty());
        QCOMPARE(f.Comboxm[27]->ListCount(), 0);
    }

    // The font dialog is preset with the font; OK stores its values, cancel
    // keeps the font.
    void fontDialog() {
        // The report loader prints a font 1 of size 10 at 12. The window has to show and save the
        // stored size, so 8 must come through unchanged.
        SetIni("font1", "mFontsize", "8");
        Frmprintset& f = Open();
        FontChoice shown;
        SetFontDialogFunction([&](QWidget*, FontChoice& font) {
            // Copied before the changes below, to keep what the dialog was preset with. The
            // changes are made although the answer is cancel, which proves that the window drops
            // them.
            shown = font;
            font.name = "黑体";
            font.size = 10.5f;
            font.color = 255;
            font.underline = true;
            return false;
        });
        f.A1Fontset->click();
        QCOMPARE(shown.name, QString("宋体"));
        QCOMPARE(shown.size, 8.0f);
        QCOMPARE(f.EditedFonts[1].FontName, QString("宋体"));  // cancelled
        SetFontDialogFunction([&](QWidget*, FontChoice& font) {
            font.name = "黑体";
            font.size = 10.5f;
            font.color = 255;
            font.strikethru = true;
            return true;
        });
        f.D2Fontset->click();  // font 6
        SetColorDialogFunction([](QWidget*, platform::WinColorValue& c) {
            c = 0x00FF00;
            return true;
        });
        f.LineSet->click();
        QCOMPARE(f.Tlinecolor->palette().color(QPalette::Base), QColor(0, 255, 0));
        f.ButtnSave->click();
        QCOMPARE(Ini("font1", "mFontsize"), QString("8"));
        QCOMPARE(Ini("font6", "mFontname"), QString("黑体"));
        QCOMPARE(Ini("font6", "mFontsize"), QString("10.5"));
        QCOMPARE(Ini("font6", "mforecolor"), QString("255"));
        QCOMPARE(Ini("font6", "mFontStrikethru"), QString("True"));
        // Colours are saved as decimal numbers: 0x00FF00 is written as 65280.
        QCOMPARE(Ini("parameter", "LineColor"), QString::number(0x00FF00));
    }

    // A fractional size and a negative colour are the values most easily altered between file,
    // window and dialog. Each font is opened and accepted unchanged, then its seven keys are
    // compared with a copy of the file made before the window loaded.
    void okWithoutChangesStoresTheSameValues() {
        SetIni("font3", "mFontsize", "10.5");
        SetIni("font3", "mforecolor", "-1");
        QVERIFY(QFile::copy(platform::OptionsFile(), env.path("before.ini")));
        SetFontDialogFunction([](QWidget*, FontChoice&) { return true; });
        Frmprintset& f = Open();
        for (platform::Qvbotton* b : {f.A1Fontset, f.B1Fontset, f.C1Fontset, f.C2Fontset, f.D1Fontset, f.D2Fontset,
                                      f.E1Fontset, f.E2Fontset, f.F1Fontset})
            b->click();
        f.ButtnSave->click();
        QVERIFY(Frmprintset::Bset);
        for (int k = 1; k <= 9; ++k) {
            const QString section = QString("font%1").arg(k);
            for (const char* key : {"mFontname", "mFontsize", "mforecolor", "mFontBold", "mFontItalic",
                                    "mFontStrikethru", "mFontUnderline"})
                QCOMPARE(Ini(section, key), core::ReadIniValue(section, key, "<missing>", env.path("before.ini")));
        }
    }

    // Runs only when SONVARA_SHOTS names a folder, which must exist, as saving an image does not
    // create it.
    void screenshot() {
        const QString folder = qEnvironmentVariable("SONVARA_SHOTS");
        if (folder.isEmpty()) QSKIP("SONVARA_SHOTS not set");
        Frmprintset& f = Open();
        QTest::qWait(100);
        QVERIFY(f.grab().save(folder + "/print-settings.png"));
        bool grabbed = false;
        // Registered before the click, which returns only after the dialog has closed; reject()
        // closes it. If no dialog appears, grabbed stays false and the test fails.
        OnModal("Cdfont", [&](QWidget* dialog) {
            QTest::qWait(100);
            grabbed = dialog->grab().save(folder + "/print-settings-font.png");
            static_cast<QDialog*>(dialog)->reject();
        });
        f.C2Fontset->click();
        QVERIFY(grabbed);
    }
};

QTEST_MAIN(TestPrintSettings)
#include "test_printsettings.moc"
