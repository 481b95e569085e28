// The report sheet renderer on recording surfaces: page metrics, header and
// item grid, long texts, footer and paging, measured on the recording
// surface's fixed model (a character one em wide, a line one em high).
#include <QtTest>

#include "core/session.h"
#include "printing/reportsheet.h"
#include "tests/support/sessiontest.h"
#include "tests/support/testenv.h"

using namespace printing;

// The cases table stores its checks as std::function values; the declaration lets QTest keep them
// in a column and QFETCH take them out by type.
Q_DECLARE_METATYPE(std::function<void(ReportSheet&)>)

namespace {
// The font size whose em is `mm` millimetres on the recording surface.
float SizeForEm(double mm) { return static_cast<float>(mm * 72.0 / 25.4); }

// In points this is 4 * 72 / 25.4, about 11.34. Because characters are as wide as lines are high,
// one constant serves for both directions.
constexpr double kEm = 4;  // every font of the fixture: 4 mm characters and lines

// Layout and metrics hold floats while the expected values are doubles, so positions are compared
// to a thousandth of a millimetre and not for equality.
bool Near(double a, double b) { return qAbs(a - b) < 1e-3; }

// A layout with round numbers: a 180 × 260 mm page, 10 mm margins, items 5 mm
// apart, long-text lines 2 mm apart, every font 4 mm.
ReportLayout FixtureLayout() {
    // The margins leave 180 - 20 = 160 mm of usable width, so a quarter column is 40 mm. The
    // expected positions below are worked out from these numbers; a change here moves nearly all
    // of them.
    ReportLayout L;
    L.TopMargin = L.BottomMargin = L.LeftMargin = L.RightMargin = 10;
    L.ItemSpacing = 5;
    L.TextLineSpacing = 2;
    L.SectionGap = {0, 3, 3, 3, 3};
    L.PictureWidth = 40;
    L.PictureHeight = 30;
    L.Zoom = 1;
    // Pictures are off by default so that the body follows directly on the header; the cases about
    // pictures switch them on.
    L.PrintPictures = false;
    L.RuleColor = 0x0000FF;
    L.FooterText = QStringLiteral("仅供参考");
    // The fonts are numbered from 1, so entry 0 is left as it is.
    for (int k = 1; k <= 9; ++k) {
        L.Fonts[k].FontName = QStringLiteral("宋体");
        L.Fonts[k].FontSize = SizeForEm(kEm);
    }
    // The same size as the recording surfaces made in setUp; the two have to be changed together.
    L.PrintableWidth = 180;
    L.PrintableHeight = 260;
    L.PrintOffsetX = L.PrintOffsetY = 4;
    return L;
}

// Keeps the order of drawing, so an index into the result means first drawn, second drawn and so
// on.
QList<SurfaceOp> OpsOf(const QList<SurfaceOp>& ops, SurfaceOp::Kind kind) {
    QList<SurfaceOp> out;
    for (const SurfaceOp& op : ops)
        if (op.kind == kind) out << op;
    return out;
}

// The first text op with this text; kind Clear when there is none.
SurfaceOp TextOp(const QList<SurfaceOp>& ops, const QString& text) {
    for (const SurfaceOp& op : ops)
        if (op.kind == SurfaceOp::Text && op.text == text) return op;
    // Callers use this as the sign that a text was not drawn: they test either the kind or the
    // empty text. Its coordinates mean nothing.
    return SurfaceOp(SurfaceOp::Clear);
}
}  // namespace

// Runs the renderer on two surfaces that only note what is drawn. Most tests set slots and field
// texts, call one step or a whole render, and compare the noted operations with positions worked
// out by hand from FixtureLayout.
class TestReportSheet : public SessionTest {
    Q_OBJECT
    ReportSheet* sheet = nullptr;
    // The test owns both surfaces; the sheet is only handed the pointers.
    RecordingSurface* print = nullptr;
    RecordingSurface* preview = nullptr;

    QList<SurfaceOp> PrintOps() const { return print->Ops(); }
    QList<SurfaceOp> Lines() const { return OpsOf(print->Ops(), SurfaceOp::Line); }

public:
    // No database and no signed-in user: the field texts are written straight into the sheet.
    TestReportSheet() : SessionTest({.database = false, .signIn = false}) {}

protected:
    void setUp() override {
        core::Mmain().HospitalName = QStringLiteral("第一人民医院");
        sheet = new ReportSheet;
        print = new RecordingSurface(QSizeF(180, 260));
        preview = new RecordingSurface(QSizeF(180, 260));
        sheet->SetPrintSurface(print);
        sheet->SetPreviewSurface(preview);
        // Every test starts from the plain layout and may change it freely.
        sheet->Layout = FixtureLayout();
        // A fixed clock makes the printed date and time in the footer a constant that can be
        // compared.
        sheet->Now = [] { return QDateTime(QDate(2024, 3, 6), QTime(9, 5)); };
    }
    void tearDown() override {
        // The sheet goes first because it still holds pointers to the two surfaces.
        delete sheet;
        delete print;
        delete preview;
        core::Mmain().HospitalName.clear();
    }

private slots:
    // One table of cases, each a small arrangement and what it must give.
    void cases_data() {
        using Check = std::function<void(ReportSheet&)>;
        // Each check is stored here and run later by cases(). The lambdas catch this and not the
        // surfaces, so print and preview are read when the check runs and are the ones setUp has
        // made by then.
        QTest::addColumn<Check>("check");

        QTest::newRow("page breaks only above the content limit") << Check([this](ReportSheet& s) {
            s.ComputePageMetrics(RenderMode::Print);
            s.ComputeBottomReserve(RenderMode::Print);
            // With no signature slot set the reserve is 10 + 4 + 4 + 7.5 = 25.5 mm, so the limit
            // lies at 260 - 25.5 = 234.5 mm.
            const double limit = s.Metrics.PageHeight - s.Metrics.BottomReserve;
            print->SetCurrentY(limit);
            // A position exactly on the limit still belongs to the page, and nothing may be drawn
            // by merely asking.
            QVERIFY(!s.CheckPageBreak(RenderMode::Print, 0));
            QVERIFY(print->Ops().isEmpty());
            QCOMPARE(s.Counters.PageNumber, 1);
            print->SetCurrentY(limit + 0.01);
            // The result is false here as well although a new page has begun: it tells the caller
            // to go on and does not say whether a break took place. The page number shows the
            // break.
            QVERIFY(!s.CheckPageBreak(RenderMode::Print, 0));
            QCOMPARE(s.Counters.PageNumber, 2);
            QCOMPARE(print->Pages(), 2);
            QVERIFY(print->PageOps(1).last().text.startsWith("打印日期： "));  // the footer ends page 1
            QCOMPARE(TextOp(print->PageOps(2), "第一人民医院").y, 10.0);   // the header starts page 2
        });

        QTest::newRow("bottom reserve by the signature slots set") << Check([](ReportSheet& s) {
            // Margin + font 9 + font 6 + the signature part, every line 4 mm.
            s.ComputePageMetrics(RenderMode::Print);
            s.ComputeBottomReserve(RenderMode::Print);
            // 25.5 mm. Each signature line that is in use then adds its own 4 mm and one spacing
            // of 5 mm, which gives 34.5 and 43.5 mm in the two steps below.
            QVERIFY(Near(s.Metrics.BottomReserve, 10 + 4 + 4 + 1.5 * 5));
            s.Layout.Slots[28].FieldId = "11";  // either field counts
            s.ComputeBottomReserve(RenderMode::Print);
            QVERIFY(Near(s.Metrics.BottomReserve, 10 + 4 + 4 + 4 + 2.5 * 5));
            // Here only the caption is set and no FieldId, the reverse of slot 28 above, and the
            // line is counted just the same.
            s.Layout.Slots[26].Caption = "报告日期";
            s.ComputeBottomReserve(RenderMode::Print);
            QVERIFY(Near(s.Metrics.BottomReserve, 10 + 4 + 4 + 2 * 4 + 3.5 * 5));
        });

        QTest::newRow("FieldId 26 shows the message and leaves rule 2 undrawn") << Check([this](ReportSheet& s) {
            // The texts end at position 25, so 26 is the first position outside them.
            s.Layout.Slots[9] = {"临床科室", "26"};
            s.ComputePageMetrics(RenderMode::Print);
            s.DrawReportHeader(RenderMode::Print, false);
            QCOMPARE(env.messages.size(), 1);
            QCOMPARE(env.messages[0].title, QString("错误"));
            QCOMPARE(env.messages[0].icon, platform::MsgIcon::Error);
            QVERIFY(env.lastMessage().startsWith(" 9:"));
            // Rule 1 lies above the failing row and is already drawn. The caption is drawn before
            // the value is looked up, so it stands too, and everything after the lookup is
            // missing.
            QCOMPARE(Lines().size(), 1);
            QVERIFY(!TextOp(PrintOps(), "临床科室: ").text.isEmpty());
        });

        QTest::newRow("a lasting header failure shows once a render and the render goes on")
            << Check([this](ReportSheet& s) {
                   QStringList lines;
                   // 120 lines at 6 mm each need 720 mm, and a page offers at most 234.5 mm above
                   // the reserve, so the header is drawn and fails at least three times.
                   for (int i = 1; i <= 120; ++i) lines << QStringLiteral("第%1行").arg(i);
                   s.SheetFieldTexts[18] = lines.join("\r\n");
                   s.Layout.Slots[21] = {"超声描述", "18"};
                   s.Layout.Slots[9] = {"临床科室", "26"};
                   s.RenderReport(RenderMode::Print, 0);
                   QVERIFY(s.Counters.PageCount >= 3);
                   // One message for all pages of the render: the repeated failure is remembered
                   // until the render is over.
                   QCOMPARE(env.messages.size(), 1);
                   QVERIFY(env.lastMessage().startsWith(" 9:"));
                   // The body goes on after the failed headers, down to its last line.
                   QCOMPARE(print->Texts().count("第120行"), 1);
                   QCOMPARE(print->Pages(), s.Counters.PageCount);
                   // The next render shows it again, once.
                   s.RenderReport(RenderMode::Preview, 2);
                   QCOMPARE(env.messages.size(), 2);
               });

        QTest::newRow("a logo that is no picture shows once in a long report") << Check([this](ReportSheet& s) {
            // The renderer takes its logo from head.bmp in this place; other cases have no such
            // file and print without a logo or a message.
            QFile f(env.path("head.bmp"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a picture");
            f.close();
            QStringList lines;
            // 400 lines at 6 mm are 2400 mm, more than ten times the 234.5 mm that a page can
            // offer, which is where the 10 pages come from.
            for (int i = 1; i <= 400; ++i) lines << QStringLiteral("第%1行").arg(i);
            s.SheetFieldTexts[18] = lines.join("\r\n");
            s.Layout.Slots[21] = {"超声描述", "18"};
            s.RenderReport(RenderMode::Preview, 0);
            QVERIFY2(s.Counters.PageCount >= 10, qPrintable(QString::number(s.Counters.PageCount)));
            QCOMPARE(env.messages.size(), 1);
            QVERIFY(env.lastMessage().startsWith(" 481:"));
            QCOMPARE(preview->Texts().count("第400行"), 1);
        });

        QTest::newRow("a page narrower than one character still moves on") << Check([this](ReportSheet& s) {
            // 21 - 10 - 10 leaves 1 mm, and the wrapping takes off 2 mm more. Every character is
            // then too wide, so each line has to accept one character regardless, or the text
            // would never come to an end.
            s.Layout.PrintableWidth = 21;  // usable width −1 mm
            s.ComputePageMetrics(RenderMode::Print);
            s.ComputeBottomReserve(RenderMode::Print);
            print->SetCurrentY(50);
            QVERIFY(!s.PrintWrappedText("肝胆", kAllLines, RenderMode::Print, 0, 6));
            QCOMPARE(print->Texts(), QStringList({"肝", "胆"}));
        });

        QTest::newRow("FieldId that is no number fails the header too") << Check([this](ReportSheet& s) {
            s.Layout.Slots[13] = {"临床诊断", "x"};
            s.ComputePageMetrics(RenderMode::Print);
            s.DrawReportHeader(RenderMode::Print, false);
            // The 13 belongs to the kind of failure and only happens to equal the slot number
            // here; the PDF test gets the same number from slot 22.
            QVERIFY(env.lastMessage().startsWith(" 13:"));
            QCOMPARE(Lines().size(), 1);
        });

        QTest::newRow("FieldId 0 and 25 print an empty value") << Check([this](ReportSheet& s) {
            s.SheetFieldTexts[1] = "张三";
            s.Layout.Slots[1] = {"甲", "0"};
            s.Layout.Slots[2] = {"乙", "25"};
            // 1.9 is cut and not rounded: it gives position 1 and so 张三, where rounding would give
            // position 2.
            s.Layout.Slots[3] = {"姓名", "1.9"};  // the whole part is the position
            s.ComputePageMetrics(RenderMode::Print);
            s.DrawReportHeader(RenderMode::Print, false);
            QVERIFY(env.messages.isEmpty());
            QCOMPARE(Lines().size(), 2);
            const QStringList texts = print->Texts();
            // Skips the name line and the title. An empty value is still drawn as a text of its
            // own, which is why each caption is followed by an entry.
            QCOMPARE(texts.mid(2, 6), QStringList({"甲: ", "", "乙: ", "", "姓名: ", "张三"}));
        });

        QTest::newRow("grid rows, rules and columns where they belong") << Check([this](ReportSheet& s) {
            s.SheetFieldTexts[24] = "B0001";
            // The CR LF counts as one break, so it becomes a single blank and not two.
            s.SheetFieldTexts[6] = "内科\r\n二病区";
            s.Layout.Slots[1] = {"检查号", "24"};
            s.Layout.Slots[8] = {"科室", "6"};
            s.ComputePageMetrics(RenderMode::Print);
            s.DrawReportHeader(RenderMode::Print, false);
            const QList<SurfaceOp> ops = PrintOps();
            // Name line at T, title at T + H1 + S, row 1 at T + H1 + S + H2 + S.
            QVERIFY(Near(TextOp(ops, "第一人民医院").y, 10));
            // Six characters of 4 mm make 24 mm, centred on the whole page and not on the usable
            // width: (180 - 24) / 2 = 78.
            QVERIFY(Near(TextOp(ops, "第一人民医院").x, (180 - 6 * kEm) / 2));
            QVERIFY(Near(TextOp(ops, kReportTitle).y, 19));
            QVERIFY(Near(TextOp(ops, "检查号: ").y, 28));
            QVERIFY(Near(TextOp(ops, "检查号: ").x, 10));
            // The value right after the caption, measured in the value font.
            QVERIFY(Near(TextOp(ops, "B0001").x, 10 + 5 * kEm));
            QVERIFY(Near(TextOp(ops, "B0001").y, 28));
            // Rule 1 at e1 + S/2; row 2 at r1 + S, in column 4 (3q − 5).
            const QList<SurfaceOp> lines = Lines();
            QCOMPARE(lines.size(), 2);
            // Row 1 starts at 28 and ends at 32; half a spacing below that is 34.5.
            QVERIFY(Near(lines[0].y, 32 + 2.5));
            QVERIFY(Near(lines[0].x, 10) && Near(lines[0].x2, 170));
            QCOMPARE(lines[0].width, 10);
            QCOMPARE(lines[0].color, platform::WinColorValue(0x0000FF));
            QVERIFY(Near(TextOp(ops, "科室: ").y, 34.5 + 5));
            // Column 4 starts three quarter columns in and is then moved 5 mm to the left: 10 +
            // 120 - 5 = 125.
            QVERIFY(Near(TextOp(ops, "科室: ").x, 10 + 3 * 40 - 5));
            // A line break in a grid value prints as a blank.
            QVERIFY(!TextOp(ops, "内科 二病区").text.isEmpty());
            // Rows 3 to 5 take no room; rule 2 at e5 + S; the page goes on S below it.
            QVERIFY(Near(lines[1].y, 43.5 + 5));
            QVERIFY(Near(print->CurrentY(), 48.5 + 5));
            QVERIFY(Near(print->CurrentX(), 10));
        });

        QTest::newRow("a row with no field set takes no room") << Check([this](ReportSheet& s) {
            s.ComputePageMetrics(RenderMode::Print);
            s.DrawReportHeader(RenderMode::Print, false);
            QList<SurfaceOp> lines = Lines();
            // Without fields row 1 has no height: 28 + 2.5 = 30.5 for rule 1, 35.5 for rule 2, and
            // 40.5 for the start of the body. Other tests build on this 40.5.
            QVERIFY(Near(lines[0].y, 28 + 2.5));
            QVERIFY(Near(lines[1].y, 30.5 + 5));
            QVERIFY(Near(print->CurrentY(), 40.5));
            // A caption alone draws nothing and keeps the row's room.
            print->ClearOps();
            s.Layout.Slots[6].Caption = "床号";
            s.DrawReportHeader(RenderMode::Print, false);
            lines = Lines();
            // The caption without a FieldId keeps one line and one spacing, 9 mm, so rule 2 moves
            // from 35.5 to 44.5.
            QVERIFY(Near(lines[1].y, 30.5 + 5 + 4 + 5));
            QVERIFY(TextOp(PrintOps(), "床号: ").text.isEmpty());
        });

        QTest::newRow("blank hospital names") << Check([this](ReportSheet& s) {
            s.ComputePageMetrics(RenderMode::Print);
            // Up to two blanks count as no name, and the title is then printed on the name line as
            // well.
            for (const QString& name : {QString(), QString("  ")}) {
                print->ClearOps();
                core::Mmain().HospitalName = name;
                s.DrawReportHeader(RenderMode::Print, false);
                QCOMPARE(print->Texts().mid(0, 2), QStringList({kReportTitle, kReportTitle}));
                QCOMPARE(core::Mmain().HospitalName, name);  // the shared name stays as it is
            }
            print->ClearOps();
            // Three blanks are taken as a name and printed as they are.
            core::Mmain().HospitalName = "   ";
            s.DrawReportHeader(RenderMode::Print, false);
            QCOMPARE(print->Texts().first(), QString("   "));
        });

        QTest::newRow("slot 28 without slot 27 stands on slot 27's line") << Check([this](ReportSheet& s) {
            s.SheetFieldTexts[10] = "2024-03-06";
            s.SheetFieldTexts[12] = "李医生";
            s.SheetFieldTexts[11] = "王医生";
            s.Layout.Slots[26] = {"报告日期", "10"};
            s.Layout.Slots[27] = {"报告医师", "12"};
            s.Layout.Slots[28] = {"审核医师", "11"};
            s.ComputePageMetrics(RenderMode::Print);
            s.DrawReportFooter(RenderMode::Print);
            const QList<SurfaceOp> both = PrintOps();
            // y0 = PageHeight − (2.5 S + 2 F + font 9 + B); slot 27 one line and S lower.
            const double y0 = 260 - (12.5 + 8 + 4 + 10);
            QVERIFY(Near(TextOp(both, "报告日期: ").y, y0));
            // Also three quarter columns in, but without the 5 mm shift that column 4 of the
            // header grid has: 130 and not 125.
            QVERIFY(Near(TextOp(both, "报告日期: ").x, 10 + 3 * 40));
            QVERIFY(Near(TextOp(both, "2024-03-06").x, 130 + 6 * kEm));
            QVERIFY(Near(TextOp(both, "报告医师: ").y, y0 + 4 + 5));
            // The second line is divided into fifths of the usable width: two fifths of 160 are
            // 64, so the text starts at 74.
            QVERIFY(Near(TextOp(both, "报告医师: ").x, 10 + 2 * 160 / 5.0));
            QVERIFY(Near(TextOp(both, "审核医师: ").y, y0 + 4 + 5));
            print->ClearOps();
            // The caption stays set, but without a FieldId neither caption nor value is drawn.
            // Slot 28 must not move up into the free place.
            s.Layout.Slots[27].FieldId.clear();
            s.DrawReportFooter(RenderMode::Print);
            const QList<SurfaceOp> alone = PrintOps();
            QVERIFY(TextOp(alone, "报告医师: ").text.isEmpty());
            QVERIFY(Near(TextOp(alone, "审核医师: ").y, y0 + 4 + 5));
            // The rule and the footer line stand where they stood.
            QVERIFY(Near(OpsOf(alone, SurfaceOp::Line)[0].y, OpsOf(both, SurfaceOp::Line)[0].y));
            // One more line and spacing below 234.5, so the rule is at 243.5 in both arrangements.
            QVERIFY(Near(OpsOf(alone, SurfaceOp::Line)[0].y, y0 + 4 + 5 + 4 + 5));
            // Month, day, hour and minute are filled up to two digits: the clock of setUp is at
            // 9:05 and prints as 09:05.
            QCOMPARE(alone.last().text, QString("打印日期： 2024/03/06 09:05     仅供参考"));
        });

        QTest::newRow("zoom 1 gives PreviewRatio 1") << Check([](ReportSheet& s) {
            s.ComputePageMetrics(RenderMode::Print);
            // A copy, because the next call writes the preview's values into the same Metrics.
            const PageMetrics printed = s.Metrics;
            s.ComputePageMetrics(RenderMode::Preview);
            QCOMPARE(s.Metrics.LeftMargin, printed.LeftMargin);
            QCOMPARE(s.Metrics.ItemSpacing, printed.ItemSpacing);
            QCOMPARE(s.Metrics.PageWidth, printed.PageWidth);
            QCOMPARE(s.Metrics.PageHeight, printed.PageHeight);  // no height correction
            QCOMPARE(s.Metrics.OffsetX, 4.0f);
        });

        QTest::newRow("zoom 1.5 scales lengths, fonts and the page height") << Check([this](ReportSheet& s) {
            s.Layout.Zoom = 1.5f;
            // One font that is larger than the rest shows whether the page height still comes out
            // in proportion when the rows of the header are not all equally high.
            s.Layout.Fonts[3].FontSize = SizeForEm(6);  // larger than font 4: counted three times
            s.ComputePageMetrics(RenderMode::Preview);
            QVERIFY(Near(s.Metrics.LeftMargin, 15));
            QVERIFY(Near(s.Metrics.PageWidth, 270));
            QVERIFY(Near(s.Metrics.OffsetY, 6));
            // On the linear model the zoomed lines are exactly in proportion: Z − r S = 0.
            QVERIFY(Near(s.Metrics.PageHeight, 390));
            QVERIFY(Near(preview->Font().size, SizeForEm(kEm) * 1.5));  // font 9 left applied
            // A print afterwards keeps the preview's offsets.
            s.ComputePageMetrics(RenderMode::Print);
            // The printed margins return to their unzoomed 10 mm, but the offsets are written only
            // by the preview, so 4 * 1.5 = 6 stays.
            QVERIFY(Near(s.Metrics.OffsetY, 6));
            QVERIFY(Near(s.Metrics.LeftMargin, 10));
        });

        QTest::newRow("rule widths by zoom") << Check([](ReportSheet&) {
            // The width goes up in steps and not in proportion: 1 up to 0.65, 2 from 0.8 to 1.25,
            // and 3 at 1.5. A print has its fixed 10 whatever the zoom.
            QCOMPARE(ReportSheet::RuleWidth(RenderMode::Preview, 0.55f), 1);
            QCOMPARE(ReportSheet::RuleWidth(RenderMode::Preview, 0.65f), 1);
            QCOMPARE(ReportSheet::RuleWidth(RenderMode::Preview, 0.8f), 2);
            QCOMPARE(ReportSheet::RuleWidth(RenderMode::Preview, 1.0f), 2);
            QCOMPARE(ReportSheet::RuleWidth(RenderMode::Preview, 1.25f), 2);
            QCOMPARE(ReportSheet::RuleWidth(RenderMode::Preview, 1.5f), 3);
            QCOMPARE(ReportSheet::RuleWidth(RenderMode::Preview, 0.45f), 1);
            QCOMPARE(ReportSheet::RuleWidth(RenderMode::Print, 1.5f), 10);
        });

        QTest::newRow("rules drawn at 55 %, 100 % and 150 %") << Check([this](ReportSheet& s) {
            for (auto [zoom, width] : {std::pair{0.55f, 1}, {1.0f, 2}, {1.5f, 3}}) {
                preview->ClearOps();
                // The render works out its metrics itself, so it is enough to change the zoom
                // before each pass.
                s.Layout.Zoom = zoom;
                s.RenderReport(RenderMode::Preview, 0);
                const QList<SurfaceOp> lines = OpsOf(preview->Ops(), SurfaceOp::Line);
                QCOMPARE(lines.size(), 3);  // two rules and the footer's
                for (const SurfaceOp& l : lines) QCOMPARE(l.width, width);
            }
        });

        QTest::newRow("picture row centred on the page width") << Check([this](ReportSheet& s) {
            const QString a = env.path("a.png"), b = env.path("b.png");
            // 8 to 6 is the same shape as the 40 by 30 mm place, so the picture fills it and no
            // fitting disturbs the numbers below.
            QImage(8, 6, QImage::Format_RGB32).save(a);
            QImage(8, 6, QImage::Format_RGB32).save(b);
            s.Layout.PrintPictures = true;
            // The empty entries leave no gap: the pictures at places 1 and 3 are drawn side by
            // side.
            s.SheetPicturePaths = {a, "", b, ""};
            s.RenderReport(RenderMode::Print, 0);
            const QList<SurfaceOp> pictures = OpsOf(print->Ops(), SurfaceOp::Picture);
            QCOMPARE(pictures.size(), 2);
            // Two pictures and half a spacing between them make 82.5 mm. The row starts at (180 -
            // 82.5) / 2 = 48.75 and the second picture at 91.25.
            const double row = 2 * 40 + 2.5;
            QVERIFY(Near(pictures[0].x, (180 - row) / 2));
            QVERIFY(Near(pictures[1].x, (180 - row) / 2 + 42.5));
            // For a picture x2 and y2 hold its width and height, unlike a line, where x2 is the
            // end point.
            QVERIFY(Near(pictures[0].y, 40.5) && Near(pictures[0].x2, 40) && Near(pictures[0].y2, 30));
        });

        // Fonts 1 and 2 of 8 mm lines and 4 mm items: a square logo of
        // 8 + 8 + 4 + 2 = 22 mm, 2 mm right of the left margin, 1 mm above the top one.
        QTest::newRow("the logo keeps its proportions") << Check([this](ReportSheet& s) {
            // Twice as wide as high, so in the 22 mm square the width is used in full and the
            // height is halved to 11.
            QImage(40, 20, QImage::Format_RGB32).save(env.path("head.bmp"), "BMP");
            s.Layout.Fonts[1].FontSize = s.Layout.Fonts[2].FontSize = SizeForEm(8);
            s.Layout.ItemSpacing = 4;
            // Set before the print as well, to show that the printed logo ignores the zoom.
            s.Layout.Zoom = 1.5f;
            s.ComputePageMetrics(RenderMode::Print);
            s.DrawReportHeader(RenderMode::Print, false);
            QList<SurfaceOp> logo = OpsOf(print->Ops(), SurfaceOp::Picture);
            QCOMPARE(logo.size(), 1);
            QVERIFY(Near(logo[0].x, 12) && Near(logo[0].y, 9) && Near(logo[0].x2, 22) && Near(logo[0].y2, 11));
            // The preview scales the configured place and size by the zoom.
            s.ComputePageMetrics(RenderMode::Preview);
            s.DrawReportHeader(RenderMode::Preview, false);
            logo = OpsOf(preview->Ops(), SurfaceOp::Picture);
            QCOMPARE(logo.size(), 1);
            // Each of the four printed numbers times 1.5: 12, 9, 22 and 11 become 18, 13.5, 33 and
            // 16.5.
            QVERIFY(Near(logo[0].x, 18) && Near(logo[0].y, 13.5) && Near(logo[0].x2, 33) && Near(logo[0].y2, 16.5));
            QVERIFY(env.messages.isEmpty());
        });

        QTest::newRow("a logo that is no picture stops the header only") << Check([this](ReportSheet& s) {
            QFile f(env.path("head.bmp"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a picture");
            f.close();
            s.RenderReport(RenderMode::Print, 0);
            QCOMPARE(env.messages.size(), 1);
            QVERIFY(env.lastMessage().startsWith(" 481:"));
            // The logo comes before the name line, so its failure leaves the whole header undrawn,
            // while the page and its footer are still completed and counted.
            QCOMPARE(TextOp(PrintOps(), "第一人民医院").kind, SurfaceOp::Clear);  // nothing of the header
            QVERIFY(print->Texts().last().startsWith("打印日期： "));          // the page goes on
            QCOMPARE(s.Counters.PageCount, 1);
        });

        QTest::newRow("a picture that is no picture ends the render") << Check([this](ReportSheet& s) {
            const QString bad = env.path("bad.jpg");
            QFile f(bad);
            f.open(QIODevice::WriteOnly);
            f.write("not a picture");
            f.close();
            s.Layout.PrintPictures = true;
            // The bad file comes first and ends the render, so the missing one after it adds
            // nothing to what is checked.
            s.SheetPicturePaths = {bad, env.path("missing.jpg"), "", ""};
            // A number that a one-page report would not give, which shows that the failed render
            // leaves the last count alone.
            s.Counters.PageCount = 7;
            s.RenderReport(RenderMode::Print, 0);
            QVERIFY(env.lastMessage().startsWith(" 481:"));
            QCOMPARE(s.Counters.PageCount, 7);
            QVERIFY(print->Ops().isEmpty());  // the print is thrown away
        });
    }
    void cases() {
        QFETCH(std::function<void(ReportSheet&)>, check);
        // A failed check returns from the lambda only, so nothing may follow this call that
        // depends on its success.
        check(*sheet);
    }

    void wrapping_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        // The tops are counted from the first line, which the test places at 50 mm.
        QTest::addColumn<QList<double>>("tops");
        const QString forty(40, QChar(u'声'));
        // Each step is one line (4 mm) plus TextLineSpacing (2 mm).
        QTest::newRow("two CR LF pairs make an empty line")
            << "肝脏\r\n\r\n胆囊" << QStringList({"肝脏", "", "胆囊"}) << QList<double>({0, 6, 12});
        QTest::newRow("a lone LF is an ordinary character")
            << "甲\n乙" << QStringList({"甲\n乙"}) << QList<double>({0});
        // Usable width 180 − 20 − 2 = 158 mm: 39 characters are 156 mm, the 40th crosses it.
        QTest::newRow("a long word is cut between characters")
            << forty + "超声" << QStringList({forty, "超声"}) << QList<double>({0, 6});
        QTest::newRow("a blank at a line start stays")
            << forty + " 超" << QStringList({forty, " 超"}) << QList<double>({0, 6});
    }
    void wrapping() {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QFETCH(QList<double>, tops);
        sheet->ComputePageMetrics(RenderMode::Print);
        sheet->ComputeBottomReserve(RenderMode::Print);
        // Far enough above the limit of 234.5 mm that no case here reaches a page break.
        print->SetCurrentY(50);
        QVERIFY(!sheet->PrintWrappedText(text, kAllLines, RenderMode::Print, 0, 6));
        const QList<SurfaceOp> ops = print->Ops();
        QCOMPARE(print->Texts(), lines);
        for (int i = 0; i < ops.size(); ++i) QVERIFY2(Near(ops[i].y, 50 + tops[i]), qPrintable(QString::number(ops[i].y)));
        // The first line starts wherever the surface stands, which is 0 here, and each later one
        // at the left margin of 10. With a single line the fallback picks that line itself.
        QVERIFY(Near(ops.value(1, ops[0]).x, ops.size() > 1 ? 10 : 0));
    }

    void maximumLinesStillHonouredWhenAsked() {
        sheet->ComputePageMetrics(RenderMode::Print);
        sheet->ComputeBottomReserve(RenderMode::Print);
        print->SetCurrentY(50);
        // A lone CR ends a line, unlike a lone LF. Four lines are given and the limit of 2 cuts
        // off the rest.
        sheet->PrintWrappedText("一\r二\r三\r四", 2, RenderMode::Print, 0, 6);
        QCOMPARE(print->Texts(), QStringList({"一", "二"}));
    }

    void everyLineOfALongTextIsPrinted() {
        QStringList lines;
        for (int i = 1; i <= 300; ++i) lines << QStringLiteral("第%1行").arg(i);
        sheet->SheetFieldTexts[18] = lines.join("\r\n");
        sheet->Layout.Slots[21] = {"超声描述", "18"};
        // Field text 10 is left empty on purpose: the caption alone must appear on every page.
        sheet->Layout.Slots[26] = {"报告日期", "10"};
        sheet->RenderReport(RenderMode::Print, 0);
        QVERIFY(env.messages.isEmpty());
        const QStringList texts = print->Texts();
        // The list is compared entry by entry, so 第1行 does not match 第11行.
        for (const QString& line : lines) QVERIFY2(texts.count(line) == 1, qPrintable(line));
        QVERIFY(sheet->Counters.PageCount > 5);
        QCOMPARE(print->Pages(), sheet->Counters.PageCount);
        // Every page has its header, its signature slot and its footer.
        for (int page = 1; page <= print->Pages(); ++page) {
            // Collects the texts of one page in drawing order, so first() must be the name line of
            // the header and last() the date line of the footer.
            const QStringList pageTexts = [&] {
                QStringList t;
                for (const SurfaceOp& op : print->PageOps(page))
                    if (op.kind == SurfaceOp::Text) t << op.text;
                return t;
            }();
            QCOMPARE(pageTexts.first(), QString("第一人民医院"));
            QVERIFY(pageTexts.contains("报告日期: "));
            QVERIFY(pageTexts.last().startsWith("打印日期： 2024/03/06 09:05"));
            // Nothing is drawn into the reserve at the foot of the page.
            for (const SurfaceOp& op : print->PageOps(page))
                if (op.kind == SurfaceOp::Text && op.text.startsWith("第") && op.text.endsWith("行"))
                    QVERIFY(op.y <= sheet->Metrics.PageHeight - sheet->Metrics.BottomReserve + 6);
        }
    }

    void previewStopsAtTheStopPage() {
        QStringList lines;
        for (int i = 1; i <= 120; ++i) lines << QStringLiteral("第%1行").arg(i);
        sheet->SheetFieldTexts[18] = lines.join("\r\n");
        sheet->Layout.Slots[21] = {"超声描述", "18"};
        sheet->RenderReport(RenderMode::Preview, 0);
        // The full length has to be known first, both to be sure that page 2 is not the last one
        // and to ask for a stop beyond the end later.
        const int pages = sheet->Counters.PageCount;
        QVERIFY(pages >= 3);
        preview->ClearOps();
        // Reset so that the 0 checked below shows that the stopped render has not written a count.
        sheet->Counters.PageCount = 0;
        sheet->RenderReport(RenderMode::Preview, 2);
        QCOMPARE(sheet->Counters.PageCount, 0);  // a stopped render counts nothing
        // The break after page 2 moves the number on to 3 before the render stops.
        QCOMPARE(sheet->Counters.PageNumber, 3);
        // Every page starts on a cleared surface; the last clear begins page 2.
        const QList<SurfaceOp> ops = preview->Ops();
        // One clear for page 1 and one for page 2. A third would wipe the page that the preview is
        // meant to show.
        QCOMPARE(OpsOf(ops, SurfaceOp::Clear).size(), 2);
        QCOMPARE(OpsOf(ops, SurfaceOp::NewPage).size(), 0);
        preview->ClearOps();
        // A stop page beyond the end is never reached, so the render finishes and writes its
        // count.
        sheet->RenderReport(RenderMode::Preview, pages + 5);
        QCOMPARE(sheet->Counters.PageCount, pages);
    }

    void emptyLongTextKeepsItsCaption() {
        // Field text 18 stays empty, so this slot has a caption and a FieldId but nothing to wrap.
        sheet->Layout.Slots[21] = {"超声描述", "18"};
        sheet->Layout.Slots[22] = {"诊断意见", "19"};
        sheet->SheetFieldTexts[19] = "未见异常";
        sheet->RenderReport(RenderMode::Print, 0);
        const QList<SurfaceOp> ops = print->Ops();
        const SurfaceOp first = TextOp(ops, "超声描述: ");
        const SurfaceOp second = TextOp(ops, "诊断意见: ");
        // After the header at 40.5: one step S, the caption, S, no text line, then djj1.
        QVERIFY(Near(first.y, 45.5));
        // 45.5 + 4 + 5 + 3 = 57.5: the empty text adds no line of its own, and the second text
        // then starts at 66.5.
        QVERIFY(Near(second.y, 45.5 + 4 + 5 + 3));
        QVERIFY(Near(TextOp(ops, "未见异常").y, second.y + 4 + 5));
    }
};

QTEST_MAIN(TestReportSheet)
#include "test_reportsheet.moc"
