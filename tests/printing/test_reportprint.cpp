// A stored report printed on the sheet to PDF and read back with poppler.
#include <QtTest>

#include "core/session.h"
#include "platform/picturebox.h"
#include "platform/printers.h"
#include "printing/printer.h"
#include "printing/reportsheet.h"
#include "tests/support/pdftext.h"
#include "tests/support/sessiontest.h"
#include "tests/support/sheetfixture.h"

using namespace printing;

namespace {
// Text without any blank or line break, to find texts across the layout's spacing.
QString Squeezed(const QString& text) {
    // Both sides of a comparison have to go through this when a text may wrap: the spaced title "超
    // 声 检 查 报 告 单" becomes "超声检查报告单", and a text cut over several lines becomes one run again.
    QString out;
    for (QChar c : text)
        if (!c.isSpace()) out += c;
    return out;
}

// The CR LF before 双肾 is deliberate: aStoredReportPrintsOnOneSheet checks that 双肾 does not share a
// line with the opening words. Squeezed drops the break again for the comparison of the whole
// text.
const QString kFindings = QStringLiteral(
    "肝脏形态大小正常，包膜光整，实质回声均匀，肝内管道结构清晰。胆囊大小正常，壁光滑，囊内未见异常回声。"
    "脾脏厚径正常，实质回声均匀。胰腺显示清晰，形态大小正常。\r\n双肾大小形态正常，集合系统未见分离。");
const QString kConclusion = QStringLiteral("肝胆脾胰双肾未见明显异常，建议定期复查，如有不适请及时就诊，必要时进一步检查。");

// Counts the table rows that pdfimages lists, one for each image. With no output at all the sum is
// 0 - 2, and qMax turns that into 0 images instead of a negative count.
int PdfImages(const QString& file) {
    const QStringList rows = RunTool("pdfimages", {"-list", file}).split('\n', Qt::SkipEmptyParts);
    return qMax(0, static_cast<int>(rows.size()) - 2);  // two heading rows
}
}  // namespace

// Each test stores a report, fills a sheet from that row, renders it and reads the resulting PDF
// through the poppler tools. The sheet and the PDF path are set anew in setUp, so counters and
// layout changes do not pass from one test to the next.
class TestReportPrint : public SessionTest {
    Q_OBJECT
    ReportSheet* sheet = nullptr;
    QString pdf;

    // The order matters: the field texts come from the stored row, the layout is loaded next, and
    // only a loaded layout can be handed to the printer before the render. Tests that need to
    // change the layout in between repeat the steps themselves instead of calling this.
    void PrintReport(qlonglong key) {
        FillSheetFromReport(*sheet, env, key);
        // LoadPrintLayout answers false when the layout is usable, hence the negation.
        QVERIFY(!sheet->LoadPrintLayout());
        ApplyLayoutToPrinter(sheet->Layout);
        // The second argument does not limit a print: threeHundredLinesPrintOnSeveralPages comes
        // through this same call and expects three pages or more.
        sheet->RenderReport(RenderMode::Print, 1);
        QVERIFY2(env.messages.isEmpty(), qPrintable(env.lastMessage()));
    }

public:
    // The printed output goes to sheet.pdf; setUp asks the environment for the path of the same
    // name, so the two names must stay equal.
    TestReportPrint() : SessionTest({.signIn = false, .printers = {"Office"}, .printTo = "sheet.pdf"}) {}

protected:
    void setUp() override {
        pdf = env.path("sheet.pdf");
        sheet = new ReportSheet;
        // HospitalName belongs to the shared program state and not to the sheet, so it is set for
        // each test and cleared again in tearDown. Otherwise a name set by theNameLine would reach
        // later tests.
        core::Mmain().HospitalName = QStringLiteral("第一人民医院");
    }
    void tearDown() override {
        delete sheet;
        core::Mmain().HospitalName.clear();
    }

private slots:
    // Runs once before the first test, so the fonts are in place before any sheet is measured or
    // printed.
    void initTestCase() { InstallSheetFonts(); }

    // Each row gives the columns to store, a position in the list of sheet texts and the text
    // expected there. Columns that a row leaves out are up to InsertReport; "age with its unit"
    // relies on this for its unit 岁.
    void sheetTextsOfAStoredRow_data() {
        QTest::addColumn<QVariantMap>("columns");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("text");
        // A number is written with a leading blank, so 35 becomes " 35" and then takes its unit.
        // The same blank stands before the fee and the examination count, while dates and texts
        // have none.
        QTest::newRow("age with its unit") << QVariantMap{{"age", 35}} << 3 << " 35岁";
        QTest::newRow("fractional age") << QVariantMap{{"age", 1.5}, {"ageunit", "月"}} << 3 << " 1.5月";
        // A Null number gives no digits and no blank, but the unit is still appended. The fee has
        // no unit, so its Null gives an empty text.
        QTest::newRow("no age: the unit alone") << QVariantMap{{"age", QVariant()}} << 3 << "岁";
        QTest::newRow("fee") << QVariantMap{{"times", 120.5}} << 14 << " 120.5";
        QTest::newRow("no fee") << QVariantMap{{"times", QVariant()}} << 14 << "";
        QTest::newRow("examination count") << QVariantMap{{"obligate1", 2}} << 20 << " 2";
        QTest::newRow("examination date") << QVariantMap{{"pgdate", "2024-03-05"}} << 9 << "2024-03-05";
        QTest::newRow("a text as stored") << QVariantMap{{"checksymptom", "甲\r\n乙"}} << 18 << "甲\r\n乙";
        QTest::newRow("Null text") << QVariantMap{{"bedid", QVariant()}} << 5 << "";
    }
    void sheetTextsOfAStoredRow() {
        QFETCH(QVariantMap, columns);
        QFETCH(int, position);
        QFETCH(QString, text);
        // The row goes through the database and back, so the texts are made from the types a query
        // returns and not from the QVariants of the table above.
        const qlonglong key = InsertReport(columns);
        core::QueryResult r = core::QueryRecords("select * from reports where ctid = ?", {key});
        QVERIFY(r.ok());
        const auto texts = SheetFieldTextsOf(r.rs());
        QCOMPARE(texts[position], text);
        // Positions 0 and 25 are the two ends of the list and stay empty for every row, so a
        // layout slot that points at either prints an empty value.
        QCOMPARE(texts[0], QString());
        QCOMPARE(texts[25], QString());
    }

    void aStoredReportPrintsOnOneSheet() {
        // Pictures 1 and 3 leave a gap at 2, which shows that an empty place neither ends the
        // picture row nor counts as an image.
        PrintReport(StoreSheetReport(kFindings, kConclusion, {1, 3}));
        QCOMPARE(PdfPages(pdf), 1);
        QCOMPARE(sheet->Counters.PageCount, 1);
        const QString text = PdfText(pdf);
        const QString flat = Squeezed(text);
        QVERIFY2(flat.startsWith("第一人民医院超声检查报告单"), qPrintable(text));
        // Captions followed by ": " and their values, in grid order.
        for (const char* pair : {"检查号:20240305001", "病人姓名:张三", "性别:男", "年龄:35岁", "科室:内科", "床号:12",
                                 "住院号:100", "门诊号:200", "申请医师:李医生", "检查日期:2024-03-05",
                                 "检查部位:肝,胆,脾", "机器名称:US-3", "临床诊断:腹痛待查"})
            QVERIFY2(flat.contains(QString::fromUtf8(pair)), pair);
        // The first grid row on one line of text, left to right.
        const QString firstRow = text.split('\n').filter(QStringLiteral("检 查 号")).value(0);
        // Squeezed text could not show this: the positions are compared within one unsqueezed
        // line, which proves that the three values share a row and stand in column order.
        QVERIFY(firstRow.indexOf("20240305001") < firstRow.indexOf("张三"));
        QVERIFY(firstRow.indexOf("张三") < firstRow.indexOf("男"));
        // The long texts wrap: every character is there, over more than one line.
        QVERIFY(flat.contains("超声描述:" + Squeezed(kFindings)));
        QVERIFY(flat.contains("诊断意见:" + Squeezed(kConclusion)));
        QVERIFY(text.split('\n').filter(QStringLiteral("肝脏形态大小正常")).value(0).contains("双肾") == false);
        // Signatures and footer.
        QVERIFY(flat.contains("报告日期:2024-03-05"));
        QVERIFY(flat.contains("报告医师:管理员"));
        QVERIFY(flat.contains("复核医师:王医生"));
        // Squeezing also removes the blank between date and time, so the pattern has the two
        // digits of the day directly followed by the two of the hour, as in 2024/03/0609:05.
        QVERIFY(QRegularExpression("打印日期：\\d{4}/\\d{2}/\\d{2}\\d{2}:\\d{2}本报告仅供临床参考").match(flat).hasMatch());
        // Pictures 1 and 3 on the sheet.
        QCOMPARE(PdfImages(pdf), 2);
    }

    // An archived sheet is found by what it says: pdftotext reads back the
    // exam number with its digits, the title and the fields as printed.
    void thePrintedTextReadsBackAsWritten() {
        // Digits and Latin letters stand between Chinese characters here, where a change of font
        // or a wrong character map would show up in the text read back. The text is short because
        // it is searched for unsqueezed and so has to stay on one line.
        const QString findings = QStringLiteral("左肾长径4mm，见无回声区，页边门诊号M200");
        PrintReport(InsertReport({{"obligate5", "E-LONG-300"},
                                  {"checksymptom", findings},
                                  {"checkconclusion", QStringLiteral("长期随访，复查见报告")},
                                  {"facility", "US-3"}}));
        const QString text = PdfText(pdf);
        // The raw text is searched, so the blanks inside the title and the captions count as well.
        for (const QString& expected :
             {QStringLiteral("E-LONG-300"), QStringLiteral("超 声 检 查 报 告 单"), QStringLiteral("第一人民医院"),
              QStringLiteral("检 查 号"), QStringLiteral("张三"), QStringLiteral("2024-03-05"), QStringLiteral("Z100"),
              QStringLiteral("US-3"), findings, QStringLiteral("长期随访，复查见报告"), QStringLiteral("35岁")})
            QVERIFY2(text.contains(expected), qPrintable(expected + "\n" + text));
    }

    // The titles column counts how often the report title appears. A name that is empty or of two
    // blanks is replaced by the title, which then stands on the name line and on its own line, so
    // 2. Three blanks are printed as a name, which leaves 1.
    void theNameLine_data() {
        QTest::addColumn<QString>("hospital");
        QTest::addColumn<int>("titles");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("empty") << "" << 2 << "超 声 检 查 报 告 单";
        QTest::newRow("two blanks") << "  " << 2 << "超 声 检 查 报 告 单";
        QTest::newRow("three blanks print blank") << "   " << 1 << "超 声 检 查 报 告 单";
        QTest::newRow("a name") << "城东医院" << 1 << "城东医院";
    }
    void theNameLine() {
        QFETCH(QString, hospital);
        QFETCH(int, titles);
        QFETCH(QString, firstLine);
        core::Mmain().HospitalName = hospital;
        PrintReport(StoreSheetReport("肝脏未见异常", "未见异常"));
        const QString text = PdfText(pdf);
        QCOMPARE(Squeezed(text).count("超声检查报告单"), titles);
        QCOMPARE(text.split(QChar('\n'), Qt::SkipEmptyParts).first().trimmed(), firstLine);
        // The title only stands in for the name on paper; the shared name must not be overwritten
        // by it.
        QCOMPARE(core::Mmain().HospitalName, hospital);
    }

    void threeHundredLinesPrintOnSeveralPages() {
        PrintReport(StoreSheetReport(NumberedLines(300), kConclusion, {2}));
        const int pages = PdfPages(pdf);
        QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
        QCOMPARE(sheet->Counters.PageCount, pages);
        const QString flat = Squeezed(PdfText(pdf));
        for (int i = 1; i <= 300; ++i)
            QVERIFY2(flat.count(QStringLiteral("第%1行肝脏").arg(i)) == 1, qPrintable(QString::number(i)));
        // The conclusion follows; its caption may close one page and its text open the next.
        QVERIFY(flat.indexOf("诊断意见:") > flat.indexOf("第300行"));
        QVERIFY(flat.indexOf(Squeezed(kConclusion)) > flat.indexOf("诊断意见:"));
        // Reads every page by itself, since a header or footer missing from one page would go
        // unnoticed in the text of the whole document.
        for (int page = 1; page <= pages; ++page) {
            const QString p = Squeezed(PdfText(pdf, page));
            QVERIFY2(p.startsWith("第一人民医院超声检查报告单"), qPrintable(QString::number(page)));
            QVERIFY(p.contains("检查号:20240305001"));
            QVERIFY(p.contains("报告日期:2024-03-05"));
            QVERIFY(p.contains("报告医师:管理员"));
            QVERIFY(p.contains("打印日期："));
            QVERIFY(p.endsWith("本报告仅供临床参考"));
        }
        // The picture row is on the first page only.
        QCOMPARE(PdfImages(pdf), 1);
    }

    void aFailedPrintSendsNoSheet() {
        // 150 lines fill whole pages before the conclusion is reached, so the failure comes when
        // part of the document has already been drawn.
        const qlonglong key = StoreSheetReport(NumberedLines(150), kConclusion);
        FillSheetFromReport(*sheet, env, key);
        QVERIFY(!sheet->LoadPrintLayout());
        // A conclusion slot whose position is no number fails the render on page 3 or so.
        sheet->Layout.Slots[22].FieldId = QStringLiteral("十九");
        sheet->RenderReport(RenderMode::Print, 1);
        QCOMPARE(env.messages.size(), 1);
        QVERIFY(env.lastMessage().startsWith(" 13:"));
        QCOMPARE(env.messages[0].title, QString("错误"));
        // The pages drawn before the failure must not reach the printer, so no file may exist, and
        // PageCount keeps the 0 of a new sheet.
        QVERIFY(!QFile::exists(pdf));
        QCOMPARE(sheet->Counters.PageCount, 0);
        // The next print starts a document of its own.
        sheet->Layout.Slots[22].FieldId = QStringLiteral("19");
        sheet->RenderReport(RenderMode::Print, 1);
        QVERIFY(QFile::exists(pdf));
        QCOMPARE(PdfPages(pdf), sheet->Counters.PageCount);
    }

    // A preview page too large to be had in memory is a failed render with
    // its message, not a black sheet.
    void aPreviewPageThatCannotBeDrawnFails() {
        platform::PictureBox frame;
        auto* paper = new platform::PictureBox(&frame);
        sheet->SetPreviewBoxes(&frame, paper);
        FillSheetFromReport(*sheet, env, StoreSheetReport(kFindings, kConclusion));
        QVERIFY(!sheet->LoadPrintLayout());
        // A value that this report would not give, so the check at the end can tell an untouched
        // counter from one that was set again.
        sheet->Counters.PageCount = 4;
        // Past what the loader lets through: a page of some 100 GB.
        sheet->Layout.Zoom = 180;
        sheet->RenderReport(RenderMode::Preview, 0);
        QCOMPARE(env.messages.size(), 1);
        QVERIFY2(env.lastMessage().startsWith(" 7:内存不足"), qPrintable(env.lastMessage()));
        QCOMPARE(sheet->Counters.PageCount, 4);
    }

    void thePreviewDrawsOnItsPictureBox() {
        platform::PictureBox frame;
        auto* paper = new platform::PictureBox(&frame);
        frame.SetBackColor(platform::Rgb(255, 255, 255));
        paper->SetBackColor(platform::Rgb(255, 255, 255));
        sheet->SetPreviewBoxes(&frame, paper);
        FillSheetFromReport(*sheet, env, StoreSheetReport(kFindings, kConclusion, {1}));
        QVERIFY(!sheet->LoadPrintLayout());
        sheet->Layout.Zoom = 0.8f;
        sheet->RenderReport(RenderMode::Preview, 0);
        QVERIFY2(env.messages.isEmpty(), qPrintable(env.lastMessage()));
        QCOMPARE(sheet->Counters.PageCount, 1);
        const PageMetrics& M = sheet->Metrics;
        // The sheet is the page plus the printer's border on each side, in screen pixels.
        QCOMPARE(paper->x(), qRound(M.OffsetX * 96 / 25.4));
        QCOMPARE(paper->width(), qRound(M.PageWidth * 96 / 25.4));
        QCOMPARE(frame.height(), qRound((M.PageHeight + 2 * M.OffsetY) * 96 / 25.4));
        // The zoomed width is only near 80 % of the printable width, so the ratio may be off by up
        // to 0.05.
        QVERIFY2(qAbs(M.PageWidth / sheet->Layout.PrintableWidth - 0.8) < 0.05, qPrintable(QString::number(M.PageWidth)));
        // Rule 1 spans the usable width in the rule colour, 2 pixels at 80 %.
        const QImage& image = paper->Surface();
        int ruleRow = -1;
        const int middle = image.width() / 2;
        // Looks for the topmost row that is black at every seventh pixel between the left margin
        // and the middle. A row of text has white gaps at some of these points and drops out at
        // the first one, so the first full match is the rule.
        for (int y = 0; y < image.height() && ruleRow < 0; ++y) {
            bool rule = true;
            for (int x = qRound(M.LeftMargin * 96 / 25.4) + 2; x < middle && rule; x += 7)
                rule = image.pixelColor(x, y) == QColor(0, 0, 0);
            if (rule) ruleRow = y;
        }
        QVERIFY(ruleRow > 0);
        // The row found is the upper one of the rule: the next must be black too and the one after
        // it white, which makes exactly 2 pixels.
        QCOMPARE(image.pixelColor(middle, ruleRow + 1), QColor(0, 0, 0));
        QCOMPARE(image.pixelColor(middle, ruleRow + 2), QColor(255, 255, 255));
    }
};

// The test class is declared in this source file, so the moc output has to be included after it;
// without that the Q_OBJECT members would not link.
QTEST_MAIN(TestReportPrint)
#include "test_reportprint.moc"
