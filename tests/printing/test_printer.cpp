// The program's printer object and the drawing surfaces.
#include <QtTest>

#include "platform/picturebox.h"
#include "platform/printers.h"
#include "printing/picturesurface.h"
#include "printing/printer.h"
#include "tests/support/pdftext.h"
#include "tests/support/sessiontest.h"
#include "tests/support/testenv.h"

using namespace printing;


// Exercises the printer object that CurrentPrinter hands out, from choosing a printer and changing
// its settings to measuring, printing, failing and abandoning a document, and then the recording
// and picture-box surfaces. The base class is given three printer names and a file to print to, so
// the printed results are checked by reading that PDF back. Text and lines are gathered in the
// printer object and reach the file only when EndDoc is called.
class TestPrinter : public SessionTest {
    Q_OBJECT
    QString pdf;

public:
    // Two of the names differ only in case, which the selection test needs to tell an exact match
    // from a loose one.
    TestPrinter()
        : SessionTest({.database = false, .signIn = false,
                       .printers = {"Office", "Ward PDF", "office"}, .printTo = "out.pdf"}) {}

protected:
    void setUp() override {
        // The same file name as printTo above, so the tests look where the printer writes.
        pdf = env.path("out.pdf");
    }

private slots:
    void installedPrintersInSystemOrder() {
        const QList<InstalledPrinter> list = InstalledPrinterList();
        QCOMPARE(list.size(), 3);
        QCOMPARE(list[1].deviceName, QString("Ward PDF"));
        QCOMPARE(list[1].port, QString("FILE:"));
        // With no default among them the first installed one is current.
        QCOMPARE(CurrentPrinter().DeviceName(), QString("Office"));
    }

    void selectingByNameIsExactAndFirstMatch() {
        // "office" is third in the list and "Office" first; a comparison that ignored case would
        // stop at the first.
        QVERIFY(SelectPrinterByName("office"));
        QCOMPARE(CurrentPrinter().DeviceName(), QString("office"));
        QVERIFY(!SelectPrinterByName("OFFICE"));
        QVERIFY(!SelectPrinterByName(""));
        // The two refused names above leave the earlier choice in place.
        QCOMPARE(CurrentPrinter().DeviceName(), QString("office"));
        QVERIFY(SelectPrinterAt(1));
        QCOMPARE(CurrentPrinter().DeviceName(), QString("Ward PDF"));
        // Positions count from zero, so 3 is one past the last of the three printers.
        QVERIFY(!SelectPrinterAt(3));
    }

    void selectingTakesThePrinterAfresh() {
        // The reference is taken once and stays good across a selection: choosing another printer
        // refills this same object, which is why p shows the new printer's values below.
        Printer& p = CurrentPrinter();
        // A3 and landscape both differ from the values expected after the selection, so settings
        // carried over would be noticed.
        QVERIFY(p.SetPaperCode(8));
        QVERIFY(p.SetOrientation(2));
        QVERIFY(SelectPrinterByName("Ward PDF"));
        QCOMPARE(p.PaperCode(), 9);
        QCOMPARE(p.Orientation(), 1);
        QCOMPARE(p.Unit(), SurfaceUnit::Twips);
    }

    // Each row names a setting, the code to try and whether the setter should accept it.
    void settingsAndRefusals_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("taken");
        QTest::newRow("A3") << "paper" << 8 << true;
        QTest::newRow("A5") << "paper" << 11 << true;
        QTest::newRow("unknown paper") << "paper" << 4242 << false;
        QTest::newRow("user-defined on a file printer") << "paper" << 256 << false;
        QTest::newRow("monochrome") << "color" << 1 << true;
        QTest::newRow("colour 3") << "color" << 3 << false;
        QTest::newRow("landscape") << "orientation" << 2 << true;
        QTest::newRow("orientation 0") << "orientation" << 0 << false;
        QTest::newRow("draft") << "quality" << -1 << true;
        QTest::newRow("quality -5") << "quality" << -5 << false;
        QTest::newRow("300 dpi") << "quality" << 300 << true;
    }
    void settingsAndRefusals() {
        QFETCH(QString, setting);
        QFETCH(int, code);
        QFETCH(bool, taken);
        Printer& p = CurrentPrinter();
        // Reads back the property that the row names; a name other than the first three falls
        // through to the print quality.
        auto get = [&] {
            if (setting == "paper") return p.PaperCode();
            if (setting == "color") return p.ColorMode();
            if (setting == "orientation") return p.Orientation();
            return p.PrintQuality();
        };
        const int before = get();
        bool ok = false;
        if (setting == "paper") ok = p.SetPaperCode(code);
        if (setting == "color") ok = p.SetColorMode(code);
        if (setting == "orientation") ok = p.SetOrientation(code);
        if (setting == "quality") ok = p.SetPrintQuality(code);
        QCOMPARE(ok, taken);
        // A refusal must also leave the setting alone. For paper 4242 the setter returns false and
        // the paper code is still the one read into before.
        QCOMPARE(get(), taken ? code : before);
    }

    void measuresInMillimetresAndTwips() {
        Printer& p = CurrentPrinter();
        QVERIFY(p.SetPaperCode(9));
        p.SetUnit(SurfaceUnit::Millimetres);
        // A4 is 210 x 297 mm, and 210 / 25.4 * 1440 gives about 11906 twips, 297 about 16838.
        // These two measures stay in twips although the unit is millimetres.
        QVERIFY(qAbs(p.PaperWidthTwips() - 11906) < 2);
        QVERIFY(qAbs(p.PaperHeightTwips() - 16838) < 2);
        // The printable area lies inside the paper by the printer's border.
        QVERIFY(p.PrintableWidth() > 190 && p.PrintableWidth() < 210);
        QVERIFY(p.PrintableHeight() > 280 && p.PrintableHeight() < 297);
        // The portrait width is kept in millimetres because it becomes the printable height once
        // the page is turned; it is converted below to be compared in twips.
        const double widthMm = p.PrintableWidth();
        QVERIFY(p.SetOrientation(2));
        QVERIFY(p.PrintableWidth() > p.PrintableHeight());
        p.SetUnit(SurfaceUnit::Twips);
        QVERIFY(qAbs(p.PrintableHeight() - MillimetresToTwips(widthMm)) < 2);
        p.SetFontSize(12);
        // A 12-point line is some 4 to 7 mm high (about 230 to 400 twips).
        QVERIFY(p.TextHeight() > 230 && p.TextHeight() < 400);
    }

    void printsTheDocumentAtTheEnd() {
        Printer& p = CurrentPrinter();
        p.SetUnit(SurfaceUnit::Millimetres);
        p.SetFontName("宋体");
        p.SetFontSize(12);
        p.SetCurrentX(20);
        p.SetCurrentY(20);
        p.Print("第一页 Sonvara");
        p.Line(10, 40, 100, 40, platform::Rgb(255, 0, 0));
        p.NewPage();
        p.SetCurrentX(20);
        p.Print("第二页");
        // Two pages are already drawn, yet no file may exist before EndDoc.
        QVERIFY(!QFile::exists(pdf));
        QVERIFY(p.EndDoc());
        QCOMPARE(PdfPages(pdf), 2);
        const QString text = PdfText(pdf);
        QVERIFY2(text.contains("第一页 Sonvara") && text.contains("第二页"), qPrintable(text));
    }

    // A printer taken off the system: it is no longer installed, and a
    // document that ends after it went reports the failure.
    void aPrinterThatGoesIsNoLongerInstalled() {
        Printer& p = CurrentPrinter();
        QVERIFY(p.Installed());
        // Something is printed first, so a document is open when the printer disappears.
        p.Print("a sheet");
        platform::SetPrinterListFunction([] { return QStringList{"Ward PDF"}; });
        QVERIFY(!p.Installed());
        QVERIFY(!p.EndDoc());
        // Having a device and being installed are separate answers: the object keeps its device
        // after the printer has left the list.
        QVERIFY(p.HasDevice());
    }

    void aKilledDocumentSendsNothing() {
        Printer& p = CurrentPrinter();
        p.Print("half a sheet");
        p.KillDoc();
        // With the document dropped, EndDoc has nothing to send and still reports success, so only
        // the missing file shows that nothing was printed.
        QVERIFY(p.EndDoc());
        QVERIFY(!QFile::exists(pdf));
    }

    void recordingSurfaceMovesLikeAPrinter() {
        RecordingSurface s;
        s.SetFontSize(72);
        // 72 points are one inch, 25.4 mm, and each full-width character is one em wide, so two of
        // them measure 50.8.
        QCOMPARE(s.TextWidth("国国"), 50.8);
        QCOMPARE(s.TextHeight(), 25.4);
        s.SetCurrentX(10);
        s.SetCurrentY(5);
        s.Print("国");
        // Print ends its line: X returns to 0 and Y moves down by the text height, 5 + 25.4 =
        // 30.4.
        QCOMPARE(s.CurrentX(), 0.0);
        QCOMPARE(s.CurrentY(), 30.4);
        // An empty font name and a size of 0 are refused, and the 72 points set before remain.
        QVERIFY(!s.SetFontName(""));
        QVERIFY(!s.SetFontSize(0));
        QCOMPARE(s.Font().size, 72.0);
        s.SetDrawWidth(10);
        s.Line(0, 1, 5, 1, 0x0000FF);
        // Only the text and the line are recorded, in the order drawn; moves, settings and refused
        // calls add no entry. The text keeps the X of 10 it was printed at, not the 0 left
        // afterwards.
        QCOMPARE(s.Ops().size(), 2);
        QCOMPARE(s.Ops()[0].x, 10.0);
        QCOMPARE(s.Ops()[1].width, 10);
        QCOMPARE(s.Ops()[1].color, platform::WinColorValue(0x0000FF));
    }

    void pictureSurfaceDrawsOnTheBox() {
        platform::PictureBox box;
        box.SetBackColor(platform::Rgb(255, 255, 255));
        box.resize(400, 300);
        PictureSurface s(&box);
        // 25.4 mm are 96 screen pixels.
        QCOMPARE(s.ScaleWidth(), 400 * 25.4 / 96);
        s.SetDrawWidth(2);
        s.Line(0, 25.4, 50, 25.4, platform::Rgb(0, 0, 255));
        // The line lies 25.4 mm down, at pixel row 96, and runs to about column 189, so column 20
        // is on it. Row 90 is clear of its 2-pixel width.
        QCOMPARE(box.Surface().pixelColor(20, 96), QColor(0, 0, 255));
        QCOMPARE(box.Surface().pixelColor(20, 90), QColor(255, 255, 255));
        s.Cls();
        // Cls brings the pixel back to the box's background colour.
        QCOMPARE(box.Surface().pixelColor(20, 96), QColor(255, 255, 255));
    }
};

QTEST_MAIN(TestPrinter)
#include "test_printer.moc"
