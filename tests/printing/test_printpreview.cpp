// The print preview: opening a stored report, paging, zoom, the scroll bars
// and the wheel, print, new print settings and the picture working files.
#include <QCryptographicHash>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QWheelEvent>
#include <QtTest>

#include "core/data/inifile.h"
#include "core/session.h"
#include "core/skin/skinpalette.h"
#include "platform/combobox.h"
#include "platform/picturebox.h"
#include "platform/printers.h"
#include "platform/programfolder.h"
#include "platform/qvbotton.h"
#include "platform/scrollbar.h"
#include "printing/frmprintset.h"
#include "printing/frmreport.h"
#include "printing/printer.h"
#include "tests/support/pdftext.h"
#include "tests/support/reportfixture.h"
#include "tests/support/sessiontest.h"
#include "tests/support/testenv.h"

using namespace printing;

namespace {
void SetIni(const QString& section, const QString& key, const QString& value) {
    // A failed QVERIFY leaves just this helper: the test is marked as failed but runs on. Entries
    // that the preview reads while loading must be written before Open is called.
    QVERIFY(core::WriteIniValue(section, key, value, platform::OptionsFile()));
}

// A description of n lines.
QString Lines(int n) {
    QStringList lines;
    // The numbers start at 1 and make each line unique, so printsEveryPage can look for the first
    // and the last line in the printed text.
    for (int i = 1; i <= n; ++i) lines << QStringLiteral("第%1行所见").arg(i);
    return lines.join("\r\n");
}

// 96 pixels to the inch, rounded to the nearest: 10 mm is 37.8 and gives 38, -20 mm gives -76, -30
// mm gives -113.
int Pixels(double mm) { return int(std::lround(mm * 96 / 25.4)); }

QByteArray FileBytes(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads as empty, so comparing it with expected bytes fails
    // instead of stopping the test.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

// Most tests write settings and a report first, then call Open and work on the reference it
// returns. That reference points into w and is valid until the next Open or tearDown.
class TestPrintPreview : public SessionTest {
    Q_OBJECT
    std::unique_ptr<Frmreport> w;
    int lines_ = 0;  // lines of the last report ReportOfPages made

    // The preview of a report, loaded and shown at 1024 x 768.
    Frmreport& Open(qlonglong key, bool expectOpen = true) {
        // The new preview is built before the assignment destroys the one held so far.
        w = std::make_unique<Frmreport>();
        const bool opened = w->Load(QString::number(key));
        // An unexpected result is a warning, not a failure; the comparisons in the test have to
        // catch it.
        if (opened != expectOpen) qWarning("preview %s", opened ? "opened" : "did not open");
        w->resize(1024, 768);
        if (opened) w->show();
        return *w;
    }
    // A report of exactly that many pages, found by growing its description.
    qlonglong ReportOfPages(int pages) {
        // Tries 10, 20, 30 lines and so on up to 1990. When no length gives the wanted number of
        // pages the result is 0, which callers can test as "no report".
        for (int n = 10; n < 2000; n += 10) {
            const qlonglong key = InsertReport({{"checksymptom", Lines(n)}});
            Frmreport probe;
            // Load by itself counts the pages; the probe is not shown and is gone at the end of
            // the turn.
            probe.Load(QString::number(key));
            // Set before the page count is tested, so that it holds the length of the report that
            // is returned.
            lines_ = n;
            if (probe.Sheet().Counters.PageCount == pages) return key;
            // Takes out the report with the wrong length; the one returned is the only one of
            // these tries left in the table.
            env.sql(QString("delete from reports where ctid = %1").arg(key));
        }
        return 0;
    }

public:
    // The skin is on and sign-in is off. Printing goes to out.pdf, which the print tests read back
    // through env.path.
    TestPrintPreview()
        : SessionTest({.signIn = false, .skin = true, .printers = {"Office", "Ward"}, .printTo = "out.pdf"}) {}

protected:
    void setUp() override {
        // Bset is static and outlives a window. newSettings sets it to true, which would otherwise
        // reach the next test.
        Frmprintset::Bset = false;
    }
    void tearDown() override {
        // Destroys the preview here, so that no window or loaded report is carried into the next
        // test.
        w.reset();
    }

private slots:
    void onePage() {
        Frmreport& f = Open(InsertReport());
        QCOMPARE(f.Sheet().Counters.PageCount, 1);
        // With a single page both buttons are off: page 1 is the first and the last.
        QVERIFY(!f.Cpageup->isEnabled());
        QVERIFY(!f.Cpagedown->isEnabled());
        QCOMPARE(f.Labelpagedq->text(), QString("第 1 页"));
        QCOMPARE(f.Labelpagecount->text(), QString("共 1 页"));
        QCOMPARE(f.Combosf->Text(), QString("100%"));
        QCOMPARE(f.Combosf->ListCount(), 6);
        // The list runs downwards, from 150% at index 0 to 55% at index 5; zoomFromTheList relies
        // on this order when it picks index 4.
        QCOMPARE(f.Combosf->List(0), QString("150%"));
        QCOMPARE(f.Combosf->List(5), QString("55%"));
        QCOMPARE(f.windowTitle(), QString("打印预览"));
        // The blank in front of the age is part of the field text.
        QCOMPARE(f.Sheet().SheetFieldTexts[3], QString(" 35岁"));
        QVERIFY(env.messages.isEmpty());
    }

    void threePages() {
        const qlonglong key = ReportOfPages(3);
        QVERIFY(key);
        Frmreport& f = Open(key);
        QCOMPARE(f.Labelpagecount->text(), QString("共 3 页"));
        QVERIFY(f.Cpagedown->isEnabled());
        QVERIFY(!f.Cpageup->isEnabled());
        QTest::mousePress(f.Cpagedown, Qt::RightButton);  // only the left button pages
        QCOMPARE(f.Sheet().Counters.PreviewPage, 1);
        // Paging happens on the press; no release is sent.
        QTest::mousePress(f.Cpagedown, Qt::LeftButton);
        QCOMPARE(f.Labelpagedq->text(), QString("第 2 页"));
        QVERIFY(f.Cpageup->isEnabled());
        QVERIFY(f.Cpagedown->isEnabled());
        QTest::mousePress(f.Cpagedown, Qt::LeftButton);
        QCOMPARE(f.Labelpagedq->text(), QString("第 3 页"));
        QVERIFY(!f.Cpagedown->isEnabled());
        // The handlers are called directly here, with 1 for the left button. Two steps lead from
        // page 3 back to page 1.
        f.Cpageup_MouseDown(1);
        f.Cpageup_MouseDown(1);
        QCOMPARE(f.Labelpagedq->text(), QString("第 1 页"));
        QVERIFY(!f.Cpageup->isEnabled());
        QVERIFY(f.Cpagedown->isEnabled());
        // Paging back and forth leaves the counted pages as they were.
        QCOMPARE(f.Sheet().Counters.PageCount, 3);
    }

    // A counting render that fails leaves the pages uncounted: the next page
    // moves on without a bound, the previous one back down to page 1.
    void uncountedPages() {
        // Both entries have to be in the options file before Open, because the counting render
        // runs while the report is loaded.
        SetIni("rptxm", "xm21", "19");
        SetIni("rptxm", "id21", "abc");
        Frmreport& f = Open(InsertReport());
        QVERIFY(!env.messages.isEmpty());
        QCOMPARE(env.messages[0].title, QString("错误"));
        QCOMPARE(f.Labelpagecount->text(), QString("共 0 页"));
        // With a count of 0 the last page is not known, so the button stays on although the label
        // says there are 0 pages.
        QVERIFY(f.Cpagedown->isEnabled());
        f.Cpagedown_MouseDown(1);
        f.Cpagedown_MouseDown(1);
        QCOMPARE(f.Labelpagedq->text(), QString("第 3 页"));
        QVERIFY(f.Cpageup->isEnabled());
        // Two steps back reach page 1 from page 3. The third must have no effect, since page 1 is
        // the lower bound even without a count.
        f.Cpageup_MouseDown(1);
        f.Cpageup_MouseDown(1);
        f.Cpageup_MouseDown(1);
        QCOMPARE(f.Labelpagedq->text(), QString("第 1 页"));
        QVERIFY(!f.Cpageup->isEnabled());
    }

    void zoomSteps_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("in");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("upEnabled");
        QTest::addColumn<bool>("downEnabled");
        QTest::newRow("100 in") << "100%" << true << "105%" << true << true;
        // A step is 5 points but lands on a multiple of 5: 72 goes to 65, not to 67.
        QTest::newRow("72 out") << "72%" << false << "65%" << true << true;
        // At the end of the range the text stays and the button that was pressed goes off; the
        // other one stays on.
        QTest::newRow("150 in: stays, disabled") << "150%" << true << "150%" << false << true;
        QTest::newRow("55 out: stays, disabled") << "55%" << false << "55%" << true << false;
        // Reaching 150% does not turn the button off. That happens on the next press, which finds
        // no room left.
        QTest::newRow("145 in") << "145%" << true << "150%" << true << true;
        // Text without a number changes nothing: no step, no message, and both buttons stay on.
        QTest::newRow("typed no number") << "abc%" << true << "abc%" << true << true;
        // A typed zoom is held to the buttons' range before a step is taken from it.
        QTest::newRow("typed -20 in") << "-20%" << true << "60%" << true << true;
        QTest::newRow("typed -20 out: stays, disabled") << "-20%" << false << "-20%" << true << false;
        QTest::newRow("typed 0 out: stays, disabled") << "0%" << false << "0%" << true << false;
        QTest::newRow("typed 900 in: stays, disabled") << "900%" << true << "900%" << false << true;
        // 900 is lowered to the upper end, 150, and the step makes it 145.
        QTest::newRow("typed 900 out") << "900%" << false << "145%" << true << true;
    }
    void zoomSteps() {
        QFETCH(QString, from);
        QFETCH(bool, in);
        QFETCH(QString, to);
        QFETCH(bool, upEnabled);
        QFETCH(bool, downEnabled);
        Frmreport& f = Open(InsertReport());
        // Puts the text in as if typed. This alone does not change the zoom, which is why the last
        // comparison expects 1.0 where the button did nothing.
        f.Combosf->SetText(from);
        (in ? f.Cmdup : f.Cmddown)->click();
        QCOMPARE(f.Combosf->Text(), to);
        QCOMPARE(f.Cmdup->isEnabled(), upEnabled);
        QCOMPARE(f.Cmddown->isEnabled(), downEnabled);
        // The zoom follows the buttons; where they change nothing it stays as loaded.
        QCOMPARE(f.Sheet().Layout.Zoom, to == from ? 1.0f : to.chopped(1).toFloat() / 100);
        QVERIFY(env.messages.isEmpty());
    }

    // Choosing 65% keeps the page, re-lays out the bars and centres the sheet where it fits.
    void zoomFromTheList() {
        const qlonglong key = ReportOfPages(3);
        Frmreport& f = Open(key);
        // At a height of 1000 the sheet fits into the area at 65%, which the centring checks below
        // need.
        w->resize(1024, 1000);
        // Moves off page 1, so that a zoom that went back to the first page would be noticed.
        f.Cpagedown_MouseDown(1);
        // A copy of the size, taken before the zoom changes the frame.
        const QSize at100 = f.PicpaperFrame->size();
        f.Combosf->SetListIndex(4);  // "65%"
        QCOMPARE(f.Sheet().Layout.Zoom, 0.65f);
        QCOMPARE(f.Sheet().Counters.PreviewPage, 2);
        QVERIFY(f.PicpaperFrame->width() < at100.width());
        QVERIFY(f.PicpaperFrame->height() < f.Picprview->height());
        QVERIFY(!f.VScroll1->isVisible());
        QVERIFY(!f.HScroll1->isVisible());
        QVERIFY(!f.ShapeJ->isVisible());
        // Half of an odd difference is cut to a whole pixel, so one pixel either way is allowed.
        QVERIFY(qAbs(f.PicpaperFrame->x() - (f.Picprview->width() - f.PicpaperFrame->width()) / 2) <= 1);
        QVERIFY(qAbs(f.PicpaperFrame->y() - (f.Picprview->height() - f.PicpaperFrame->height()) / 2) <= 1);
    }

    // At 150 % the sheet is taller than the area: the vertical bar shows and
    // a wheel notch moves the sheet by 10 mm.
    void wheelMovesTheSheet() {
        // The option holds a factor, not a percentage: 1.5 is 150%.
        SetIni("parameter", "Zoom", "1.5");
        Frmreport& f = Open(InsertReport());
        QVERIFY(f.VScroll1->isVisible());
        QCOMPARE(f.PicpaperFrame->y(), 0);
        QVERIFY(f.VScroll1->Max() > 1);
        const auto wheel = [&](int delta) {
            const QPointF at(10, 10);
            // The wheel angle is in eighths of a degree, so 120 is one notch of 15 degrees. The
            // event goes to the sheet, not to the scroll bar.
            QWheelEvent e(at, f.Picpaper->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
            QApplication::sendEvent(f.Picpaper, &e);
        };
        wheel(-120);  // toward the user: the sheet moves up
        // One unit of the bar stands for 10 mm of the sheet. The calls below take the bar from 0
        // to 1, leave it there, then move it to 3 and back to 2.
        QCOMPARE(f.VScroll1->Value(), 1);
        QCOMPARE(f.PicpaperFrame->y(), Pixels(-10));
        wheel(-60);  // less than a notch moves nothing
        QCOMPARE(f.PicpaperFrame->y(), Pixels(-10));
        // Two notches in one event count as two steps: from 10 mm to 30 mm.
        wheel(-240);
        QCOMPARE(f.PicpaperFrame->y(), Pixels(-30));
        wheel(120);
        QCOMPARE(f.PicpaperFrame->y(), Pixels(-20));
        // A new layout of the bars puts them back to 0 without moving the sheet.
        f.LayoutScrollBars();
        QCOMPARE(f.VScroll1->Value(), 0);
        // The sheet goes back to the top together with the bar; before the new layout it stood at
        // -20 mm.
        QCOMPARE(f.PicpaperFrame->y(), 0);
    }

    void scrollBarsWhenTheSheetIsLarger() {
        SetIni("parameter", "Zoom", "1.5");
        Frmreport& f = Open(InsertReport());
        w->resize(1280, 768);
        QVERIFY(f.PicpaperFrame->width() < f.Picprview->width());  // 1280 px hold the width at 150 %
        QVERIFY(!f.HScroll1->isVisible());
        // Without a horizontal bar the vertical one takes the full height of the area.
        QCOMPARE(f.VScroll1->height(), f.Picprview->height());
        // Resizing lays out the bars again. At 600 pixels the sheet is wider than the area, so the
        // horizontal bar appears too.
        w->resize(600, 768);
        QVERIFY(f.HScroll1->isVisible());
        QVERIFY(f.ShapeJ->isVisible());
        QCOMPARE(f.PicpaperFrame->x(), 0);
        // Turns both widths from pixels back into millimetres, the unit the bar's steps are
        // reckoned in.
        const double sheet = f.PicpaperFrame->width() * 25.4 / 96, area = f.Picprview->width() * 25.4 / 96;
        // One step for each 10 mm that do not fit, plus one, rounded with halves going to the even
        // number. If 64 mm did not fit, that would be 7.4 and so 7; 65 mm would be 7.5 and so 8.
        QCOMPARE(f.HScroll1->Max(), int(std::nearbyint((sheet - area) / 10 + 1)));
        f.HScroll1->SetValue(2);
        QCOMPARE(f.PicpaperFrame->x(), Pixels(-20));
    }

    void missingReport() {
        bool shown = false;
        // Set up before the call, because a modal window would hold the call until it is closed.
        // If the preview did open, the handler notes it and closes it so that the test can end.
        OnModal("Frmreport", [&](QWidget* window) {
            shown = true;
            window->close();
        });
        OpenReportPreview(nullptr, PreviewSource::MainWindow, "999");
        QVERIFY(!shown);
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].text, QString("没有符合条件的数据返回"));
        QCOMPARE(env.messages[0].title, QString("错误"));
        QCOMPARE(env.messages[0].icon, platform::MsgIcon::Error);
        // Nothing drawn: the sheet keeps its back colour only.
        Frmreport& f = Open(999, false);
        // The mask drops the alpha byte, so the rest is compared with plain white. A surface that
        // is null counts as 0 and fails the comparison.
        QCOMPARE(f.Picpaper->Surface().isNull() ? 0 : int(f.Picpaper->Surface().pixel(5, 5) & 0xFFFFFF), 0xFFFFFF);
        QVERIFY(f.Sheet().SheetItemNames.isEmpty());
    }

    void failedLayoutLoad() {
        // The empty entry makes the layout fail to load although the report itself exists. The
        // message then starts with "13: " and the preview does not open.
        SetIni("parameter", "djj3", "");
        bool shown = false;
        OnModal("Frmreport", [&](QWidget* window) {
            shown = true;
            window->close();
        });
        OpenReportPreview(nullptr, PreviewSource::MainWindow, QString::number(InsertReport()));
        QVERIFY(!shown);
        QCOMPARE(env.messages.size(), 1);
        QVERIFY(env.messages[0].text.startsWith("13: "));
        QCOMPARE(env.messages[0].title, QString("错误"));
    }

    // Pictures 2 and 4 only: two working files of their own with the stored
    // bytes; the editor's picture and capture files stay as they were.
    void pictureWorkingFiles() {
        // Pictures of different colours, the second also with a size of its own, so that mixed-up
        // slots would show in the bytes.
        const QByteArray two = JpegBytes(Qt::red), four = JpegBytes(Qt::blue, 40, 30);
        const QStringList editorFiles{"img/rpt1.jpg", "img/rpt2.jpg", "img/image1.jpg", "img/image1.bmp"};
        for (const QString& name : editorFiles) {
            QFile file(env.path(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Each editor file holds its own name as content, so the check below can tell an
            // untouched file without keeping a copy.
            file.write(name.toUtf8());
        }
        // Stands for a file left by an earlier preview. The report has no picture 1, so loading it
        // must remove this file.
        QFile stale(Frmreport::PreviewImageFile(1));
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.close();
        const qlonglong key = InsertReport();
        // The pictures are written as hexadecimal blob literals, straight into columns 2 and 4 of
        // the report.
        env.sql(QString("update reports set rptimage2 = x'%1', rptimage4 = x'%2' where ctid = %3")
                     .arg(QString(two.toHex()), QString(four.toHex()))
                     .arg(key));
        Frmreport& f = Open(key);
        // The index starts at 0 and the picture number at 1: paths[1] is picture 2. An empty path
        // means that the report has no such picture.
        const auto& paths = f.Sheet().SheetPicturePaths;
        QCOMPARE(paths[0], QString());
        QCOMPARE(paths[1], Frmreport::PreviewImageFile(2));
        QCOMPARE(paths[2], QString());
        QCOMPARE(paths[3], Frmreport::PreviewImageFile(4));
        QVERIFY(!QFile::exists(Frmreport::PreviewImageFile(1)));  // the last preview's file went
        QCOMPARE(FileBytes(paths[1]), two);
        QCOMPARE(FileBytes(paths[3]), four);
        for (const QString& name : editorFiles) QCOMPARE(FileBytes(env.path(name)), name.toUtf8());
        QVERIFY(!QFile::exists(env.path("img/rpt4.jpg")));
    }

    // New settings: page 1 again and a fresh count; settings that fail to
    // load keep the layout shown.
    void newSettings() {
        const qlonglong key = ReportOfPages(3);
        Frmreport& f = Open(key);
        f.Cpagedown_MouseDown(1);
        // Together with the page turn above this leaves page 2 at 105%, so the return to page 1
        // and 100% can be seen.
        f.Cmdup->click();
        bool previewDisabled = false;
        OnModal("Frmprintset", [&](QWidget* window) {
            // The cast relies on the handler being called for the window named "Frmprintset".
            auto* settings = static_cast<Frmprintset*>(window);
            // Must be read while the settings window is open; the toolbar is enabled again once it
            // closes.
            previewDisabled = !f.Pictool->isEnabled();
            settings->Thjj2->setText("6");  // wider long texts: more pages
            settings->ButtnSave->click();
        });
        f.CmdPrintSet->click();
        QVERIFY(previewDisabled);
        QVERIFY(f.Pictool->isEnabled());
        QCOMPARE(f.Labelpagedq->text(), QString("第 1 页"));
        // The new value gives the same description more than the three pages it had, which shows
        // that the pages were counted afresh.
        QVERIFY(f.Sheet().Counters.PageCount > 3);
        QCOMPARE(f.Labelpagecount->text(), QString("共 %1 页").arg(f.Sheet().Counters.PageCount));
        QVERIFY(!f.Cpageup->isEnabled());
        QVERIFY(f.Cpagedown->isEnabled());
        QCOMPARE(f.Combosf->Text(), QString("100%"));
        QVERIFY(env.messages.isEmpty());

        // Quit: nothing is loaded again.
        f.Cpagedown_MouseDown(1);
        OnModal("Frmprintset", [](QWidget* window) { static_cast<Frmprintset*>(window)->ButtnQuit->click(); });
        f.CmdPrintSet->click();
        QCOMPARE(f.Labelpagedq->text(), QString("第 2 页"));

        // Closed with the close box after a save: loaded again, and here it fails.
        Frmprintset::Bset = true;
        OnModal("Frmprintset", [](QWidget* window) {
            // Emptied while the window is open, so the load that follows its closing fails.
            core::WriteIniValue("parameter", "djj4", "", platform::OptionsFile());
            window->close();
        });
        // A copy, not a reference, so it keeps the values from before the failed load.
        const ReportLayout before = f.Sheet().Layout;
        f.CmdPrintSet->click();
        // No message had come up before this point, so exactly one shows that the load was tried
        // and failed.
        QCOMPARE(env.messages.size(), 1);
        QVERIFY(env.messages[0].text.startsWith("13: "));
        QCOMPARE(f.Labelpagedq->text(), QString("第 2 页"));
        QCOMPARE(f.Sheet().Layout.SectionGap[4], before.SectionGap[4]);
        // 6 is the value saved in the first part of this test; the failed load has not replaced
        // it.
        QCOMPARE(f.Sheet().Layout.TextLineSpacing, 6.0f);
    }

    // Print: every page on the current printer, no message, the preview as it was.
    void printsEveryPage() {
        const qlonglong key = ReportOfPages(3);
        // Written before Open, which makes the saved printer the current one.
        SetIni("printer", "mPrinter", "Ward");
        Frmreport& f = Open(key);
        QCOMPARE(CurrentPrinter().DeviceName(), QString("Ward"));
        // Page 2 is shown while printing, so that a print run that moved the preview's page would
        // be noticed.
        f.Cpagedown_MouseDown(1);
        f.CmdPrint->click();
        QVERIFY(env.messages.isEmpty());
        QCOMPARE(PdfPages(env.path("out.pdf")), 3);
        QVERIFY(PdfText(env.path("out.pdf"), 1).contains("第1行所见"));
        QVERIFY(PdfText(env.path("out.pdf"), 3).contains(QString("第%1行所见").arg(lines_)));
        QCOMPARE(f.Labelpagedq->text(), QString("第 2 页"));
        QCOMPARE(f.Sheet().Counters.PreviewPage, 2);
        QCOMPARE(f.Sheet().Counters.PageCount, 3);
    }

    // A printer that has gone from the system since it was chosen: the
    // printer error, and nothing printed.
    void printToAPrinterThatHasGone() {
        const qlonglong key = ReportOfPages(1);
        SetIni("printer", "mPrinter", "Ward");
        Frmreport& f = Open(key);
        QCOMPARE(CurrentPrinter().DeviceName(), QString("Ward"));
        // Replaced after Open, so "Ward" was still installed when it became the current printer
        // and is missing when the print starts.
        platform::SetPrinterListFunction([] { return QStringList{"Office"}; });
        f.CmdPrint->click();
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].text, QString(" 482:打印机错误：打印机“Ward”未安装"));
        QCOMPARE(env.messages[0].title, QString("错误"));
        // The error comes before any output: the file is not even created.
        QVERIFY(!QFile::exists(env.path("out.pdf")));
        QCOMPARE(f.Sheet().Counters.PageCount, 1);
    }

    // The main window and the editor open the same report the same way.
    void sameSheetFromBothOpeners() {
        const qlonglong key = InsertReport();
        // Copies kept outside the handlers, because each preview is gone once its window has been
        // closed.
        std::array<QString, kSheetFieldCount> texts[2];
        int i = 0;
        for (auto [source, status] : {std::pair{PreviewSource::MainWindow, "frmmain"},
                                      std::pair{PreviewSource::Editor, "datarecord"}}) {
            OnModal("Frmreport", [&, status](QWidget* window) {
                auto* preview = static_cast<Frmreport*>(window);
                QCOMPARE(preview->OpenStatus, QString(status));
                QVERIFY(preview->isMaximized());
                texts[i++] = preview->Sheet().SheetFieldTexts;
                // Closing the preview lets OpenReportPreview return, so that the loop can go on to
                // the other opener.
                preview->ButtnQuit->click();
            });
            // The key is passed with a blank in front and must still find the report.
            OpenReportPreview(nullptr, source, QString(" %1").arg(key));
        }
        // Shows that both previews were opened; without it two empty sets of texts would also
        // compare as equal.
        QCOMPARE(i, 2);
        QVERIFY(texts[0] == texts[1]);
        QCOMPARE(texts[0][1], QString("张三"));
    }

    void screenshot() {
        // The picture is made on request: the variable names the folder it is saved to, and
        // without it the test is skipped.
        const QString folder = qEnvironmentVariable("SONVARA_SHOTS");
        if (folder.isEmpty()) QSKIP("SONVARA_SHOTS not set");
        // The name belongs to the shared session, not to this test, so it is cleared again at the
        // end.
        core::Mmain().HospitalName = "示例市人民医院";
        const qlonglong key = InsertReport({{"checksymptom", "肝脏大小形态正常，包膜光滑，实质回声均匀。\r\n胆囊大小正常，壁光滑。"},
                                             {"checkconclusion", "肝胆未见明显异常"}});
        env.sql(QString("update reports set rptimage1 = x'%1', rptimage2 = x'%2' where ctid = %3")
                     .arg(QString(JpegBytes(QColor(60, 60, 60), 320, 240).toHex()),
                          QString(JpegBytes(QColor(90, 90, 90), 320, 240).toHex()))
                     .arg(key));
        Frmreport& f = Open(key);
        w->resize(1280, 1000);
        // Runs the event loop for a moment so that the resized window is laid out and painted
        // before it is grabbed.
        QTest::qWait(200);
        QVERIFY(f.grab().save(folder + "/print-preview.png"));
        core::Mmain().HospitalName.clear();
    }
};

QTEST_MAIN(TestPrintPreview)
#include "test_printpreview.moc"
