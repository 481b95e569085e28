#include "editor/reportvalidate.h"

namespace editor {

namespace {

bool IsAgeUnit(const QString& unit) {
    return unit == QStringLiteral("天") || unit == QStringLiteral("月") || unit == QStringLiteral("岁");
}

}  // namespace

std::optional<ValidationFailure> FirstFailingCheck(const core::ReportFieldTexts& f) {
    struct Check {
        bool fails;
        const char* message;
        const char* field;
        bool selectAll;
    };
    // Only the exam number and the name ignore blanks around them; the other
    // emptiness checks look for an empty text. The fee may stay empty.
    const Check checks[] = {
        {f[core::kObligate5].trimmed().isEmpty(), "检查号不能为空", "Text1", false},
        {f[core::kBrname].trimmed().isEmpty(), "病人姓名不能为空", "Text2", false},
        {f[core::kSex].isEmpty(), "病人姓别不能为空", "Text3", false},
        {f[core::kAge].isEmpty(), "年龄不能为空", "Text4", false},
        {!core::ParseReportNumber(f[core::kAge]), "年龄应该为数字", "Text4", true},
        {f[core::kAgeUnit].isEmpty(), "年龄单位不能为空", "ComboAge", false},
        {!IsAgeUnit(f[core::kAgeUnit]), "年龄单位不正确，请重新填写", "ComboAge", true},
        {f[core::kPgDate].isEmpty(), "报告日期不能为空", "Text9", false},
        {!core::ParseReportDate(f[core::kPgDate]).isValid(), "报告日期格式不正确，请按照“yyyy-mm-dd”填写", "Text9", true},
        {f[core::kObligate1].isEmpty(), "检查次数不能为空", "Text10", false},
        {!core::ParseReportNumber(f[core::kObligate1]), "检查次数应该为数字", "Text10", true},
        // The reporting physician never takes input: the focus stays where it is.
        {f[core::kRpDr].isEmpty(), "检查医师不能为空", "", false},
        {!f[core::kTimes].isEmpty() && !core::ParseReportNumber(f[core::kTimes]), "收费金额应该为数字", "Text13", true},
    };
    int number = 0;
    for (const Check& c : checks) {
        ++number;
        if (c.fails)
            return ValidationFailure{number, QString::fromUtf8(c.message), QString::fromLatin1(c.field), c.selectAll};
    }
    return std::nullopt;
}

}  // namespace editor
