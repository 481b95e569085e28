// The checks of a report's fields before a save: order, messages, focus.
#include <QtTest>

#include "editor/reportvalidate.h"
#include "tests/support/reportfixture.h"

using namespace editor;
using namespace core;

// addColumn and QFETCH need ReportFieldTexts known to Qt's meta-type system. The macro specialises
// a Qt template, so it stands at global scope, ahead of the first use.
Q_DECLARE_METATYPE(ReportFieldTexts)

namespace {

// The valid fields with some changed: {position, text} pairs.
ReportFieldTexts with(std::initializer_list<std::pair<int, const char*>> changes) {
    // Starts from a fresh set of valid fields on each call, so a row fails only through the
    // changes it lists.
    ReportFieldTexts f = ValidReportFields();
    for (const auto& [pos, text] : changes) f[pos] = QString::fromUtf8(text);
    return f;
}

}  // namespace

// Qt Test calls each test slot once per row of its _data partner. checks() expects a particular
// failure from FirstFailingCheck, passes() expects none.
class TestValidate : public QObject {
    Q_OBJECT
private slots:
    void checks_data() {
        QTest::addColumn<ReportFieldTexts>("fields");
        QTest::addColumn<int>("check");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("selectAll");

        // Arguments follow the order of the columns above, since rows are filled by position.
        // Messages hold Chinese text and need fromUtf8.
        auto row = [](const char* name, ReportFieldTexts f, int check, const char* message, const char* field,
                      bool selectAll) {
            QTest::newRow(name) << f << check << QString::fromUtf8(message) << QString::fromLatin1(field) << selectAll;
        };
        row("exam number empty", with({{kObligate5, ""}}), 1, "检查号不能为空", "Text1", false);
        // Blanks count as empty for the exam number and the name, but not for the age: " " gets
        // past check 4 and fails check 5 as not a number.
        row("exam number blanks", with({{kObligate5, "   "}}), 1, "检查号不能为空", "Text1", false);
        row("name blanks", with({{kBrname, " \t"}}), 2, "病人姓名不能为空", "Text2", false);
        row("sex empty", with({{kSex, ""}}), 3, "病人姓别不能为空", "Text3", false);
        row("age empty", with({{kAge, ""}}), 4, "年龄不能为空", "Text4", false);
        row("age blank", with({{kAge, " "}}), 5, "年龄应该为数字", "Text4", true);
        row("age text", with({{kAge, "35岁"}}), 5, "年龄应该为数字", "Text4", true);
        row("age nan", with({{kAge, "nan"}}), 5, "年龄应该为数字", "Text4", true);
        row("age inf", with({{kAge, "inf"}}), 5, "年龄应该为数字", "Text4", true);
        row("unit empty", with({{kAgeUnit, ""}}), 6, "年龄单位不能为空", "ComboAge", false);
        // selectAll is expected where the field holds text of the wrong form, not where it counts
        // as empty.
        row("unit typed", with({{kAgeUnit, "年"}}), 7, "年龄单位不正确，请重新填写", "ComboAge", true);
        row("unit with blank", with({{kAgeUnit, "岁 "}}), 7, "年龄单位不正确，请重新填写", "ComboAge", true);
        row("date empty", with({{kPgDate, ""}}), 8, "报告日期不能为空", "Text9", false);
        row("date text", with({{kPgDate, "昨天"}}), 9, "报告日期格式不正确，请按照“yyyy-mm-dd”填写", "Text9", true);
        // Well formed, but February 2024 has 29 days: the date must exist in the calendar.
        row("date no day", with({{kPgDate, "2024-02-30"}}), 9, "报告日期格式不正确，请按照“yyyy-mm-dd”填写", "Text9",
            true);
        row("count empty", with({{kObligate1, ""}}), 10, "检查次数不能为空", "Text10", false);
        row("count text", with({{kObligate1, "一"}}), 11, "检查次数应该为数字", "Text10", true);
        // The one check whose failure names no field.
        row("physician empty", with({{kRpDr, ""}}), 12, "检查医师不能为空", "", false);
        row("fee text", with({{kTimes, "十元"}}), 13, "收费金额应该为数字", "Text13", true);
        // With several bad fields, the first check in order is the one reported.
        row("name and age and fee", with({{kBrname, ""}, {kAge, "x"}, {kTimes, "y"}}), 2, "病人姓名不能为空", "Text2",
            false);
        row("age and unit", with({{kAge, "x"}, {kAgeUnit, "年"}}), 5, "年龄应该为数字", "Text4", true);
        row("date and count", with({{kPgDate, "x"}, {kObligate1, ""}}), 9,
            "报告日期格式不正确，请按照“yyyy-mm-dd”填写", "Text9", true);
        row("physician and fee", with({{kRpDr, ""}, {kTimes, "y"}}), 12, "检查医师不能为空", "", false);
    }
    void checks() {
        QFETCH(ReportFieldTexts, fields);
        const auto failure = FirstFailingCheck(fields);
        // QVERIFY leaves the function on failure, so the lines below never dereference an empty
        // optional.
        QVERIFY(failure.has_value());
        QTEST(failure->check, "check");
        QTEST(failure->message, "message");
        QTEST(failure->field, "field");
        QTEST(failure->selectAll, "selectAll");
    }

    void passes_data() {
        QTest::addColumn<ReportFieldTexts>("fields");
        QTest::newRow("all required") << ValidReportFields();
        // Unlike the name, the sex may be a blank; only the empty text fails check 3.
        QTest::newRow("sex of one blank") << with({{kSex, " "}});
        QTest::newRow("fee empty") << with({{kTimes, ""}});
        QTest::newRow("fee with decimals") << with({{kTimes, "12.50"}});
        // Blanks around a number are accepted, while blanks alone fail check 5.
        QTest::newRow("signed age with blanks") << with({{kAge, " -1.5 "}});
        QTest::newRow("age fraction only") << with({{kAge, ".5"}});
        QTest::newRow("unit 月") << with({{kAgeUnit, "月"}});
        QTest::newRow("unit 天") << with({{kAgeUnit, "天"}});
        // Slashes pass too, although the message of check 9 names only the form with hyphens.
        QTest::newRow("date with slashes") << with({{kPgDate, "2024/3/5"}});
        QTest::newRow("date without leading zeros") << with({{kPgDate, "2024-3-5"}});
    }
    void passes() {
        QFETCH(ReportFieldTexts, fields);
        const auto failure = FirstFailingCheck(fields);
        // The message argument is evaluated on success too, hence the test before failure is
        // dereferenced.
        QVERIFY2(!failure.has_value(), failure ? qPrintable(failure->message) : "");
    }
};

QTEST_MAIN(TestValidate)
#include "test_validate.moc"
