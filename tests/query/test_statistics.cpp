// The statistics window: the six statistics over whole days, the table with
// its merged title, date and totals rows, exact totals, failed and empty
// runs, printing, the statistic buttons and the painted panels.
#include <QtTest>

#include "core/data/inifile.h"
#include "core/skin/skinpalette.h"
#include "core/tables/reportquery.h"
#include "core/tables/workload.h"
#include "platform/dtpicker.h"
#include "platform/flexgrid.h"
#include "platform/gbk.h"
#include "platform/picturebox.h"
#include "platform/printers.h"
#include "platform/programfolder.h"
#include "platform/qvbotton.h"
#include "printing/printer.h"
#include "query/frmtj.h"
#include "tests/support/gridprintsupport.h"
#include "tests/support/reportfixture.h"
#include "tests/support/sessiontest.h"
#include "tests/support/testenv.h"

using platform::MSHFlexGrid;
using platform::Qvbotton;
using query::FrmTJ;

namespace {

// A report with the columns the statistics read; times "NULL" for no fee.
QString Report(const QString& day, const QString& exam, const QString& fee, const QString& requesting = "NULL",
               const QString& physician = "NULL", const QString& department = "NULL") {
    return QStringLiteral(
               "insert into reports (obligate5, brname, rpdate, times, utpatientid, rpdr, sectionoffice) "
               "values ('%1', '病人%1', '%2', %3, %4, %5, %6);")
        .arg(exam, day, fee, requesting, physician, department);
}

QStringList RowTexts(const MSHFlexGrid& g, int row) {
    return {g.TextMatrix(row, 0), g.TextMatrix(row, 1), g.TextMatrix(row, 2)};
}

}  // namespace

class TestStatistics : public SessionTest {
    Q_OBJECT
    FrmTJ* w = nullptr;
    QString pdf;

    // The window loaded, range and statistic chosen, and the statistic run.
    void run(int statistic, const QDate& from, const QDate& to) {
        w->DTPicker1->SetValue(from);
        w->DTPicker2->SetValue(to);
        w->BtnList_Click(statistic);
        w->CmdTJ_Click();
    }
    // A data row for each of the six statistics.
    static void everyStatistic() {
        QTest::addColumn<int>("statistic");
        for (int k = 0; k < core::kWorkloadStatisticCount; ++k) QTest::newRow(qPrintable(FrmTJ::StatisticTitle(k))) << k;
    }
    QString totals() const { return w->MGrid->TextMatrix(w->MGrid->Rows() - 1, 0); }

public:
    TestStatistics()
        : SessionTest({.signIn = false, .skin = true, .printers = {"Grid PDF"}, .printTo = "statistics.pdf"}) {}

protected:
    void setUp() override {
        pdf = env.path("statistics.pdf");
        w = new FrmTJ;
        w->Load();
    }
    void tearDown() override {
        delete w;
    }

private slots:
    // Statistic 3 over two physicians: a line each with its count and fee
    // sum, the totals row merged across the table; the table's rows.
    void groupsWithCountsAndTotals() {
        env.sql(Report("2024-09-10", "A1", "10", "'王医师'") + Report("2024-09-10", "A2", "20.5", "'王医师'") +
                 Report("2024-09-10", "A3", "5", "'李医师'"));
        run(3, QDate(2024, 9, 10), QDate(2024, 9, 10));
        QVERIFY(env.messages.isEmpty());
        const MSHFlexGrid& g = *w->MGrid;
        QCOMPARE(g.Rows(), 6);
        QCOMPARE(g.Cols(), 3);
        QCOMPARE(g.FixedRows(), 0);
        for (int c = 0; c < 3; ++c) QCOMPARE(g.ColWidth(c), 2000);
        QCOMPARE(RowTexts(g, 0), QStringList(3, "申请医师分类统计"));
        QCOMPARE(RowTexts(g, 2), (QStringList{"申请医师", "人次", "金额"}));
        QMap<QString, QStringList> lines;
        for (int r = 3; r < 5; ++r) lines[g.TextMatrix(r, 0)] = RowTexts(g, r);
        QCOMPARE(lines["王医师"], (QStringList{"王医师", "2", "30.50"}));
        QCOMPARE(lines["李医师"], (QStringList{"李医师", "1", "5.00"}));
        QCOMPARE(RowTexts(g, 5), QStringList(3, "金额合计：35.50   人次合计：3"));
        // The look: title row 450 twips, centred 18 pt; date 9 pt; merged rows.
        QCOMPARE(g.RowHeight(0), 450);
        QCOMPARE(g.CellFont(0, 0).pointSizeF(), 18.0);
        QCOMPARE(g.CellAlignmentAt(0, 0), 4);
        QCOMPARE(g.CellFont(1, 0).pointSizeF(), 9.0);
        QCOMPARE(g.CellFont(3, 0).pointSizeF(), 11.25);
        QCOMPARE(g.CellFont(3, 0).family(), QStringLiteral("宋体"));
        for (int r = 0; r < 6; ++r) QCOMPARE(g.MergeRow(r), r == 0 || r == 1 || r == 5);
        QCOMPARE(g.columnSpan(0, 0), 3);
        QVERIFY(w->CmdPrint->isEnabled());
    }

    // Whatever the statistic, the count total is the number of reports in
    // the range, its first and last day included; reports without a value
    // form one group with an empty first cell.
    void everyStatisticCountsTheWholeRange_data() {
        QTest::addColumn<int>("statistic");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("title");
        QTest::newRow("detail") << 0 << 5 << "工作量明细统计";
        QTest::newRow("by date") << 1 << 3 << "工作量日分类统计";
        QTest::newRow("by month") << 2 << 1 << "工作量月分类统计";
        QTest::newRow("requesting") << 3 << 2 << "申请医师分类统计";
        QTest::newRow("reporting") << 4 << 2 << "检查医师分类统计";
        QTest::newRow("department") << 5 << 2 << "开单科室分类统计";
    }
    void everyStatisticCountsTheWholeRange() {
        QFETCH(int, statistic);
        QFETCH(int, lines);
        QFETCH(QString, title);
        env.sql(Report("2024-08-31", "X1", "100") + Report("2024-09-01", "S1", "1", "'甲'", "'张'", "'内科'") +
                 Report("2024-09-15", "M1", "2", "NULL", "NULL", "''") +
                 Report("2024-09-15", "M2", "3", "''", "'张'", "NULL") +
                 Report("2024-09-30", "E1", "4", "'甲'", "NULL", "'内科'") +
                 Report("2024-09-30", "E2", "NULL", "'甲'", "'张'", "'内科'") + Report("2024-10-01", "X2", "100"));
        run(statistic, QDate(2024, 9, 1), QDate(2024, 9, 30));
        QVERIFY(env.messages.isEmpty());
        QCOMPARE(w->MGrid->Rows(), lines + 4);
        QCOMPARE(w->MGrid->TextMatrix(0, 0), title);
        QCOMPARE(totals(), QString("金额合计：10.00   人次合计：5"));
        if (statistic >= 3) {
            QStringList keys;
            for (int r = 3; r < 3 + lines; ++r) keys << w->MGrid->TextMatrix(r, 0);
            QVERIFY(keys.contains(QString()));
        }
        if (statistic == 1) QCOMPARE(w->MGrid->TextMatrix(3, 0), QString("2024-09-01"));
    }

    // Months in numeric order without a leading zero; the date line.
    void monthsInOrderAndTheDateLine() {
        env.sql(Report("2024-10-02", "O1", "1") + Report("2024-09-05", "S1", "2") + Report("2024-10-31", "O2", "3"));
        run(2, QDate(2024, 9, 1), QDate(2024, 10, 31));
        QCOMPARE(RowTexts(*w->MGrid, 3), (QStringList{"2024年9月", "1", "2.00"}));
        QCOMPARE(RowTexts(*w->MGrid, 4), (QStringList{"2024年10月", "2", "4.00"}));
        QCOMPARE(RowTexts(*w->MGrid, 1), QStringList(3, "统计日期: 2024年09月01日 - 2024年10月31日"));
    }

    // A range without reports shows the message and keeps the earlier table
    // and the print button; a later run with fewer lines leaves none of the
    // first table.
    void emptyRunsKeepAndNewRunsReplace() {
        env.sql(Report("2024-09-01", "A1", "1", "'甲'") + Report("2024-09-01", "A2", "2", "'乙'") +
                 Report("2024-09-02", "A3", "3", "'甲'") + Report("2024-09-03", "A4", "4", "'丙'"));
        run(0, QDate(2024, 9, 1), QDate(2024, 9, 3));
        QCOMPARE(w->MGrid->Rows(), 8);
        QList<QStringList> before;
        for (int r = 0; r < 8; ++r) before << RowTexts(*w->MGrid, r);

        run(1, QDate(2025, 1, 1), QDate(2025, 1, 31));
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].text, QString("没有符合条件的数据返回"));
        QCOMPARE(env.messages[0].title, QString("错误"));
        QCOMPARE(env.messages[0].icon, platform::MsgIcon::Error);
        for (int r = 0; r < 8; ++r) QCOMPARE(RowTexts(*w->MGrid, r), before[r]);
        QVERIFY(w->CmdPrint->isEnabled());

        run(3, QDate(2024, 9, 2), QDate(2024, 9, 3));
        const MSHFlexGrid& g = *w->MGrid;
        QCOMPARE(g.Rows(), 6);
        for (int r = 0; r < g.Rows(); ++r)
            for (const QString& t : RowTexts(g, r)) QVERIFY2(!t.startsWith("A") && !t.startsWith("病人"), qPrintable(t));
        for (int r = 0; r < 6; ++r) QCOMPARE(g.MergeRow(r), r == 0 || r == 1 || r == 5);
        QCOMPARE(g.RowHeight(4), g.RowHeight(3));
        QCOMPARE(totals(), QString("金额合计：7.00   人次合计：2"));
    }

    // Totals are exact: 10,000 fees of 12.34 sum to 123400.00 (single
    // precision would give 123416.82); a report without a fee shows no
    // amount and adds nothing.
    void totalsAreExact() {
        env.sql("with recursive n(i) as (select 1 union all select i + 1 from n where i < 10000) "
                 "insert into reports (obligate5, brname, rpdate, times) "
                 "select 'E' || i, '病人', '2024-09-09', 12.34 from n;");
        env.sql(Report("2024-09-09", "NOFEE", "NULL"));
        run(0, QDate(2024, 9, 9), QDate(2024, 9, 9));
        QCOMPARE(w->MGrid->Rows(), 10001 + 4);
        QCOMPARE(totals(), QString("金额合计：123400.00   人次合计：10001"));
        int noFee = -1;
        for (int r = 3; r < w->MGrid->Rows() - 1; ++r)
            if (w->MGrid->TextMatrix(r, 0) == "NOFEE") noFee = r;
        QVERIFY(noFee > 0);
        QCOMPARE(w->MGrid->TextMatrix(noFee, 2), QString());
        QCOMPARE(w->MGrid->TextMatrix(3, 2), QString("12.34"));
    }

    // Sub-cent fees are summed exactly and rounded once, a half cent away
    // from zero: every statistic over the range shows the same total, and a
    // line shows its own exact amount rounded.
    void subCentFeesGiveOneTotal_data() { everyStatistic(); }
    void subCentFeesGiveOneTotal() {
        QFETCH(int, statistic);
        // 2.675 and 12.345 lie just below their half cents in binary, so
        // double sums land on either side of the half cent depending on the
        // grouping; the exact sum is 25027.175.
        env.sql("with recursive n(i) as (select 1 union all select i + 1 from n where i < 3000) "
                 "insert into reports (obligate5, brname, rpdate, times, utpatientid, rpdr, sectionoffice) "
                 "select 'E' || i, '病人', '2024-09-0' || (1 + i % 9), "
                 "case i % 3 when 0 then 2.675 when 1 then 12.345 else 10.0045 end, "
                 "'申请' || (i % 7), '医师' || (i % 5), '科' || (i % 4) from n;");
        env.sql(Report("2024-09-05", "ONE", "2.675", "'单'", "'单'", "'单'"));
        run(statistic, QDate(2024, 9, 1), QDate(2024, 9, 9));
        QVERIFY(env.messages.isEmpty());
        QCOMPARE(totals(), QString("金额合计：25027.18   人次合计：3001"));
        const MSHFlexGrid& g = *w->MGrid;
        for (int r = 3; r < g.Rows() - 1; ++r)
            if (g.TextMatrix(r, 0) == "ONE" || g.TextMatrix(r, 0) == "单") QCOMPARE(g.TextMatrix(r, 2), QString("2.68"));
    }

    // Fee texts: cents rounded once, a half away from zero.
    void feeTexts_data() {
        QTest::addColumn<double>("fee");
        QTest::addColumn<QString>("text");
        QTest::newRow("2.675") << 2.675 << "2.68";
        QTest::newRow("12.345") << 12.345 << "12.35";
        QTest::newRow("1.005") << 1.005 << "1.01";
        QTest::newRow("12.5") << 12.5 << "12.50";
        QTest::newRow("0.004") << 0.004 << "0.00";
        QTest::newRow("-2.675") << -2.675 << "-2.68";
        QTest::newRow("-0.004") << -0.004 << "0.00";
        QTest::newRow("0") << 0.0 << "0.00";
    }
    void feeTexts() {
        QFETCH(double, fee);
        QFETCH(QString, text);
        QCOMPARE(core::FeeText(core::FeeUnits(fee)), text);
    }

    // Over a long range the statistics read the table in one pass; over a
    // short one they walk the report-date index, as the query window does.
    void longRangesPassOverTheTable_data() { everyStatistic(); }
    void longRangesPassOverTheTable() {
        QFETCH(int, statistic);
        env.sql("with recursive n(i) as (select 0 union all select i + 1 from n where i < 3649) "
                 "insert into reports (obligate5, rpdate, times) select 'E' || i, date('2015-01-01', '+' || i || ' days'), 1 from n;");
        const auto plan = [&](bool dateIndex) {
            const core::QueryResult r = core::QueryRecords("explain query plan " + core::WorkloadStatement(statistic, dateIndex),
                                                           {QString("2015-01-01"), QString("2024-12-31")});
            QStringList l;
            for (r.rs().MoveFirst(); !r.rs().Eof(); r.rs().MoveNext()) l << r.rs().Text(3);
            return l.join(" / ");
        };
        QVERIFY2(!plan(false).contains("reports_rpdate"), qPrintable(plan(false)));
        QVERIFY2(plan(true).contains("reports_rpdate"), qPrintable(plan(true)));
        QVERIFY(!core::DateIndexPays("rpdate", QDate(2015, 1, 1), QDate(2024, 12, 31)));
        QVERIFY(core::DateIndexPays("rpdate", QDate(2024, 9, 1), QDate(2024, 9, 30)));
        // Both ways give the same lines.
        run(statistic, QDate(2015, 1, 1), QDate(2024, 12, 31));
        QCOMPARE(totals(), QString("金额合计：3650.00   人次合计：3650"));
        const core::QueryResult indexed =
            core::QueryRecords(core::WorkloadStatement(statistic, true), {QString("2015-01-01"), QString("2024-12-31")});
        QCOMPARE(w->MGrid->Rows(), indexed.rs().RecordCount() + 4);
    }

    // Printing the table leaves the grid's current cell and selection where
    // the user left them.
    void printingKeepsTheCurrentCell() {
        env.sql(Report("2024-09-01", "P1", "12.5") + Report("2024-09-02", "P2", "0") + Report("2024-09-02", "P3", "1"));
        run(0, QDate(2024, 9, 1), QDate(2024, 9, 2));
        MSHFlexGrid& g = *w->MGrid;
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.viewport()->mapFrom(&g, g.CellRect(4, 1).center()));
        QCOMPARE(g.Row(), 4);
        QCOMPARE(g.Col(), 1);
        w->CmdPrint_Click();
        QCOMPARE(PdfPages(pdf), 1);
        QCOMPARE(g.Row(), 4);
        QCOMPARE(g.Col(), 1);
        QCOMPARE(g.RowSel(), 4);
        QCOMPARE(g.ColSel(), 1);
    }

    // Where no window manager maximises it, the window still fills the screen.
    void opensOverTheWholeScreen() {
        QRect shown;
        OnModal("FrmTJ", [&shown](QWidget* modal) {
            shown = modal->frameGeometry();
            modal->close();
        });
        query::OpenStatistics(nullptr);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(shown.contains(screen), qPrintable(QStringLiteral("%1x%2").arg(shown.width()).arg(shown.height())));
    }

    // Printing: an empty grid has nothing to print; a statistic prints its
    // title in 18 pt and its date line in 9 pt, each once across the table.
    void printingTheTable() {
        w->CmdPrint_Click();
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].text, QString("当前没有报表数据"));
        QCOMPARE(env.messages[0].title, QString("提示"));
        QCOMPARE(env.messages[0].icon, platform::MsgIcon::Information);
        QVERIFY(!QFile::exists(pdf));

        env.sql(Report("2024-09-01", "P1", "12.5") + Report("2024-09-02", "P2", "0"));
        run(0, QDate(2024, 9, 1), QDate(2024, 9, 2));
        w->CmdPrint_Click();
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(PdfPages(pdf), 1);
        const QList<PdfWord> words = PdfWords(pdf, 1);
        QList<PdfWord> title, date;
        for (const PdfWord& word : words) {
            if (word.text == QStringLiteral("工作量明细统计")) title << word;
            if (word.text.startsWith(QStringLiteral("统计日期"))) date << word;
        }
        QCOMPARE(title.size(), 1);
        QCOMPARE(date.size(), 1);
        // A line of the font is somewhat taller than its size in points.
        QVERIFY2(title[0].height() >= 18 && title[0].height() < 18 * 1.6, qPrintable(QString::number(title[0].height())));
        QVERIFY(qAbs(title[0].height() / date[0].height() - 2.0) < 0.05);
        const QString keep = qEnvironmentVariable("SONVARA_GRID_PDF");  // a folder to keep the print in
        if (!keep.isEmpty()) QFile::copy(pdf, keep + "/statistic.pdf");
        const QString text = PdfText(pdf);
        QVERIFY(text.contains(QStringLiteral("12.50")));
        QVERIFY2(text.contains(QStringLiteral("金额合计：12.50")), qPrintable(text));
    }

    // A page setup that does not load: its message at the opening and at the
    // print button, and nothing is printed.
    void failedPageSetupPrintsNothing() {
        delete w;
        RemoveIniSection(platform::OptionsFile(), "gridprint");
        w = new FrmTJ;
        w->Load();
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].text, QString("13：类型不匹配"));
        env.sql(Report("2024-09-01", "P1", "1"));
        run(0, QDate(2024, 9, 1), QDate(2024, 9, 1));
        w->CmdPrint_Click();
        QCOMPARE(env.messages.size(), 2);
        QCOMPARE(env.messages[1].text, QString("13：类型不匹配"));
        QCOMPARE(env.messages[1].title, QString("错误"));
        QVERIFY(!QFile::exists(pdf));
    }

    // The statistic buttons: captions of 26 GBK bytes; each opening marks
    // the detail statistic; another button moves the mark and leaves the
    // grid and the print button alone.
    void statisticButtons() {
        for (int k = 0; k < 6; ++k) {
            QCOMPARE(platform::ToGbk(w->BtnList[k]->Caption()).size(), 26);
            QVERIFY(w->BtnList[k]->Caption().startsWith(FrmTJ::StatisticTitle(k)));
        }
        const auto marked = [this](int k) {
            const Qvbotton* b = w->BtnList[k];
            const bool border = b->BorderStyle(Qvbotton::BorderOut) == 1 && b->BorderStyle(Qvbotton::BorderMove) == 1 &&
                                b->BorderStyle(Qvbotton::BorderDown) == 1;
            const bool plain = b->BorderStyle(Qvbotton::BorderOut) == 0 && b->BorderStyle(Qvbotton::BorderMove) == 0 &&
                               b->BorderStyle(Qvbotton::BorderDown) == 0;
            const auto fill = b->Color(Qvbotton::ColorBottomHover);
            if (border && fill == 0xE6E6E6 && b->Color(Qvbotton::ColorTopHover) == 0xE6E6E6) return 1;
            if (plain && fill == 0xFFFFFF && b->Color(Qvbotton::ColorTopHover) == 0xFFFFFF) return 0;
            return -1;
        };
        QCOMPARE(w->ReportType(), 0);
        for (int k = 0; k < 6; ++k) QCOMPARE(marked(k), k == 0 ? 1 : 0);
        QCOMPARE(w->BtnList[0]->Color(Qvbotton::ColorTextHover), core::Skin().ButtonColor5);
        QCOMPARE(w->BtnList[0]->Color(Qvbotton::ColorFrame), core::Skin().FrameColor);

        env.sql(Report("2024-09-01", "P1", "1"));
        run(0, QDate(2024, 9, 1), QDate(2024, 9, 1));
        const int rows = w->MGrid->Rows();
        w->BtnList[4]->click();
        QCOMPARE(w->ReportType(), 4);
        for (int k = 0; k < 6; ++k) QCOMPARE(marked(k), k == 4 ? 1 : 0);
        QCOMPARE(w->MGrid->Rows(), rows);
        QCOMPARE(w->MGrid->TextMatrix(0, 0), QString("工作量明细统计"));
        QVERIFY(w->CmdPrint->isEnabled());
        w->BtnList[4]->click();  // the marked one: nothing changes
        QCOMPARE(marked(4), 1);
        w->SelectReportType(6);
        QCOMPARE(w->ReportType(), 4);

        delete w;  // the next opening starts again with the detail statistic
        w = new FrmTJ;
        w->Load();
        QCOMPARE(w->ReportType(), 0);
        QCOMPARE(marked(0), 1);
        QCOMPARE(marked(4), 0);
        QVERIFY(!w->CmdPrint->isEnabled());
    }

    // "打印设置" opens the grid page setup window; nothing is read back.
    void printSettingsOpenTheGridPageSetup() {
        bool shown = false;
        OnModal("FrmfindGrid", [&shown](QWidget* modal) {
            shown = modal->windowTitle() == QStringLiteral("打印设置");
            modal->close();
        });
        w->CmdPrintSet->click();
        QVERIFY(shown);
        QCOMPARE(w->windowTitle(), QString("统计报表"));
        QVERIFY(w->windowState() & Qt::WindowMaximized);
        QCOMPARE(w->DTPicker1->Value(), QDate::currentDate());
        QCOMPARE(w->DTPicker2->Value(), QDate::currentDate());
        QVERIFY(!w->CmdPrint->isEnabled());
    }

    // The bands: a frame-coloured top line, 20 gradient rows and a frame line
    // on pixel row 21 on both left panels; the grid title band shaded over
    // its whole height; the Quit button 16 pixels from the right end.
    void paintedPanels() {
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const core::SkinPalette& s = core::Skin();
        const auto color = [](const QImage& img, int x, int y) { return img.pixelColor(x, y).rgb() & 0xFFFFFF; };
        const auto win = [](platform::WinColorValue v) { return platform::WinColor(v).rgb() & 0xFFFFFF; };
        for (platform::PictureBox* panel : {w->Picrptsel, w->Pictj}) {
            const QImage& img = panel->Surface();
            const int mid = panel->width() / 2;
            QCOMPARE(color(img, mid, 0), win(s.FrameColor));
            QCOMPARE(color(img, mid, 21), win(s.FrameColor));
            QCOMPARE(color(img, mid, 20), win(s.AccentColor));
            QVERIFY(color(img, mid, 1) != win(s.AccentLightColor));
            for (int y = 2; y <= 20; ++y) QVERIFY(qGray(color(img, 3, y)) <= qGray(color(img, 3, y - 1)));
            QCOMPARE(color(img, 0, panel->height() / 2), win(s.FrameColor));
            QCOMPARE(color(img, panel->width() - 1, panel->height() / 2), win(s.FrameColor));
        }
        QCOMPARE(w->Pictjline->Y1(), w->Pictj->height() - 1);
        QCOMPARE(w->Pictjline->BorderColor(), s.FrameColor);
        const QImage& band = w->Pictitle->Surface();
        const int H = w->Pictitle->height();
        QCOMPARE(color(band, 5, 0), win(s.FrameColor));
        QCOMPARE(color(band, 5, H - 1), win(s.FrameColor));
        QVERIFY(color(band, 5, 1) != color(band, 5, H - 2));
        QCOMPARE(w->Pictitle->width(), w->width() - w->Pictitle->x() - 4);
        QCOMPARE(w->MGrid->width(), w->Picgrid->width() - 2);

        const auto quitGap = [this] { return w->Pictool->width() - (w->ButtnQuit->x() + w->ButtnQuit->width()); };
        QCOMPARE(quitGap(), 16);
        w->setWindowState(Qt::WindowNoState);
        w->resize(900, 640);
        QTRY_COMPARE(w->Pictool->width(), 900);
        QCOMPARE(quitGap(), 16);
        QCOMPARE(w->Pictitle->width(), 900 - w->Pictitle->x() - 4);
        QCOMPARE(w->Pictjline->Y1(), w->Pictj->height() - 1);
        w->resize(500, 380);  // below 8000 x 6000 twips the panels stay
        QTRY_COMPARE(w->Pictool->width(), 500);
        QCOMPARE(w->Pictitle->width(), 900 - w->Pictitle->x() - 4);
        QCOMPARE(quitGap(), 16);
    }
};

QTEST_MAIN(TestStatistics)
#include "test_statistics.moc"
