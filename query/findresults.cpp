/*
 * Turns report records into the text rows of the query result grid. One column table drives
 * captions, widths and the way each stored value becomes text. A record can be converted cell by
 * cell as plain strings, or through ResultRowMaker, which keeps the last formatted text of each
 * column and makes it again only when the stored value changes. The finished rows are moved into
 * the grid: FillResultGrid rebuilds header and columns first, while AppendResultRows adds further
 * rows below those already there.
 */
#include "query/findresults.h"

#include <cstring>

#include "core/skin/skinpalette.h"
#include "core/tables/reports.h"
#include "core/tables/workload.h"
#include "platform/flexgrid.h"
#include "platform/twips.h"

namespace query {

namespace {

// Chooses the conversion of a column's value; both ResultCellText and makeCells switch on it, so a
// new form needs a case in each.
enum class CellForm { Text, Age, Date, Fee, LongText, Key };

struct ResultColumn {
    const char* caption;
    int position;      // reports column
    CellForm form;
    int queryWidth;    // twips
    int chooserWidth;  // twips
    bool tickedAtOpening;
};

using namespace core;

// The order here is the grid's column order, and chooser box n belongs to entry n − 1, so moving
// an entry shifts both. The key column has width 0 and takes no room in the grid.
constexpr ResultColumn kColumns[kResultColumns] = {
    {"检查号", kObligate5, CellForm::Text, 900, 900, true},
    {"病人姓名", kBrname, CellForm::Text, 1000, 1000, true},
    {"性别", kSex, CellForm::Text, 600, 600, true},
    {"年龄", kAge, CellForm::Age, 600, 600, true},
    {"联系方式", kBedId, CellForm::Text, 1000, 1000, false},
    {"科室", kSectionOffice, CellForm::Text, 1000, 1000, true},
    {"申请医师", kUtPatientId, CellForm::Text, 1000, 1000, true},
    {"床号", kObligate2, CellForm::Text, 1000, 1000, false},
    {"住院号", kInPatientId, CellForm::Text, 900, 900, true},
    {"门诊号", kObligate3, CellForm::Text, 1000, 1000, false},
    {"检查日期", kPgDate, CellForm::Date, 1300, 1200, true},
    {"检查次数", kObligate1, CellForm::Text, 950, 1000, false},
    {"复核医师", kPgDr, CellForm::Text, 950, 1000, false},
    {"检查医师", kRpDr, CellForm::Text, 1000, 1000, true},
    {"收费金额", kTimes, CellForm::Fee, 1000, 1000, true},
    {"过敏试验", kObligate4, CellForm::Text, 1000, 1000, false},
    {"检查部位", kPart, CellForm::LongText, 1200, 1200, true},
    {"结果", kCheckTechnique, CellForm::LongText, 2000, 2000, false},
    {"超声描述", kCheckSymptom, CellForm::LongText, 3500, 3500, false},
    {"诊断意见", kCheckConclusion, CellForm::LongText, 3500, 3500, false},
    {"临床诊断", kCheckName, CellForm::LongText, 3500, 3500, false},
    {"序号", kCtid, CellForm::Key, 0, 0, false},
};

// A date stored as the grid shows it ("yyyy-mm-dd", a real day) stays as it is.
bool IsShownDate(const QString& text) {
    // The length test comes first, as the fixed indexes below rely on ten characters.
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-') return false;
    int parts[3] = {0, 0, 0};
    const int starts[3] = {0, 5, 8}, lengths[3] = {4, 2, 2};
    for (int k = 0; k < 3; ++k)
        for (int i = starts[k]; i < starts[k] + lengths[k]; ++i) {
            const char16_t ch = text[i].unicode();
            // Only ASCII digits pass, so a sign, a blank or a full-width digit sends the text to
            // the parser instead.
            if (ch < u'0' || ch > u'9') return false;
            parts[k] = parts[k] * 10 + (ch - u'0');
        }
    // Rejects well-formed but impossible days: "2023-02-30" gives 2023, 2 and 30, which is no
    // valid QDate.
    return QDate(parts[0], parts[1], parts[2]).isValid();
}

}  // namespace

QString ResultColumnCaption(int col) { return QString::fromUtf8(kColumns[col].caption); }
int QueryColumnWidth(int col) { return kColumns[col].queryWidth; }
// Boxes count from 1, table entries from 0; box 0 would read before the table.
int ChooserWidth(int box) { return kColumns[box - 1].chooserWidth; }
bool ChooserTickedAtOpening(int box) { return kColumns[box - 1].tickedAtOpening; }

QString ResultCellText(const core::RecordSet& rs, int col) {
    const ResultColumn& c = kColumns[col];
    switch (c.form) {
        case CellForm::Text: return ReportText(rs, c.position);
        case CellForm::Age: return ReportAgeText(rs);
        case CellForm::Key: return ReportKeyText(rs);
        case CellForm::Date: {
            const QString text = ReportText(rs, c.position);
            if (IsShownDate(text)) return text;
            const QDate d = core::ParseReportDate(text);
            // Text that cannot be parsed as a date is shown as stored rather than lost.
            return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : text;
        }
        case CellForm::Fee: {
            const QVariant v = ReportValue(rs, c.position);
            return v.isNull() ? QString() : core::FeeText(core::FeeUnits(v.toDouble()));
        }
        case CellForm::LongText: return ReportText(rs, c.position) + QStringLiteral("\r\n");
    }
    return {};
}

void FillResultGrid(platform::MSHFlexGrid& grid, std::vector<platform::GridRow>&& rows) {
    grid.setUpdatesEnabled(false);
    // Fixed rows go to zero before the rows do, and come back only once row 0 exists, so the
    // header count never exceeds the row count.
    grid.SetFixedRows(0);
    grid.SetRows(0);
    grid.SetCols(kResultColumns);
    grid.SetRows(1);
    grid.SetFixedRows(1);
    for (int col = 0; col < kResultColumns; ++col) {
        grid.SetColWidth(col, QueryColumnWidth(col));
        grid.SetTextMatrix(0, col, ResultColumnCaption(col));
        grid.SetColAlignment(col, platform::MSHFlexGrid::AlignLeftCenter);
        grid.SetColAlignmentFixed(col, platform::MSHFlexGrid::AlignCenterCenter);
    }
    grid.SetRowHeight(0, platform::PixelsToTwips(core::Skin().BandHeight));
    grid.SetHighLight(platform::MSHFlexGrid::HighLightWithFocus);
    grid.SetGridColor(platform::kSysButtonShadow);
    // Row 0 is the only row at this point, so the results start at row 1.
    AppendResultRows(grid, std::move(rows));
    // A fresh result starts on its first row, as a click there would leave it.
    grid.SetRow(1);
    grid.SetCol(kKeyColumn);
    grid.setUpdatesEnabled(true);
}

QStringList ResultRowTexts(const core::RecordSet& rs) {
    QStringList cells;
    cells.reserve(kResultColumns);
    for (int col = 0; col < kResultColumns; ++col) cells << ResultCellText(rs, col);
    return cells;
}

namespace {
// Two stored values are the same value: both Null, the same text data
// (shared, as the data layer shares a repeated column's text), or the same
// number bit for bit.
bool SameValue(const QVariant& a, const QVariant& b) {
    const int type = a.typeId();
    if (type != b.typeId()) return false;
    switch (type) {
        case QMetaType::UnknownType: return true;
        case QMetaType::QString: {
            const QString* x = static_cast<const QString*>(a.constData());
            const QString* y = static_cast<const QString*>(b.constData());
            // Compares addresses, not characters, which keeps the test cheap for long texts. Equal
            // texts in separate buffers count as different, which only costs making the text
            // again.
            return x->constData() == y->constData() && x->size() == y->size();
        }
        case QMetaType::Double: {
            const double x = *static_cast<const double*>(a.constData());
            const double y = *static_cast<const double*>(b.constData());
            // Comparing bits lets a NaN match itself, where == would fail each time, and keeps 0.0
            // apart from -0.0.
            return std::memcmp(&x, &y, sizeof x) == 0;
        }
        case QMetaType::LongLong:
            return *static_cast<const qlonglong*>(a.constData()) == *static_cast<const qlonglong*>(b.constData());
        // Other types count as changed, so their text is made afresh for each record.
        default: return false;
    }
}

// A stored value's text as ReportText gives it: a stored text as it is, any
// other value made into other (a whole number's digits written straight).
QStringView StoredText(const core::RecordSet& rs, int position, QString& other) {
    // The returned view points either into the record's own string or into other, so both must
    // stay unchanged while the view is in use.
    const QVariant& v = rs.Cell(position);
    switch (v.typeId()) {
        case QMetaType::QString: return *static_cast<const QString*>(v.constData());
        case QMetaType::UnknownType: return {};
        case QMetaType::LongLong: {
            const qlonglong n = *static_cast<const qlonglong*>(v.constData());
            char16_t digits[24];
            char16_t* const end = digits + 24;
            char16_t* p = end;
            // Negating in unsigned arithmetic also covers the smallest qlonglong, whose positive
            // counterpart does not fit the signed type.
            qulonglong rest = n < 0 ? 0 - qulonglong(n) : qulonglong(n);
            // Digits are written backwards from the end of the buffer: -42 puts down 2, then 4,
            // then the sign. The loop runs at least once, so 0 gives "0".
            do {
                *--p = char16_t(u'0' + rest % 10);
                rest /= 10;
            } while (rest);
            if (n < 0) *--p = u'-';
            other.resize(end - p);
            std::memcpy(other.data(), p, size_t(end - p) * sizeof(char16_t));
            return other;
        }
        default:
            other = ReportText(rs, position);
            return other;
    }
}
}  // namespace

// Fills cells_ with views into the record, last_ and unitText_; the next call overwrites them, so
// they must be used before then.
void ResultRowMaker::makeCells(const core::RecordSet& rs) {
    for (int col = 0; col < kResultColumns; ++col) {
        const ResultColumn& c = kColumns[col];
        Last& last = last_[col];
        platform::GridCell& cell = cells_[col];
        // cells_ is reused for every record, so a suffix from the previous one must be cleared.
        cell.more = {};
        // A formatted cell's text, made again only when its value changed.
        const auto formatted = [&]() -> QStringView {
            const QVariant& value = rs.Cell(c.position);
            if (!last.set || !SameValue(value, last.value)) {
                // Age is cached without its unit, because the comparison sees the age value alone:
                // going from 5 years to 5 months would otherwise keep the old unit.
                last.text = c.form == CellForm::Age ? ReportText(rs, c.position) : ResultCellText(rs, col);
                last.value = value;
                last.set = true;
            }
            return last.text;
        };
        switch (c.form) {
            case CellForm::Text:
            // Here last.text is only the buffer for converted numbers; last.set and last.value
            // stay unused.
            case CellForm::Key: cell.text = StoredText(rs, c.position, last.text); break;
            case CellForm::LongText:
                cell.text = StoredText(rs, c.position, last.text);
                cell.more = u"\r\n";
                break;
            case CellForm::Age:
                cell.text = formatted();
                // The unit needs its own buffer, since cell.text still views the age in last.text.
                cell.more = StoredText(rs, kAgeUnit, unitText_);
                break;
            case CellForm::Date: {
                const QVariant& v = rs.Cell(c.position);
                // A date already in display form is viewed directly in the record and leaves the
                // cached text alone.
                if (v.typeId() == QMetaType::QString && IsShownDate(*static_cast<const QString*>(v.constData())))
                    cell.text = *static_cast<const QString*>(v.constData());
                else
                    cell.text = formatted();
                break;
            }
            case CellForm::Fee: cell.text = formatted(); break;
        }
    }
}

QStringList ResultRowMaker::operator()(const core::RecordSet& rs) {
    makeCells(rs);
    QStringList cells;
    cells.reserve(kResultColumns);
    // toString copies each view, so the returned strings outlive the next record.
    for (const platform::GridCell& cell : cells_) cells << cell.text.toString().append(cell.more);
    return cells;
}

platform::GridRow ResultRowMaker::Row(const core::RecordSet& rs) {
    makeCells(rs);
    return platform::GridRow(cells_.data(), kResultColumns);
}

std::vector<platform::GridRow> ResultRowMaker::Rows(core::RecordSet& block) {
    // One maker serves the whole block, so a value repeated from one record to the next reuses its
    // formatted text.
    return core::MapRows<platform::GridRow>(block, [this](const core::RecordSet& rs) { return Row(rs); });
}

void AppendResultRows(platform::MSHFlexGrid& grid, std::vector<platform::GridRow>&& rows) {
    const int first = grid.Rows();
    // The size is read before rows is moved from. With 1 header row and 50 results, the grid grows
    // to 51 rows and filling starts at row 1.
    grid.SetRows(first + int(rows.size()));
    grid.SetRowsTexts(first, std::move(rows));
}

}  // namespace query
