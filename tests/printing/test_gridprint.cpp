// Grid printing: the page setup read from [gridprint], the bands of rows and
// columns, the pages in their order, merged runs closed at band edges, the
// text cut and placed, the fonts of the first rows; printed to PDF and read
// back with pdfinfo, pdftotext and pdftoppm.
#include <QDir>
#include <QtTest>

#include "core/data/inifile.h"
#include "platform/flexgrid.h"
#include "platform/printers.h"
#include "platform/programfolder.h"
#include "printing/printer.h"
#include "query/gridprint.h"
#include "tests/support/gridprintsupport.h"
#include "tests/support/sessiontest.h"
#include "tests/support/testenv.h"

using platform::MSHFlexGrid;
using query::GridBand;
using query::GridPageSetup;

namespace {
// The file printer's own unprintable border (millimetres) and A4 in twips.
constexpr double kBorderMm = 4.2;

void WriteSetup(const QMap<QString, QString>& values) {
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        core::WriteIniValue("gridprint", it.key(), it.value(), platform::OptionsFile());
}

// A grid without fixed rows, rows x cols, cell texts "R<r>C<c>".
void Fill(MSHFlexGrid& g, int rows, int cols, int height, int width) {
    g.SetFixedRows(0);
    g.SetRows(rows);
    g.SetCols(cols);
    for (int r = 0; r < rows; ++r) {
        g.SetRowHeight(r, height);
        for (int c = 0; c < cols; ++c) g.SetTextMatrix(r, c, QStringLiteral("R%1C%2").arg(r).arg(c));
    }
    for (int c = 0; c < cols; ++c) g.SetColWidth(c, width);
}

QStringList TextsOf(const QList<printing::SurfaceOp>& ops) {
    QStringList out;
    for (const auto& op : ops)
        if (op.kind == printing::SurfaceOp::Text) out << op.text;
    return out;
}
}  // namespace

class TestGridPrint : public SessionTest {
    Q_OBJECT
    QString pdf;

    // Loads the saved setup (margins in millimetres) and checks it loaded.
    GridPageSetup load(const QString& top, const QString& bottom, const QString& left, const QString& right) {
        WriteSetup({{"mPrinter", "Grid PDF"}, {"mPaper", "9"}, {"mColor", "1"}, {"mDirection", "1"},
                    {"mQuality", "-4"}, {"bTop", top}, {"bBotton", bottom}, {"bLeft", left}, {"bRight", right}});
        GridPageSetup setup;
        if (!query::LoadGridPrintSettings(setup)) qFatal("page setup did not load");
        return setup;
    }

public:
    TestGridPrint()
        : SessionTest({.database = false, .signIn = false, .printers = {"Other", "Grid PDF"}, .printTo = "grid.pdf"}) {}

protected:
    void setUp() override {
        pdf = env.path("grid.pdf");
    }
    void tearDown() override {
        // SONVARA_GRID_PDF=<folder> keeps each test's print for a look.
        const QString keep = qEnvironmentVariable("SONVARA_GRID_PDF");
        if (!keep.isEmpty() && QFile::exists(pdf))
            QFile::copy(pdf, keep + "/" + QTest::currentTestFunction() + ".pdf");
    }

private slots:
    void bandsTakeEntriesUpToTheUsableSize_data() {
        QTest::addColumn<QVector<int>>("sizes");
        QTest::addColumn<double>("usable");
        QTest::addColumn<QVector<GridBand>>("bands");
        QTest::newRow("exact fit") << QVector<int>{300, 300, 400} << 1000.0 << QVector<GridBand>{{0, 2}};
        QTest::newRow("one more") << QVector<int>{300, 301, 400} << 1000.0 << QVector<GridBand>{{0, 1}, {2, 2}};
        QTest::newRow("fraction counts") << QVector<int>{500, 500} << 999.99 << QVector<GridBand>{{0, 0}, {1, 1}};
        QTest::newRow("tall row alone") << QVector<int>{200, 1500, 200, 200}
                                        << 1000.0 << QVector<GridBand>{{0, 0}, {1, 1}, {2, 3}};
        QTest::newRow("never loaded") << QVector<int>{270, 0, 270} << 0.0
                                      << QVector<GridBand>{{0, 0}, {1, 1}, {2, 2}};
        QTest::newRow("empty") << QVector<int>{} << 1000.0 << QVector<GridBand>{};
    }
    void bandsTakeEntriesUpToTheUsableSize() {
        QFETCH(QVector<int>, sizes);
        QFETCH(double, usable);
        QFETCH(QVector<GridBand>, bands);
        QCOMPARE(query::CutGridBands(sizes, usable), bands);
    }

    // The setup: margins from millimetres to twips in single precision, the
    // saved printer chosen, its paper applied, the page measured.
    void loadReadsTheSetup() {
        printing::SelectPrinterByName("Other");
        const GridPageSetup s = load("15", "10.5", "0", "-3");
        QCOMPARE(s.PrinterName, QString("Grid PDF"));
        QCOMPARE(s.PaperCode, 9);
        QCOMPARE(s.TopMargin, float(double(15.0f) * 1440 / 25.4));
        QCOMPARE(s.BottomMargin, float(double(10.5f) * 1440 / 25.4));
        QCOMPARE(s.RightMargin, float(double(-3.0f) * 1440 / 25.4));
        QCOMPARE(printing::CurrentPrinter().DeviceName(), QString("Grid PDF"));
        printing::Printer& printer = printing::CurrentPrinter();
        QCOMPARE(s.PageWidth, qint32(std::nearbyint(printer.PrintableWidth())));
        QCOMPARE(s.PageHeight, qint32(std::nearbyint(printer.PrintableHeight())));
        QVERIFY(qAbs(s.PageWidth - (210 - 2 * kBorderMm) * 1440 / 25.4) < 15);
        QVERIFY(qAbs(s.PageHeight - (297 - 2 * kBorderMm) * 1440 / 25.4) < 15);
    }

    // A missing or unreadable paper or margin: the message, the load ends at
    // that key (earlier margins still in millimetres), the printer is not
    // chosen, and the caller is told.
    void failedLoadStopsAtTheKey_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<float>("top");
        QTest::addColumn<float>("left");
        QTest::newRow("no section") << QString() << QString() << 0.0f << 0.0f;
        QTest::newRow("paper empty") << "mPaper" << "" << 0.0f << 0.0f;
        QTest::newRow("left not a number") << "bLeft" << "abc" << 15.0f << 0.0f;
    }
    void failedLoadStopsAtTheKey() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(float, top);
        QFETCH(float, left);
        WriteSetup({{"mPrinter", "Grid PDF"}, {"bTop", "15"}});
        if (key.isEmpty())
            RemoveIniSection(platform::OptionsFile(), "gridprint");
        else
            WriteSetup({{key, value}});
        printing::SelectPrinterByName("Other");
        GridPageSetup s;
        QVERIFY(!query::LoadGridPrintSettings(s));
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].icon, platform::MsgIcon::Error);
        QCOMPARE(env.messages[0].title, QString("错误"));
        QCOMPARE(env.messages[0].text, QString("13：类型不匹配"));
        QCOMPARE(s.TopMargin, top);
        QCOMPARE(s.LeftMargin, left);
        QCOMPARE(s.PageHeight, 0);
        QCOMPARE(printing::CurrentPrinter().DeviceName(), QString("Other"));
    }

    // A saved printer that is not installed: the current one prints, with
    // the saved paper and orientation.
    void unknownPrinterPrintsOnTheCurrentOne() {
        printing::SelectPrinterByName("Other");
        WriteSetup({{"mPrinter", "Gone"}, {"mPaper", "8"}, {"mColor", ""}, {"mDirection", "2"},
                    {"mQuality", "x"}, {"bTop", "10"}, {"bBotton", "10"}, {"bLeft", "10"}, {"bRight", "10"}});
        GridPageSetup s;
        QVERIFY(query::LoadGridPrintSettings(s));
        QVERIFY(env.messages.isEmpty());
        QCOMPARE(printing::CurrentPrinter().DeviceName(), QString("Other"));
        QCOMPARE(printing::CurrentPrinter().PaperCode(), 8);
        MSHFlexGrid g;
        Fill(g, 1, 1, 300, 2000);
        QVERIFY(query::PrintGrid(g, s));
        const QString info = RunTool("pdfinfo", {pdf});
        QVERIFY2(info.contains("A3"), qPrintable(info));
        const auto size = QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+))").match(info);
        QVERIFY(size.hasMatch());
        QVERIFY(size.captured(1).toDouble() > size.captured(2).toDouble());  // landscape
        QVERIFY(PdfText(pdf).contains("R0C0"));
    }

    // Rows that add up exactly to the usable height fit one page; one twip
    // more moves the last row to a page of its own.
    void rowsFillTheUsableHeight_data() {
        QTest::addColumn<int>("extra");
        QTest::addColumn<int>("pages");
        QTest::newRow("exact") << 0 << 1;
        QTest::newRow("one twip more") << 1 << 2;
    }
    void rowsFillTheUsableHeight() {
        QFETCH(int, extra);
        QFETCH(int, pages);
        const GridPageSetup s = load("0", "0", "10", "10");
        const int rows = 10, usable = s.PageHeight;
        MSHFlexGrid g;
        Fill(g, rows, 2, 300, 1500);
        int sum = 0;
        for (int r = 0; r < rows - 1; ++r) sum += g.RowHeight(r);
        g.SetRowHeight(rows - 1, usable - sum);
        if (extra) g.SetRowHeight(3, g.RowHeight(3) + extra);
        QVERIFY(query::PrintGrid(g, s));
        QCOMPARE(PdfPages(pdf), pages);
        QCOMPARE(PdfText(pdf, pages).contains("R9C0"), true);
        QCOMPARE(PdfText(pdf, 1).contains("R9C0"), pages == 1);
    }

    // Two row bands by three column bands: six pages, each column band of
    // the first row band, then those of the second; no header repeated.
    void pagesInBandOrder() {
        const GridPageSetup s = load("10", "10", "10", "10");
        const int usableH = int(s.PageHeight - s.TopMargin - s.BottomMargin);
        const int usableW = int(s.PageWidth - s.LeftMargin - s.RightMargin);
        MSHFlexGrid g;
        Fill(g, 2, 3, usableH * 6 / 10, usableW * 6 / 10);
        QVERIFY(query::PrintGrid(g, s));
        QCOMPARE(PdfPages(pdf), 6);
        for (int page = 1; page <= 6; ++page) {
            const int r = (page - 1) / 3, c = (page - 1) % 3;
            const QString text = PdfText(pdf, page).simplified();
            QCOMPARE(text, QStringLiteral("R%1C%2").arg(r).arg(c));
        }
    }

    // A merged run across a column band edge prints as two closed boxes, its
    // text once in each; the edge between merged cells is left out.
    void mergedRunClosedAtTheBandEdge() {
        const GridPageSetup s = load("10", "10", "10", "10");
        const int usableW = int(s.PageWidth - s.LeftMargin - s.RightMargin);
        MSHFlexGrid g;
        Fill(g, 2, 3, 600, usableW * 4 / 10);
        for (int c = 0; c < 3; ++c) g.SetTextMatrix(0, c, QStringLiteral("合并"));
        g.SetMergeRow(0, true);
        g.SetRow(0);
        g.SetCol(0);
        g.SetCellAlignment(MSHFlexGrid::AlignLeftTop);
        QVERIFY(query::PrintGrid(g, s));
        QCOMPARE(PdfPages(pdf), 2);
        QCOMPARE(PdfText(pdf, 1).count(QStringLiteral("合并")), 1);
        QCOMPARE(PdfText(pdf, 2).count(QStringLiteral("合并")), 1);

        // On paper: in the merged row no line between columns 0 and 1, a line
        // where the band ends; in the row below both lines.
        const int dpi = 100;
        const QImage page = PdfPageImage(pdf, 1, dpi, env.path("page1"));
        QVERIFY(!page.isNull());
        const auto px = [&](double twips) { return int((kBorderMm / 25.4 + twips / 1440.0) * dpi + 0.5); };
        const double x0 = std::nearbyint(s.LeftMargin), y0 = std::nearbyint(s.TopMargin);
        const int inner = px(x0 + g.ColWidth(0)), end = px(x0 + 2 * g.ColWidth(0));
        const int mergedRowY = px(y0 + 500), plainRowY = px(y0 + 600 + 300);
        const auto dark = [&](int x, int y) {
            for (int dx = -1; dx <= 1; ++dx)
                if (qGray(page.pixel(x + dx, y)) < 128) return true;
            return false;
        };
        QVERIFY(!dark(inner, mergedRowY));
        QVERIFY(dark(end, mergedRowY));
        QVERIFY(dark(inner, plainRowY));

        // The same as drawn: each page's part of the run has its own left and
        // right edge, and its text placed within that part.
        printing::RecordingSurface surface;
        query::DrawGridPages(g, s, surface);
        for (int p = 1; p <= 2; ++p) {
            const auto ops = surface.PageOps(p);
            int verticalInRow0 = 0;
            for (const auto& op : ops)
                if (op.kind == printing::SurfaceOp::Line && op.x == op.x2 && op.y == y0) ++verticalInRow0;
            QCOMPARE(verticalInRow0, 2);  // page 1: left of column 0 and right of column 1; page 2: both of column 2
            QCOMPARE(TextsOf(ops).count(QStringLiteral("合并")), 1);
        }
    }

    // A column of 40 twips or less gets its box and no text; a text stops
    // before its carriage return and is cut to the run width less 40.
    void narrowColumnsAndCutTexts() {
        const GridPageSetup s = load("10", "10", "10", "10");
        MSHFlexGrid g;
        Fill(g, 1, 4, 400, 2000);
        g.SetColWidth(0, 40);
        g.SetTextMatrix(0, 0, QStringLiteral("窄列"));
        g.SetColWidth(1, 41);
        g.SetTextMatrix(0, 2, QStringLiteral("第一行\r\n第二行"));
        g.SetColWidth(3, 500);
        g.SetTextMatrix(0, 3, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
        printing::RecordingSurface surface;
        query::DrawGridPages(g, s, surface);
        const QStringList texts = TextsOf(surface.Ops());
        QVERIFY(!texts.contains(QStringLiteral("窄列")));
        QVERIFY(texts.contains(QStringLiteral("第一行")));
        int lines = 0;
        for (const auto& op : surface.Ops()) lines += op.kind == printing::SurfaceOp::Line;
        QCOMPARE(lines, 16);  // four edges of every cell, the narrow one included
        QString cut;
        for (const QString& t : texts)
            if (t.startsWith('A')) cut = t;
        QVERIFY(!cut.isEmpty() && cut.size() < 26);
        QVERIFY(surface.TextWidth(cut) + 40 <= 500);
        QVERIFY(surface.TextWidth(cut + "ABCDEFGHIJKLMNOPQRSTUVWXYZ"[cut.size()]) + 40 > 500);

        QVERIFY(query::PrintGrid(g, s));
        const QString text = PdfText(pdf);
        QVERIFY(!text.contains(QStringLiteral("窄列")));
        QVERIFY(text.contains(QStringLiteral("第一行")));
        QVERIFY(!text.contains(QStringLiteral("第二行")));
        QVERIFY(text.contains(cut));
        QVERIFY(!text.contains(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ")));
    }

    // Every cell of rows 0 to 2 prints in the font of its row's column-0
    // cell, row 3 in the grid's font, later rows in the font last set; the
    // grid's current cell stays where it was.
    void fontsOfTheFirstRows() {
        const GridPageSetup s = load("10", "10", "10", "10");
        MSHFlexGrid g;
        Fill(g, 5, 2, 600, 2500);
        QFont font(QStringLiteral("宋体"));
        font.setPointSizeF(11.25);
        g.SetFont(font);
        const double sizes[] = {18, 9, 14};
        for (int r = 0; r < 3; ++r) {
            g.SetRow(r);
            g.SetCol(0);
            g.SetCellFontSize(sizes[r]);
            g.SetCol(1);
            g.SetCellFontSize(30);  // the cell's own font is not used
        }
        g.SetRow(4);
        g.SetCol(1);
        g.SetCellFontSize(30);
        printing::RecordingSurface surface;
        query::DrawGridPages(g, s, surface);
        QMap<QString, double> printed;
        for (const auto& op : surface.Ops())
            if (op.kind == printing::SurfaceOp::Text) printed[op.text] = op.font.size;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c) QCOMPARE(printed[QStringLiteral("R%1C%2").arg(r).arg(c)], sizes[r]);
        QCOMPARE(printed["R3C1"], 11.25);
        QCOMPARE(printed["R4C1"], 11.25);
        QCOMPARE(g.Row(), 4);
        QCOMPARE(g.Col(), 1);
        QCOMPARE(g.RowSel(), 4);
        QCOMPARE(g.ColSel(), 1);

        QVERIFY(query::PrintGrid(g, s));
        QMap<QString, double> heights;
        for (const PdfWord& w : PdfWords(pdf, 1)) heights[w.text] = w.height();
        QVERIFY2(heights.size() == 10, qPrintable(QStringList(heights.keys()).join(',')));
        for (int r = 0; r < 3; ++r)
            QVERIFY(qAbs(heights[QStringLiteral("R%1C1").arg(r)] - heights[QStringLiteral("R%1C0").arg(r)]) < 0.01);
        QVERIFY(qAbs(heights["R0C0"] / heights["R1C0"] - 2.0) < 0.05);
        QVERIFY(qAbs(heights["R4C1"] - heights["R3C0"]) < 0.01);
    }

    // A print the device does not take: its message, nothing is sent, and
    // the next print is a document of its own from a fresh first page.
    void failedPrintAbandonsItsJob() {
        const GridPageSetup s = load("10", "10", "10", "10");
        MSHFlexGrid g;
        Fill(g, 2, 2, 400, 2000);
        QVERIFY(QDir().mkdir(env.path("blocked.pdf")));
        printing::SetPrintToFile(env.path("blocked.pdf"));
        QVERIFY(!query::PrintGrid(g, s));
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].text, QString("482：打印机错误"));
        QCOMPARE(env.messages[0].title, QString("错误"));
        QCOMPARE(env.messages[0].icon, platform::MsgIcon::Error);
        printing::SetPrintToFile(pdf);
        g.SetTextMatrix(0, 0, QStringLiteral("AGAIN"));
        QVERIFY(query::PrintGrid(g, s));
        QCOMPARE(PdfPages(pdf), 1);
        QCOMPARE(PdfText(pdf).count(QStringLiteral("R1C1")), 1);
        QVERIFY(PdfText(pdf).contains(QStringLiteral("AGAIN")));
    }

    // A grid without rows or columns prints nothing at all.
    void emptyGridPrintsNothing() {
        const GridPageSetup s = load("10", "10", "10", "10");
        MSHFlexGrid g;
        g.SetFixedRows(0);
        g.SetRows(0);
        QVERIFY(query::PrintGrid(g, s));
        QVERIFY(!QFile::exists(pdf));
    }
};

QTEST_MAIN(TestGridPrint)
#include "test_gridprint.moc"
