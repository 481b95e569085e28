// The report query window: criteria, the result grid and its columns,
// printing guards and opening a found report in the editor.
#include <QAccessible>
#include <QCheckBox>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QtTest>

#include "core/session.h"
#include "core/skin/skinhelper.h"
#include "core/tables/reportquery.h"
#include "editor/datarecord.h"
#include "platform/combobox.h"
#include "platform/dtpicker.h"
#include "platform/flexgrid.h"
#include "platform/qvbotton.h"
#include "query/frmfind.h"
#include "query/findresults.h"
#include "query/queryprogress.h"
#include "core/data/inifile.h"
#include "platform/printers.h"
#include "platform/programfolder.h"
#include "printing/printer.h"
#include "tests/support/pdftext.h"
#include "tests/support/editorsupport.h"
#include "tests/support/reportfixture.h"
#include "tests/support/sessiontest.h"
#include "tests/support/testenv.h"

using platform::MSHFlexGrid;

namespace {

// Looks a control up by object name and, when no child has that name and type, logs the name and
// returns null. Callers dereference the result at once, so the warning is what identifies a
// misspelt or renamed control.
template <class T = QWidget>
T* Child(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    if (!c) qWarning("no control %s", name);
    return c;
}

// A line edit is tried before a combo box, so the criteria rows can name either kind of box. A
// name that matches neither leaves the window unchanged.
void SetText(QWidget* w, const char* name, const QString& text) {
    if (auto* box = w->findChild<QLineEdit*>(QString::fromLatin1(name))) box->setText(text);
    else if (auto* combo = w->findChild<platform::ComboBox*>(QString::fromLatin1(name))) combo->SetText(text);
}

// DT1 takes the first day of the range and DT2 the last. Tests that skip this call query the
// current day, which both pickers show when the window opens.
void SetDates(QWidget* w, const QDate& from, const QDate& to) {
    Child<platform::DTPicker>(w, "DT1")->SetValue(from);
    Child<platform::DTPicker>(w, "DT2")->SetValue(to);
}

void Click(QWidget* w, const char* name) { Child<platform::Qvbotton>(w, name)->click(); }

MSHFlexGrid* Grid(QWidget* w) { return Child<MSHFlexGrid>(w, "MGrid"); }

// The exam numbers in the grid, in grid order.
QStringList ExamNumbers(QWidget* w) {
    QStringList l;
    MSHFlexGrid* g = Grid(w);
    // An emptied grid still has one column with a caption in it, so a column count below
    // kResultColumns means there is no result and the list stays empty. In a result grid row 0 is
    // the heading, hence the loop from 1.
    if (g->Cols() < query::kResultColumns) return l;
    for (int r = 1; r < g->Rows(); ++r) l << g->TextMatrix(r, 0);
    return l;
}

// Opens a fresh query window over nothing, loaded and shown.
struct Window {
    query::Frmfind w;
    // Load runs before the window is sized and shown, so the tests start from a loaded and exposed
    // window. A failed QVERIFY here returns from the constructor only; the calling test goes on
    // with its next statement.
    Window() {
        w.Load();
        w.resize(1200, 800);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
    }
};

// The exam argument is written last and wins over an obligate5 given in more. The returned value
// is the key that modifyAndSaveLeavesTheGrid looks up as ctid.
qlonglong Report(const QString& exam, const QVariantMap& more = {}) {
    QVariantMap row = more;
    row["obligate5"] = exam;
    return InsertReport(row);
}

// Grid printing to a PDF file for one test: a printer list of one, the
// grid page setup pointing at it, all undone at the end.
struct ListPrinter {
    // Declare it before the Window in a test: locals are destroyed in reverse order, so the window
    // is gone before the printer list and the print file are taken away.
    explicit ListPrinter(const QString& pdf) {
        platform::SetPrinterListFunction([] { return QStringList{"List PDF"}; });
        printing::SetPrintToFile(pdf);
        printing::ResetCurrentPrinter();
        // Only the first pair is spelled out; it fixes the element type that the remaining braced
        // pairs convert to.
        for (const auto& [key, value] : {std::pair{"mPrinter", "List PDF"}, {"mPaper", "9"}, {"mColor", "1"},
                                          {"mDirection", "2"}, {"mQuality", "-4"}, {"bTop", "10"},
                                          {"bBotton", "10"}, {"bLeft", "10"}, {"bRight", "10"}})
            core::WriteIniValue("gridprint", key, value, platform::OptionsFile());
    }
    ~ListPrinter() {
        printing::ResetCurrentPrinter();
        printing::SetPrintToFile({});
        platform::SetPrinterListFunction({});
    }
};

}  // namespace

// The cases fill the reports table, drive the window through its named controls, and read the
// outcome from the grid, the database and the messages collected in env. The private slots are run
// by Qt Test, and a slot ending in _data supplies the rows for the slot of the same name without
// that ending.
class TestQuery : public SessionTest {
    Q_OBJECT

private slots:
    void opensEmptiedWithTodayAndButtonsDisabled() {
        Window win;
        QCOMPARE(Child<platform::DTPicker>(&win.w, "DT1")->Value(), QDate::currentDate());
        QCOMPARE(Child<platform::DTPicker>(&win.w, "DT2")->Value(), QDate::currentDate());
        QVERIFY(!Child<platform::Qvbotton>(&win.w, "CmdPrint")->isEnabled());
        QVERIFY(!Child<platform::Qvbotton>(&win.w, "buttnview")->isEnabled());
        // One column captioned 查询结果 is the emptied state. Other tests compare Cols() with 1 to
        // show that no result is listed.
        QCOMPARE(Grid(&win.w)->Cols(), 1);
        QCOMPARE(Grid(&win.w)->TextMatrix(0, 0), QStringLiteral("查询结果"));
        QCOMPARE(win.w.windowTitle(), QStringLiteral("请输入查询条件"));
        // The box numbers start at 1 and the grid columns at 0, so box k governs column k - 1:
        // xm11 belongs to column 10 and xm12 to column 11.
        for (int k = 1; k <= query::kChooserBoxes; ++k) {
            const bool ticked = QList<int>{1, 2, 3, 4, 6, 7, 9, 11, 14, 15, 17}.contains(k);
            QCOMPARE(Child<QCheckBox>(&win.w, qPrintable(QStringLiteral("xm%1").arg(k)))->isChecked(), ticked);
        }
        QCOMPARE(Child<platform::ComboBox>(&win.w, "Text11")->ListCount(), 2);
    }

    void listsLeaveOutNullNames() {
        // Two sections go in but one has a null name, so the list must hold a single entry and not
        // an empty second one.
        env.sql("insert into section (ksid, ksname) values ('1', '内科'), ('2', NULL)");
        env.sql("insert into bodypart (partname) values ('肝'), ('胆')");
        Window win;
        auto* sections = Child<platform::ComboBox>(&win.w, "Text3");
        QCOMPARE(sections->ListCount(), 1);
        QCOMPARE(sections->List(0), QStringLiteral("内科"));
        QCOMPARE(Child<platform::ComboBox>(&win.w, "Text4")->ListCount(), 2);
        QVERIFY(Child<platform::ComboBox>(&win.w, "Text13")->ListCount() >= 1);  // admin
    }

    // Both box and text may hold several entries separated by commas, paired by position. An empty
    // found list means that the query must answer with its message instead of rows.
    void criteria_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        // D0 on 29 February and D4 on 1 April lie one day outside the range and are absent, while
        // D1 and D3 lie on its two end days and are present.
        QTest::newRow("dates only: both end days") << "" << "" << QStringList{"D1", "D2", "D3", "N1", "N2", "N3", "N4", "A1", "A2", "A3", "P1", "P2"};
        QTest::newRow("name part") << "Text6" << "小明" << QStringList{"N1", "N2"};
        QTest::newRow("name of three or more") << "Text6" << "王小明" << QStringList{"N1"};
        // Taken as a wildcard the sign would match any name; taken literally it fits only 百分%号.
        // The underscore row does the same with 下划_线.
        QTest::newRow("percent is literal") << "Text6" << "%" << QStringList{"P1"};
        QTest::newRow("underscore is literal") << "Text6" << "_" << QStringList{"P2"};
        QTest::newRow("exam number whole") << "Text7" << "N1" << QStringList{"N1"};
        QTest::newRow("exam number part finds nothing") << "Text7" << "N" << QStringList{};
        // Text9 is the upper age bound and Text10 the lower one. With 20 as upper bound only A1
        // fits, since the other reports are 30 or 40.
        QTest::newRow("age upper bound included") << "Text9" << "20" << QStringList{"A1"};
        QTest::newRow("age lower bound included") << "Text10" << "40" << QStringList{"A3"};
        // The upper bound comes first in the pair: at most 40 and at least 30, which drops only A1
        // with its age of 20.
        QTest::newRow("age 30 to 40, both included") << "Text9,Text10" << "40,30" << QStringList{"D1", "D2", "D3", "N1", "N2", "N3", "N4", "A2", "A3", "P1", "P2"};
        QTest::newRow("age upper below lower") << "Text9,Text10" << "20,40" << QStringList{};
        QTest::newRow("sex") << "Text11" << "女" << QStringList{"N3"};
        QTest::newRow("department equals") << "Text3" << "外科" << QStringList{"N4"};
        // The stored department is 外科 without a blank, so this row finds nothing unless the typed
        // text gets trimmed before it is compared.
        QTest::newRow("trailing blank is part of it") << "Text3" << "外科 " << QStringList{};
        QTest::newRow("physician contains") << "Text13" << "李" << QStringList{"D2"};
    }
    void criteria() {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        // Ages: 30 unless set. Day range 2024-03-01 .. 2024-03-31.
        Report("D0", {{"pgdate", "2024-02-29"}});
        Report("D1", {{"pgdate", "2024-03-01"}});
        Report("D2", {{"pgdate", "2024-03-15"}, {"rpdr", "李四"}});
        Report("D3", {{"pgdate", "2024-03-31"}});
        Report("D4", {{"pgdate", "2024-04-01"}});
        for (const auto& [exam, name] : {std::pair{"N1", "王小明"}, {"N2", "李小明"}, {"N3", "张三"}, {"N4", "赵四"}})
            Report(exam, {{"pgdate", "2024-03-10"}, {"brname", name}});
        env.sql("update reports set sex = '女' where obligate5 = 'N3'");
        env.sql("update reports set sectionoffice = '外科' where obligate5 = 'N4'");
        Report("A1", {{"pgdate", "2024-03-10"}, {"age", 20}});
        Report("A2", {{"pgdate", "2024-03-10"}, {"age", 30}});
        Report("A3", {{"pgdate", "2024-03-10"}, {"age", 40}});
        Report("P1", {{"pgdate", "2024-03-10"}, {"brname", "百分%号"}});
        Report("P2", {{"pgdate", "2024-03-10"}, {"brname", "下划_线"}});
        // Gives the reports other than A1 and A3 the age 30 that the expected lists count on. The
        // condition does not match a null age, so it relies on InsertReport having filled the
        // column.
        env.sql("update reports set age = 30 where age not in (20, 40)");
        Window win;
        SetDates(&win.w, QDate(2024, 3, 1), QDate(2024, 3, 31));
        // Several boxes: names and texts separated by commas.
        const QStringList boxes = box.split(',', Qt::SkipEmptyParts), texts = text.split(',');
        // With an empty box text SkipEmptyParts leaves no names, so the loop does not run and the
        // dates are the only criteria.
        for (int i = 0; i < boxes.size(); ++i) SetText(&win.w, qPrintable(boxes[i]), texts[i]);
        Click(&win.w, "buttonYes");
        QStringList shown = ExamNumbers(&win.w);
        // Both lists are sorted because this test checks which reports are found, not the order
        // they are listed in.
        shown.sort();
        found.sort();
        // The window is fresh, so a query without a hit must leave the grid in its one-column
        // state besides showing the message.
        if (found.isEmpty()) {
            QCOMPARE(env.lastMessage(), QStringLiteral("没有符合条件的数据返回"));
            QCOMPARE(env.messages.last().title, QStringLiteral("错误"));
            QCOMPARE(Grid(&win.w)->Cols(), 1);
        } else {
            QCOMPARE(shown, found);
            QVERIFY(env.messages.isEmpty());
        }
    }

    // The fragments cover what can make an index search differ from a plain one: letter case,
    // quoting, wildcard signs, and characters that take two UTF-16 units.
    void nameIndexGivesThePlainResult_data() {
        QTest::addColumn<QString>("fragment");
        QTest::newRow("three chars") << "王小明";
        QTest::newRow("latin, other case") << "ABC";
        QTest::newRow("with a quote") << "a\"bc";
        QTest::newRow("with percent") << "1%2";
        QTest::newRow("two chars (no index)") << "小明";
        QTest::newRow("two chars outside the BMP (no index)") << QStringLiteral("王𠮷");
        QTest::newRow("three chars outside the BMP") << QStringLiteral("王𠮷明");
    }
    void nameIndexGivesThePlainResult() {
        QFETCH(QString, fragment);
        // The names become exam numbers E0 to E10 in this order. 51%23 and 5123 tell a literal
        // percent sign from a wildcard, and the null name must not upset either way of searching.
        const QStringList names{"王小明", "王小明明", "李小明", "abcd", "xABCx", "a\"bcd", "51%23", "5123", QString(),
                                QStringLiteral("王𠮷明"), QStringLiteral("老王𠮷")};
        int i = 0;
        for (const QString& n : names)
            Report(QStringLiteral("E%1").arg(i++), {{"brname", n.isNull() ? QVariant() : QVariant(n)}});
        // From here on E2 fits 王小明 and E1 is gone, so an index that missed the update or the
        // delete would give other keys than the plain search.
        env.sql("update reports set brname = '王小明x' where obligate5 = 'E2'");  // the index follows updates
        env.sql("delete from reports where obligate5 = 'E1'");                 // and deletes
        core::ReportCriteria c;
        // The range is wide on purpose, so that the name alone decides which reports are found.
        c.from = QDate(2000, 1, 1);
        c.to = QDate(2100, 1, 1);
        c.name = fragment;
        // Reduces a result to its sorted texts of field 24, which makes the comparison independent
        // of row order. A failed query gives an empty list.
        const auto keysOf = [](const core::QueryResult& r) {
            QStringList l;
            if (r.ok())
                for (r.rs().MoveFirst(); !r.rs().Eof(); r.rs().MoveNext()) l << r.rs().Text(24);
            l.sort();
            return l;
        };
        const auto keys = [&](const core::ReportQuery& q) { return keysOf(core::QueryRecords(q.statement, q.values)); };
        // This plan forces the name index on and the date index off, so the index path is tested
        // whatever the planner would choose. The default plan serves as the plain reference.
        core::ReportQueryPlan indexed;
        indexed.nameIndex = true;
        indexed.dateIndex = false;
        const QStringList plain = keys(core::BuildReportQuery(c, {}));
        // Without this check two searches that both fail or find nothing would count as equal.
        QVERIFY(!plain.isEmpty());
        // The index holds trigrams of characters, not of UTF-16 units.
        const qsizetype characters = fragment.toUcs4().size();
        if (characters >= 3) QCOMPARE(keys(core::BuildReportQuery(c, indexed)), plain);
        // The planner must switch to the name index at exactly three characters, as a shorter
        // fragment contains no trigram to look up.
        QCOMPARE(core::PlanReportQuery(c).nameIndex, characters >= 3);
        QCOMPARE(keysOf(core::FindReports(c)), plain);
    }

    void startAfterEndKeepsTheGrid() {
        Report("E1", {{"pgdate", "2024-03-05"}});
        Window win;
        SetDates(&win.w, QDate(2024, 3, 1), QDate(2024, 3, 31));
        Click(&win.w, "buttonYes");
        QCOMPARE(ExamNumbers(&win.w), QStringList{"E1"});
        // The first query succeeded, so the reversed range must add its message and leave the
        // listed E1 in place.
        SetDates(&win.w, QDate(2024, 3, 31), QDate(2024, 3, 1));
        Click(&win.w, "buttonYes");
        QCOMPARE(env.lastMessage(), QStringLiteral("没有符合条件的数据返回"));
        QCOMPARE(env.messages.last().title, QStringLiteral("错误"));
        QCOMPARE(ExamNumbers(&win.w), QStringList{"E1"});
    }

    void ageThatIsNoNumberIsRefused_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::newRow("upper") << "Text9" << "年龄上限" << "abc";
        QTest::newRow("lower") << "Text10" << "年龄下限" << "abc";
        QTest::newRow("upper nan") << "Text9" << "年龄上限" << "nan";
        QTest::newRow("lower inf") << "Text10" << "年龄下限" << "inf";
        QTest::newRow("upper -inf") << "Text9" << "年龄上限" << " -inf ";
        QTest::newRow("lower NaN") << "Text10" << "年龄下限" << "NaN";
    }
    void ageThatIsNoNumberIsRefused() {
        QFETCH(QString, box);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        // The report is dated today and would be found by the default range. An age text that was
        // merely ignored would therefore fill the grid and fail the test.
        Report("E1", {{"pgdate", QDate::currentDate().toString("yyyy-MM-dd")}});
        Window win;
        SetText(&win.w, qPrintable(box), text);
        Click(&win.w, "buttonYes");
        QCOMPARE(env.messages.size(), 1);
        QVERIFY(env.lastMessage().contains(caption));
        QCOMPARE(env.messages.last().title, QStringLiteral("错误"));
        QCOMPARE(Grid(&win.w)->Cols(), 1);
        // The empty Sql shows that the refusal comes before the query's condition is stored, not
        // after a run.
        QCOMPARE(win.w.Sql, QString());
    }

    // No pgdate is given, so both reports rely on the fixture's day, 2024-03-05, which is also the
    // one-day range queried.
    void cellForms() {
        Report("E1", {{"times", 80}, {"age", 3}, {"ageunit", "月"}, {"part", "肝"}, {"checksymptom", "a\r\nb"}});
        Report("E2", {{"times", QVariant()}});
        Window win;
        SetDates(&win.w, QDate(2024, 3, 5), QDate(2024, 3, 5));
        Click(&win.w, "buttonYes");
        MSHFlexGrid* g = Grid(&win.w);
        QCOMPARE(g->Cols(), 22);
        // The order of the two reports is not assumed. The rows are 1 and 2, so once E1 is located
        // the other row is 3 minus it.
        const int r1 = g->TextMatrix(1, 0) == "E1" ? 1 : 2, r2 = 3 - r1;
        QCOMPARE(g->TextMatrix(r1, 14), QStringLiteral("80.00"));
        // A null fee must give an empty cell, not 0.00.
        QCOMPARE(g->TextMatrix(r2, 14), QString());
        QCOMPARE(g->TextMatrix(r1, 3), QStringLiteral("3月"));
        QCOMPARE(g->TextMatrix(r1, 10), QStringLiteral("2024-03-05"));
        // The texts in columns 16 and 18 come out with a line end appended, also when the stored
        // text has several lines.
        QCOMPARE(g->TextMatrix(r1, 16), QStringLiteral("肝\r\n"));
        QCOMPARE(g->TextMatrix(r1, 18), QStringLiteral("a\r\nb\r\n"));
        // Column 21 carries a value for the program's own use: it has to be filled although its
        // width of 0 hides it from the user.
        QVERIFY(!g->TextMatrix(r1, 21).isEmpty());
        QCOMPARE(g->ColWidth(21), 0);
        // Only the dates were set, so the condition has just their two parts. The values stand as
        // placeholders and do not appear in the text.
        QCOMPARE(win.w.Sql, QStringLiteral("pgdate >= ? and pgdate <= ?"));
        QVERIFY(Child<platform::Qvbotton>(&win.w, "CmdPrint")->isEnabled());
        QVERIFY(Child<platform::Qvbotton>(&win.w, "buttnview")->isEnabled());
    }

    void columnChooser() {
        Report("E1", {{"pgdate", QDate::currentDate().toString("yyyy-MM-dd")}});
        Window win;
        auto* date = Child<QCheckBox>(&win.w, "xm11");
        auto* count = Child<QCheckBox>(&win.w, "xm12");
        date->click();  // emptied grid: nothing happens
        QCOMPARE(Grid(&win.w)->Cols(), 1);
        // The second click ticks the box again, so that the query starts with column 10 chosen.
        date->click();
        Click(&win.w, "buttonYes");
        MSHFlexGrid* g = Grid(&win.w);
        QCOMPARE(g->ColWidth(10), 1200);  // the query's 1300 gives way to the box's width
        QCOMPARE(g->ColWidth(11), 0);     // xm12 starts clear
        date->click();
        QCOMPARE(g->ColWidth(10), 0);
        date->click();
        QCOMPARE(g->ColWidth(10), 1200);
        count->click();
        QCOMPARE(g->ColWidth(11), 1000);
    }

    // A box toggled without a click (an assistive tool's toggle action)
    // shows or hides its column all the same.
    void columnChooserFollowsTheBoxState() {
        Report("E1", {{"pgdate", QDate::currentDate().toString("yyyy-MM-dd")}});
        Window win;
        Click(&win.w, "buttonYes");
        MSHFlexGrid* g = Grid(&win.w);
        auto* count = Child<QCheckBox>(&win.w, "xm12");
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(count);
        QVERIFY(box && box->actionInterface());
        // Toggling and, below, setChecked change the state without the clicked signal. A handler
        // bound to clicked alone would miss both, so the column has to follow the state change.
        box->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QVERIFY(count->isChecked());
        QCOMPARE(g->ColWidth(11), 1000);
        count->setChecked(false);
        QCOMPARE(g->ColWidth(11), 0);
    }

    void resizeEmptiesTheGrid() {
        Report("E1", {{"pgdate", QDate::currentDate().toString("yyyy-MM-dd")}});
        Window win;
        Click(&win.w, "buttonYes");
        QCOMPARE(ExamNumbers(&win.w), QStringList{"E1"});
        // A real change of size is needed to trigger the emptying; the window was opened at 1200 x
        // 800.
        win.w.resize(1100, 760);
        QCOMPARE(Grid(&win.w)->Cols(), 1);
        // Clears earlier messages so that the count of two covers exactly the two clicks that
        // follow.
        env.messages.clear();
        Click(&win.w, "CmdPrint");
        Click(&win.w, "buttnview");
        QCOMPARE(env.messages.size(), 2);
        for (const auto& m : env.messages) {
            QCOMPARE(m.text, QStringLiteral("当前没有查询数据"));
            QCOMPARE(m.title, QStringLiteral("提示"));
        }
        // The quit button stays 16 pixels from the tool bar's right end.
        auto* quit = Child<QWidget>(&win.w, "ButtnQuit");
        // QRect::right() is the last pixel inside the button, hence the extra 1. On a bar 1100
        // wide with the button's last pixel at 1083 the gap is 1100 - 1083 - 1 = 16.
        QCOMPARE(Child<QWidget>(&win.w, "Pictool")->width() - quit->geometry().right() - 1, 16);
    }

    // However the window is left (Quit, the close box, Esc) it detaches
    // itself from the skin helper it attached to at load.
    void leavingDetachesFromTheSkinHelper_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("quit") << "quit";
        QTest::newRow("close box") << "close";
        QTest::newRow("escape") << "escape";
    }
    void leavingDetachesFromTheSkinHelper() {
        QFETCH(QString, how);
        core::SkinHelperObject helper;
        // Has to be set before the window exists, because the window attaches itself while
        // loading.
        core::Mmain().SkinHelper = &helper;
        {
            Window win;
            QVERIFY(helper.IsAttached(&win.w));
            if (how == "quit") Click(&win.w, "ButtnQuit");
            else if (how == "close") win.w.close();
            else QTest::keyClick(&win.w, Qt::Key_Escape);
            QVERIFY(!win.w.isVisible());
            // Checked while the window object still lives, so it is the leaving that must detach
            // it and not the destructor.
            QVERIFY(!helper.IsAttached(&win.w));
        }
        // The helper is a local object; the shared pointer must not outlive it into the next test.
        // The inner block has already destroyed the window by then.
        core::Mmain().SkinHelper = nullptr;
    }

    void withoutViewRightNoViewButton() {
        // This list of rights lacks 1, which closes the view button but leaves querying and
        // printing open.
        SignInForTest(QStringLiteral("管理员"), {2, 7});
        Report("E1", {{"pgdate", QDate::currentDate().toString("yyyy-MM-dd")}});
        Window win;
        Click(&win.w, "buttonYes");
        QCOMPARE(ExamNumbers(&win.w), QStringList{"E1"});
        QVERIFY(!Child<platform::Qvbotton>(&win.w, "buttnview")->isEnabled());
        QVERIFY(Child<platform::Qvbotton>(&win.w, "CmdPrint")->isEnabled());
    }

    void viewOpensTheEditor_data() {
        QTest::addColumn<bool>("editRight");
        QTest::newRow("with qx2") << true;
        QTest::newRow("without qx2") << false;
    }
    void viewOpensTheEditor() {
        QFETCH(bool, editRight);
        // Here 1 is present and 2 is missing: the report can still be viewed, but the new, modify
        // and delete buttons must be off.
        if (!editRight) SignInForTest(QStringLiteral("管理员"), {1, 7});
        Report("E1", {{"pgdate", QDate::currentDate().toString("yyyy-MM-dd")}, {"brname", "王五"}});
        Window win;
        Click(&win.w, "buttonYes");
        // The editor last shown on its video page opens here on its findings page.
        SetOpening(editor::DataRecordWindow(), &editor::EditorOpening::ViewSytle, 1);
        bool seen = false;
        // The handler has to be registered before the click, because the click does not return
        // until the modal editor closes. That is also why the handler ends with close().
        OnModal("DataRecord", [&](QWidget* editor) {
            seen = true;
            auto* w = static_cast<editor::DataRecord*>(editor);
            QCOMPARE(w->FieldText("Text2"), QStringLiteral("王五"));
            QVERIFY(!w->Field("Text1")->isEnabled());
            QCOMPARE(w->Opening().ViewSytle, 0);
            QVERIFY(EditorChild<>(*w, "Picdata2")->isVisible());
            QVERIFY(!EditorChild<>(*w, "Picpic")->isVisible());
            QCOMPARE(w->Opening().UpdateTable, false);
            QCOMPARE(w->Opening().Savebj, QStringLiteral("update"));
            for (const char* b : {"ButtnNew", "ButtnEnable", "ButtnDel"})
                QCOMPARE(EditorChild<>(*w, b)->isEnabled(), editRight);
            for (const char* b : {"ButtnSave", "Buttnmbzr", "ButtnSwmb", "ButtnClear"})
                QVERIFY(!EditorChild<>(*w, b)->isEnabled());
            editor->close();
        });
        Click(&win.w, "buttnview");
        // The checks inside the handler count for nothing if it never ran; this flag makes an
        // editor that did not open fail the test.
        QVERIFY(seen);
    }

    // A save in the editor opened from the query leaves the grid as it was,
    // and the main window's day list alone (the editor is told not to patch it).
    void modifyAndSaveLeavesTheGrid() {
        const qlonglong key = Report("E1", {{"pgdate", QDate::currentDate().toString("yyyy-MM-dd")}, {"brname", "王五"}});
        Window win;
        Click(&win.w, "buttonYes");
        OnModal("DataRecord", [&](QWidget* editor) {
            auto* w = static_cast<editor::DataRecord*>(editor);
            QVERIFY(!w->Opening().UpdateTable);
            // The fields are enabled for editing first, then changed, then saved, in the order a
            // user would do it.
            w->ButtnEnable_Click();
            w->SetFieldText("Text2", QStringLiteral("王六"));
            w->ButtnSave_Click();
            editor->close();
        });
        Click(&win.w, "buttnview");
        // Reads the row back from the database by its key: the save must have reached the table
        // while the grid below still shows the old name.
        const core::QueryResult r = core::QueryRecords("select brname from reports where ctid = ?", {key});
        QCOMPARE(r.rs().Text(0), QStringLiteral("王六"));
        QCOMPARE(Grid(&win.w)->TextMatrix(1, 1), QStringLiteral("王五"));
    }

    void viewOfADeletedReport() {
        Report("E1", {{"pgdate", QDate::currentDate().toString("yyyy-MM-dd")}});
        Window win;
        Click(&win.w, "buttonYes");
        // Deleting after the query leaves a listed row without a report behind it. Viewing has to
        // notice this, show the message under the title 系统错误 and keep the list.
        env.sql("delete from reports");
        Click(&win.w, "buttnview");
        QCOMPARE(env.lastMessage(), QStringLiteral("没有符合条件的数据返回"));
        QCOMPARE(env.messages.last().title, QStringLiteral("系统错误"));
        QCOMPARE(ExamNumbers(&win.w), QStringList{"E1"});
    }

    void printedListShowsTheVisibleColumns() {
        const QString pdf = env.path("list.pdf");
        ListPrinter printer(pdf);
        Report("E1", {{"pgdate", QDate::currentDate().toString("yyyy-MM-dd")}, {"brname", "王五"},
                      {"bedid", "13800000000"}, {"part", "肝胆\r\n脾"}});
        // Writes the line break as the characters 13 and 10 in SQL, so that the stored text is
        // certain to hold a CR for the printing to cut at.
        env.sql("update reports set part = '肝胆' || char(13, 10) || '脾'");
        {
            Window win;
            Click(&win.w, "buttonYes");
            Click(&win.w, "CmdPrint");
        }
        const QString text = PdfText(pdf);
        QVERIFY2(text.contains("王五") && text.contains("E1") && text.contains("检查部位"), qPrintable(text));
        QVERIFY(text.contains("肝胆"));
        QVERIFY(!text.contains("脾"));           // cut at its CR
        QVERIFY(!text.contains("13800000000"));  // 联系方式 is not ticked
        QVERIFY(!text.contains("联系方式"));
    }

    // A query that runs long shows the rows read so far with a stop button;
    // a stopped query keeps and shows what it read and says it was stopped.
    void stoppedQueryKeepsWhatItRead() {
        env.sql("with recursive n(i) as (select 1 union all select i + 1 from n where i < 3000) "
                "insert into reports (obligate5, brname, pgdate) "
                "select 'E' || i, '病人' || i, '2024-03-05' from n;");
        // With no delay the progress window appears at once, so the test does not depend on how
        // long reading 3000 rows takes.
        query::SetQueryProgressDelay(0);
        Window win;
        SetDates(&win.w, QDate(2024, 3, 1), QDate(2024, 3, 31));
        QString label;
        int rowsWhenShown = -1;
        QTimer stopper;
        // The zero-interval timer fires only when events are processed, so it reaches the dialog
        // from within the running query. Once label is filled the handler does nothing more, which
        // also keeps it from stopping the second run.
        QObject::connect(&stopper, &QTimer::timeout, [&] {
            auto* progress = win.w.findChild<QProgressDialog*>("QueryProgress");
            if (!progress || !progress->isVisible() || !label.isEmpty()) return;
            label = progress->labelText();
            rowsWhenShown = Grid(&win.w)->Rows() - 1;
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
            auto* stop = progress->findChild<QPushButton*>();
            QVERIFY(stop);
            QCOMPARE(stop->text(), QStringLiteral("停止"));
            stop->click();
        });
        stopper.start(0);
        Click(&win.w, "buttonYes");
        // Put back before the checks, so that a failing one cannot leave the zero delay to later
        // tests.
        query::SetQueryProgressDelay(1000);
        QVERIFY2(label.startsWith(QStringLiteral("正在查询，已读取 ")), qPrintable(label));
        QVERIFY(rowsWhenShown > 0);
        const int kept = Grid(&win.w)->Rows() - 1;
        // At least the rows seen at the stop must remain, and fewer than 3000 proves that the stop
        // cut the reading short.
        QVERIFY2(kept >= rowsWhenShown && kept < 3000, qPrintable(QString::number(kept)));
        // The last row must hold data: rows set aside for records that were not read may not stay
        // in the grid.
        QCOMPARE(Grid(&win.w)->TextMatrix(kept, 0).isEmpty(), false);
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.lastMessage(), QStringLiteral("查询已停止，列表中是停止前读取的 %1 条记录").arg(kept));
        QCOMPARE(env.messages.last().title, QStringLiteral("提示"));
        QVERIFY(!win.w.findChild<QProgressDialog*>("QueryProgress"));
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(Child<platform::Qvbotton>(&win.w, "buttnview")->isEnabled());
        // Run again to the end: every row, no message.
        env.messages.clear();
        Click(&win.w, "buttonYes");
        // 3000 reports and the heading row.
        QCOMPARE(Grid(&win.w)->Rows(), 3001);
        QVERIFY(env.messages.isEmpty());
    }

    // Printing the list leaves the row the user clicked: 查看报告 opens that
    // row's report, not the one of the row the printing read its fonts from.
    void printingKeepsThePickedRow() {
        const QString pdf = env.path("list.pdf");
        ListPrinter printer(pdf);
        for (int i = 1; i <= 12; ++i)
            Report(QStringLiteral("E%1").arg(i, 2, 10, QChar('0')),
                   {{"pgdate", QDate::currentDate().toString("yyyy-MM-dd")}, {"brname", QStringLiteral("病人%1").arg(i)}});
        Window win;
        Click(&win.w, "buttonYes");
        MSHFlexGrid* g = Grid(&win.w);
        QCOMPARE(g->Rows(), 13);
        // CellRect is in the grid's coordinates while the mouse event goes to its viewport, so the
        // point is mapped before the click.
        const QPoint at = g->viewport()->mapFrom(g, g->CellRect(8, 1).center());
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(g->Row(), 8);
        // The name is read from the grid, so the test does not depend on the order in which the
        // query lists the reports.
        const QString picked = g->TextMatrix(8, 1);
        const int col = g->Col(), colSel = g->ColSel();
        Click(&win.w, "CmdPrint");
        QVERIFY(QFile::exists(pdf));
        QCOMPARE(g->Row(), 8);
        QCOMPARE(g->RowSel(), 8);
        QCOMPARE(g->Col(), col);
        QCOMPARE(g->ColSel(), colSel);
        QString opened;
        OnModal("DataRecord", [&](QWidget* editor) {
            opened = static_cast<editor::DataRecord*>(editor)->FieldText("Text2");
            editor->close();
        });
        Click(&win.w, "buttnview");
        QCOMPARE(opened, picked);
    }

    void tabsShowOnePanel() {
        Window win;
        auto* criteria = Child<QWidget>(&win.w, "Pictiaojian");
        auto* chooser = Child<QWidget>(&win.w, "Picturexm");
        QVERIFY(criteria->isVisible() && !chooser->isVisible());
        Click(&win.w, "Buttnxm");
        QVERIFY(!criteria->isVisible() && chooser->isVisible());
        // Skin 1: the inactive tab's faces.
        auto* tj = Child<platform::Qvbotton>(&win.w, "Buttntj");
        // After the switch Buttntj is the inactive tab with the darker bottom face, DCDCDC, and
        // Buttnxm the active one with FAFAFA.
        QCOMPARE(tj->Color(platform::Qvbotton::ColorBottomHover), platform::WinColorValue(0xDCDCDC));
        QCOMPARE(tj->Color(platform::Qvbotton::ColorTopHover), platform::WinColorValue(0xA5A5A5));
        auto* xm = Child<platform::Qvbotton>(&win.w, "Buttnxm");
        QCOMPARE(xm->Color(platform::Qvbotton::ColorBottomHover), platform::WinColorValue(0xFAFAFA));
        QCOMPARE(xm->Color(platform::Qvbotton::ColorTopHover), platform::WinColorValue(0x8C8C8C));
        Click(&win.w, "Buttntj");
        QVERIFY(criteria->isVisible() && !chooser->isVisible());
    }
};

QTEST_MAIN(TestQuery)
#include "test_query.moc"
