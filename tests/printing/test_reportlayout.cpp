// Loading the report sheet's layout settings from options.ini.
#include <QtTest>

#include "core/data/inifile.h"
#include "core/tables/bgxm.h"
#include "platform/printers.h"
#include "platform/programfolder.h"
#include "printing/printer.h"
#include "printing/reportsheet.h"
#include "tests/support/sessiontest.h"
#include "tests/support/testenv.h"

using namespace printing;

// Lets a test table carry a std::function column. It has to stand outside any namespace and ahead
// of the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(std::function<void(const ReportLayout&)>)

namespace {
// Changes one key and leaves the rest of the file as it was, so a test departs from the starting
// settings just where it says so. A failed write returns from this helper only; the calling test
// goes on.
void Set(const QString& section, const QString& key, const QString& value) {
    QVERIFY(core::WriteIniValue(section, key, value, platform::OptionsFile()));
}
}  // namespace

// Each test gets a fresh ReportSheet, changes keys in options.ini and calls Load(). It then checks
// the sheet's Layout and Counters, and the current printer, which belongs to the process and not
// to the sheet. Together the tests fix the order of a load: the keys are read one after another,
// and only when they have been read are the printer set up, the page measured and the counters
// reset. A failure therefore leaves a partly filled layout but an untouched printer.
class TestReportLayout : public SessionTest {
    Q_OBJECT
    ReportSheet* sheet = nullptr;

    // An empty result means the load succeeded, so tests write QVERIFY(!Load()) for success and
    // QVERIFY(Load()) for failure.
    std::optional<core::AppError> Load() { return sheet->LoadPrintLayout(); }

public:
    // Office is current at the start. The second printer has capitals and a blank in its name,
    // which the test with "ward pdf" relies on.
    TestReportLayout() : SessionTest({.signIn = false, .printers = {"Office", "Ward PDF"}, .printTo = "out.pdf"}) {}

protected:
    void setUp() override {
        sheet = new ReportSheet;
        // The names must be in place before Load(), which takes the slot captions from them. Item
        // 17 of this list, for example, is the caption 检查部位.
        sheet->SheetItemNames = core::ReadReportItemNames().value.mid(0, kSheetItemNameCount);
    }
    void tearDown() override {
        delete sheet;
    }

private slots:
    void aFreshProgramFolderLoads() {
        QCOMPARE(sheet->SheetItemNames.size(), 23);
        // Values a load never leaves behind, so the 0, 1 and 1 below prove that it reset all three
        // counters.
        sheet->Counters = {4, 3, 2};
        QVERIFY(!Load());
        const ReportLayout& L = sheet->Layout;
        QCOMPARE(L.PaperCode, 9);
        QCOMPARE(L.ItemSpacing, 5.0f);
        QVERIFY(L.PrintPictures);
        QCOMPARE(L.FooterText, QString("本报告仅供临床参考"));
        QCOMPARE(L.Font(3).FontSize, 10.5f);
        QCOMPARE(L.Slot(1).Caption, QString("检 查 号"));
        // The id is the item's position in the report record, not its number: item 1 is found at
        // 24.
        QCOMPARE(L.Slot(1).FieldId, QString("24"));
        QCOMPARE(L.Slot(21).Caption, QString("超声描述"));
        QVERIFY(!L.Slot(14).Set());
        QCOMPARE(sheet->Counters.PageCount, 0);
        QCOMPARE(sheet->Counters.PageNumber, 1);
        QCOMPARE(sheet->Counters.PreviewPage, 1);
        // A4 portrait, measured on the printer in millimetres.
        QVERIFY(L.PrintableWidth > 195 && L.PrintableWidth < 210);
        QVERIFY(L.PrintableHeight > 285 && L.PrintableHeight < 297);
        // The left margin is half of what the printer can't reach: a printable width of 200 on 210
        // mm paper gives an offset of 5.
        QVERIFY(qAbs(L.PrintOffsetX - (210 - L.PrintableWidth) / 2) < 0.05);
        QCOMPARE(CurrentPrinter().Unit(), SurfaceUnit::Millimetres);
        // The default's every grid slot holds the item the settings window would pair with it.
        for (int i = 1; i <= 28; ++i) {
            const QString xm = core::ReadIniValue("rptxm", QString("xm%1").arg(i), "", platform::OptionsFile());
            if (xm.isEmpty()) continue;
            // Slots without an item are skipped. For the rest the stored id must equal the mapped
            // one, so item 1 needs id 24; otherwise a caption would stand beside another item's
            // value.
            QCOMPARE(L.Slot(i).FieldId.toInt(), ReportItemFieldMap(xm.toInt()));
        }
    }

    // Each row changes one key and brings its own check, as the rows look at fields of different
    // types. Several come in pairs, one where a rule applies and one where it must not.
    void values_data() {
        using Check = std::function<void(const ReportLayout&)>;
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<Check>("check");
        QTest::newRow("mPaper 0 is 256") << "printer" << "mPaper" << "0"
                                         << Check([](const ReportLayout& L) { QCOMPARE(L.PaperCode, 256); });
        QTest::newRow("mPaper 9 stays") << "printer" << "mPaper" << "9"
                                        << Check([](const ReportLayout& L) { QCOMPARE(L.PaperCode, 9); });
        // The raising to 12 concerns font 1 alone and small sizes: 14.5 stays as it is, and font 2
        // keeps its 8.
        QTest::newRow("font 1 of size 10 prints at 12") << "font1" << "mFontsize" << "10"
                                                        << Check([](const ReportLayout& L) { QCOMPARE(L.Font(1).FontSize, 12.0f); });
        QTest::newRow("font 1 of size 14.5 stays") << "font1" << "mFontsize" << "14.5"
                                                   << Check([](const ReportLayout& L) { QCOMPARE(L.Font(1).FontSize, 14.5f); });
        QTest::newRow("font 2 of size 8 stays") << "font2" << "mFontsize" << "8"
                                                << Check([](const ReportLayout& L) { QCOMPARE(L.Font(2).FontSize, 8.0f); });
        // 16777215 is 0xFFFFFF, white, which would not show on paper. Only font 1 is turned to
        // black; the same value in font 2 stays.
        QTest::newRow("font 1 in white is black") << "font1" << "mforecolor" << "16777215"
                                                  << Check([](const ReportLayout& L) { QCOMPARE(L.Font(1).ForeColor, 0); });
        // 16711680 is 0xFF0000, blue because the high byte holds blue in this colour order. It
        // makes sure that a large value alone does not trigger the change to black.
        QTest::newRow("font 1 in pure blue stays") << "font1" << "mforecolor" << "16711680"
                                                   << Check([](const ReportLayout& L) { QCOMPARE(L.Font(1).ForeColor, 16711680); });
        QTest::newRow("font 1 negative colour stays") << "font1" << "mforecolor" << "-2147483633"
                                                      << Check([](const ReportLayout& L) { QCOMPARE(L.Font(1).ForeColor, -2147483633); });
        QTest::newRow("font 2 in white stays") << "font2" << "mforecolor" << "16777215"
                                               << Check([](const ReportLayout& L) { QCOMPARE(L.Font(2).ForeColor, 16777215); });
        QTest::newRow("a size typed with a blank") << "parameter" << "hjj" << " 6.5"
                                                   << Check([](const ReportLayout& L) { QCOMPARE(L.ItemSpacing, 6.5f); });
        // The key may hold a word or a number: False and 0 switch the pictures off, -1 switches
        // them on.
        QTest::newRow("bpic False") << "parameter" << "bpic" << "False"
                                    << Check([](const ReportLayout& L) { QVERIFY(!L.PrintPictures); });
        QTest::newRow("bpic 0") << "parameter" << "bpic" << "0"
                                << Check([](const ReportLayout& L) { QVERIFY(!L.PrintPictures); });
        QTest::newRow("bpic -1") << "parameter" << "bpic" << "-1"
                                 << Check([](const ReportLayout& L) { QVERIFY(L.PrintPictures); });
        // An empty xm3 clears the caption, whereas a value that names no item, such as 0, 24 or
        // "abc", leaves the one already there.
        QTest::newRow("xm3 empty gives no caption") << "rptxm" << "xm3" << ""
                                                    << Check([](const ReportLayout& L) { QCOMPARE(L.Slot(3).Caption, QString()); });
        QTest::newRow("xm3 17 gives item 17") << "rptxm" << "xm3" << "17"
                                              << Check([](const ReportLayout& L) { QCOMPARE(L.Slot(3).Caption, QString("检查部位")); });
        // Cut, not rounded, just as the settings window does it: 17.6 is item 17, not 18.
        QTest::newRow("xm3 17.6 gives item 17") << "rptxm" << "xm3" << "17.6"
                                                << Check([](const ReportLayout& L) { QCOMPARE(L.Slot(3).Caption, QString("检查部位")); });
        // Slot 3 holds item 3 from the first load; these leave it so.
        for (const char* kept : {"0", "24", "abc"})
            QTest::newRow(qPrintable(QString("xm3 %1 keeps the earlier caption").arg(kept)))
                << "rptxm" << "xm3" << kept
                << Check([](const ReportLayout& L) { QCOMPARE(L.Slot(3).Caption, QString("性　　别")); });
        // The id is not worked out again from xm3: the slot still names item 3, yet takes 19 as
        // its id.
        QTest::newRow("id taken as stored") << "rptxm" << "id3" << "19"
                                            << Check([](const ReportLayout& L) { QCOMPARE(L.Slot(3).FieldId, QString("19")); });
    }
    void values() {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(std::function<void(const ReportLayout&)>, check);
        // The first load fills the layout from the unchanged file. The rows where slot 3 keeps its
        // caption need that, since on a new sheet there would be no earlier caption to keep.
        QVERIFY(!Load());
        Set(section, key, value);
        QVERIFY(!Load());
        check(sheet->Layout);
    }

    // Two error numbers are told apart: 13 for text that can't be read as the type, 6 for a number
    // that can be read but lies outside the allowed range.
    void failures_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("number");
        QTest::newRow("empty djj3") << "parameter" << "djj3" << "" << 13;
        QTest::newRow("mPaper not a number") << "printer" << "mPaper" << "A4" << 13;
        // 4294967296 is 2 to the power of 32, one more than 32 bits can hold.
        QTest::newRow("LineColor beyond 32 bits") << "parameter" << "LineColor" << "4294967296" << 6;
        QTest::newRow("a length beyond single precision") << "parameter" << "bTop" << "1e40" << 6;
        // Single precision ends near 3.4e38 on either side of zero, so -3.5e38 is just past it.
        QTest::newRow("a font size beyond single precision") << "font6" << "mFontsize" << "-3.5e38" << 6;
        QTest::newRow("a Boolean that is a word") << "font5" << "mFontBold" << "yes" << 13;
        // "inf" does not count as a number, so it gives 13 and not the 6 of a zoom that is too
        // large.
        QTest::newRow("Zoom spelt out") << "parameter" << "Zoom" << "inf" << 13;
        // A preview page grows with the square of the zoom: past its range it would take the machine's memory.
        QTest::newRow("Zoom too large") << "parameter" << "Zoom" << "50" << 6;
        QTest::newRow("Zoom just above the range") << "parameter" << "Zoom" << "1.51" << 6;
        QTest::newRow("Zoom too small") << "parameter" << "Zoom" << "0.5" << 6;
        QTest::newRow("Zoom nothing") << "parameter" << "Zoom" << "0" << 6;
        QTest::newRow("Zoom negative") << "parameter" << "Zoom" << "-1" << 6;
    }
    void failures() {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(int, number);
        Set(section, key, value);
        const auto failure = Load();
        QVERIFY(failure);
        QCOMPARE(failure->number(), number);
        // The description must name the key, so that a user can find the line to correct in
        // options.ini.
        QVERIFY2(failure->description().contains(key), qPrintable(failure->description()));
        QVERIFY(LoadFailureText(*failure).startsWith(QString::number(number) + ": "));
    }

    // The ends of the zoom's range load, with blanks around them as typed.
    void zoomWithinItsRange_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<float>("zoom");
        QTest::newRow("lowest") << "0.55" << 0.55f;
        QTest::newRow("highest, with blanks") << " 1.5 " << 1.5f;
        // An exponent is accepted: 1.2e0 is 1.2.
        QTest::newRow("as a fraction of the range") << "1.2e0" << 1.2f;
    }
    void zoomWithinItsRange() {
        QFETCH(QString, value);
        QFETCH(float, zoom);
        Set("parameter", "Zoom", value);
        QVERIFY(!Load());
        QCOMPARE(sheet->Layout.Zoom, zoom);
    }

    // A zoom out of range stops the load at that key, as a key without a number does.
    void aZoomOutOfRangeStopsTheLoadThere() {
        // The layout is given values that differ from the file's, so a field that still holds its
        // own value afterwards was not reached.
        Set("parameter", "Zoom", "10");
        ReportLayout& L = sheet->Layout;
        L.Zoom = 0.8f;
        L.PrintPictures = false;
        sheet->Counters = {5, 4, 3};
        const auto failure = Load();
        QVERIFY(failure);
        QCOMPARE(LoadFailureText(*failure), QString("6: 溢出：[parameter] Zoom 的值不在 0.55 到 1.5 之间"));
        QCOMPARE(L.PictureHeight, 30.0f);  // read before it
        QCOMPARE(L.Zoom, 0.8f);
        // The file switches pictures on, so False here means that bpic was not read.
        QVERIFY(!L.PrintPictures);          // bpic comes after it
        QCOMPARE(sheet->Counters.PageCount, 5);
    }

    // djj3 is empty, so the load stops there. Fields read before it hold the file's values; those
    // after it keep the markers -1 and "unread" set below.
    void aFailureKeepsWhatWasReadAndTouchesNothingElse() {
        Set("printer", "mPrinter", "Ward PDF");
        Set("parameter", "bTop", "21");
        Set("parameter", "djj2", "7");
        Set("parameter", "djj3", "");
        QCOMPARE(CurrentPrinter().DeviceName(), QString("Office"));
        ReportLayout& L = sheet->Layout;
        L.SectionGap[4] = -1;
        L.PictureWidth = -1;
        L.Fonts[1].FontName = "unread";
        L.Slots[1].Caption = "unread";
        sheet->Counters = {5, 4, 3};
        QVERIFY(Load());
        QCOMPARE(L.PrinterName, QString("Ward PDF"));
        QCOMPARE(L.PaperCode, 9);
        QCOMPARE(L.TopMargin, 21.0f);
        QCOMPARE(L.ItemSpacing, 5.0f);
        QCOMPARE(L.TextLineSpacing, 2.0f);
        // SectionGap is indexed by the digit in the key: djj2 fills entry 2, and djj4 would fill
        // entry 4.
        QCOMPARE(L.SectionGap[2], 7.0f);
        QCOMPARE(L.SectionGap[4], -1.0f);
        QCOMPARE(L.PictureWidth, -1.0f);
        QCOMPARE(L.Font(1).FontName, QString("unread"));
        QCOMPARE(L.Slot(1).Caption, QString("unread"));
        // The page is measured only after the keys have been read, so the width is still 0.
        QCOMPARE(L.PrintableWidth, 0.0f);
        // PrinterName already says Ward PDF, but the current printer changes only in a load that
        // reads to the end.
        QCOMPARE(CurrentPrinter().DeviceName(), QString("Office"));
        QCOMPARE(sheet->Counters.PageCount, 5);
        QCOMPARE(sheet->Counters.PreviewPage, 3);
    }

    // Direction 2 is landscape: the paper stays A4, and the printable width and height change
    // places.
    void landscapeMakesTheWidthTheLongSide() {
        Set("printer", "mDirection", "2");
        QVERIFY(!Load());
        QVERIFY(sheet->Layout.PrintableWidth > 285 && sheet->Layout.PrintableWidth < 297);
        QVERIFY(sheet->Layout.PrintableHeight > 195 && sheet->Layout.PrintableHeight < 210);
        QCOMPARE(CurrentPrinter().Orientation(), 2);
    }

    void theConfiguredPrinterBecomesCurrent() {
        Set("printer", "mPrinter", "Ward PDF");
        // Set along with the printer to show that the colour mode goes to Ward PDF and not to the
        // printer that was current before.
        Set("printer", "mColor", "1");
        QVERIFY(!Load());
        QCOMPARE(CurrentPrinter().DeviceName(), QString("Ward PDF"));
        QCOMPARE(CurrentPrinter().ColorMode(), 1);
    }

    // Names are matched with their capitals, so "ward pdf" is not "Ward PDF" and Office stays
    // current. The paper is still applied to it: A3 is 297 mm wide. An unreadable mQuality is
    // passed over and the quality kept, whereas an unreadable mPaper stops the load with 13.
    void aPrinterNotInstalledLaysOutOnTheCurrentOne() {
        Set("printer", "mPrinter", "ward pdf");
        Set("printer", "mPaper", "8");  // A3
        Set("printer", "mQuality", "not a number");
        const int quality = CurrentPrinter().PrintQuality();
        QVERIFY(!Load());
        QCOMPARE(CurrentPrinter().DeviceName(), QString("Office"));
        QCOMPARE(CurrentPrinter().PaperCode(), 8);
        QCOMPARE(CurrentPrinter().PrintQuality(), quality);
        QVERIFY(sheet->Layout.PrintableWidth > 285 && sheet->Layout.PrintableWidth < 297);
    }

    // The layout keeps the paper code as stored, while the printer stays on 9. One refused setting
    // does not hold back the others: the direction is still applied, the load succeeds and no
    // message appears.
    void refusedPrinterSettingsAreSkipped() {
        Set("printer", "mPaper", "70000");   // beyond 16 bits
        Set("printer", "mColor", "3");        // refused by the printer
        Set("printer", "mDirection", "2");    // still applied
        QVERIFY(!Load());
        QCOMPARE(sheet->Layout.PaperCode, 70000);
        QCOMPARE(CurrentPrinter().PaperCode(), 9);
        QCOMPARE(CurrentPrinter().Orientation(), 2);
        QVERIFY(env.messages.isEmpty());
    }

    void loadingTwiceGivesTheSameLayout() {
        QVERIFY(!Load());
        // A copy, not a reference: the second load writes into the same Layout, and a reference
        // would compare it with itself.
        const ReportLayout first = sheet->Layout;
        sheet->Counters = {3, 2, 2};
        QVERIFY(!Load());
        const ReportLayout& second = sheet->Layout;
        QCOMPARE(second.PrintableWidth, first.PrintableWidth);
        QCOMPARE(second.PrintOffsetY, first.PrintOffsetY);
        for (int i = 1; i <= 28; ++i) {
            QCOMPARE(second.Slot(i).Caption, first.Slot(i).Caption);
            QCOMPARE(second.Slot(i).FieldId, first.Slot(i).FieldId);
        }
        // The raised size of font 1 must not grow again on a second load.
        for (int k = 1; k <= 9; ++k) QCOMPARE(second.Font(k).FontSize, first.Font(k).FontSize);
        QCOMPARE(sheet->Counters.PageCount, 0);
        QCOMPARE(sheet->Counters.PageNumber, 1);
        QCOMPARE(sheet->Counters.PreviewPage, 1);
    }

    // The rule does not follow the system's language: the decimal sign is a point, and a comma is
    // refused. Spelt-out values such as nan and prefixed ones such as 0x10 are no numbers either.
    void settingNumbers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("number");
        QTest::newRow("whole") << "10" << true;
        QTest::newRow("decimal") << "12.5" << true;
        QTest::newRow("blank before") << " 8" << true;
        QTest::newRow("sign") << "-4" << true;
        QTest::newRow("point first") << ".5" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("comma") << "12,5" << false;
        QTest::newRow("word") << "ten" << false;
        QTest::newRow("nan") << "nan" << false;
        QTest::newRow("hex") << "0x10" << false;
    }
    void settingNumbers() {
        QFETCH(QString, text);
        QFETCH(bool, number);
        QCOMPARE(ParseSettingNumber(text), number);
    }
};

QTEST_MAIN(TestReportLayout)
#include "test_reportlayout.moc"
