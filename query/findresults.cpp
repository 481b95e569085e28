#include "query/findresults.h"

#include <cstring>

#include "core/skin/skinpalette.h"
#include "core/tables/reports.h"
#include "core/tables/workload.h"
#include "platform/flexgrid.h"
#include "platform/twips.h"

namespace query {

namespace {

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
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-') return false;
    int parts[3] = {0, 0, 0};
    const int starts[3] = {0, 5, 8}, lengths[3] = {4, 2, 2};
    for (int k = 0; k < 3; ++k)
        for (int i = starts[k]; i < starts[k] + lengths[k]; ++i) {
            const char16_t ch = text[i].unicode();
            if (ch < u'0' || ch > u'9') return false;
            parts[k] = parts[k] * 10 + (ch - u'0');
        }
    return QDate(parts[0], parts[1], parts[2]).isValid();
}

}  // namespace

QString ResultColumnCaption(int col) { return QString::fromUtf8(kColumns[col].caption); }
int QueryColumnWidth(int col) { return kColumns[col].queryWidth; }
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

void FillResultGrid(platform::MSHFlexGrid& grid, const std::vector<QStringList>& rows) {
    grid.setUpdatesEnabled(false);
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
    AppendResultRows(grid, rows);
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
// Two stored values are the same value: the same text data (shared, as the
// data layer shares a repeated column's text), or the same number bit for bit.
bool SameValue(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    if (a.typeId() != b.typeId()) return false;
    switch (a.typeId()) {
        case QMetaType::QString: {
            const QString* x = static_cast<const QString*>(a.constData());
            const QString* y = static_cast<const QString*>(b.constData());
            return x->constData() == y->constData() && x->size() == y->size();
        }
        case QMetaType::Double: {
            const double x = a.toDouble(), y = b.toDouble();
            return std::memcmp(&x, &y, sizeof x) == 0;
        }
        case QMetaType::LongLong: return a.toLongLong() == b.toLongLong();
        default: return false;
    }
}
}  // namespace

QStringList ResultRowMaker::operator()(const core::RecordSet& rs) {
    QStringList cells;
    cells.reserve(kResultColumns);
    for (int col = 0; col < kResultColumns; ++col) {
        const ResultColumn& c = kColumns[col];
        if (c.form == CellForm::Text || c.form == CellForm::Key) {
            cells << ResultCellText(rs, col);
            continue;
        }
        Last& last = last_[col];
        const QVariant value = ReportValue(rs, c.position);
        const QVariant unit = c.form == CellForm::Age ? ReportValue(rs, kAgeUnit) : QVariant();
        if (!last.set || !SameValue(value, last.value) || !SameValue(unit, last.unit)) {
            last.text = ResultCellText(rs, col);
            last.value = value;
            last.unit = unit;
            last.set = true;
        }
        cells << last.text;
    }
    return cells;
}

void AppendResultRows(platform::MSHFlexGrid& grid, const std::vector<QStringList>& rows) {
    const int first = grid.Rows();
    grid.SetRows(first + int(rows.size()));
    grid.SetRowsTexts(first, rows);
}

}  // namespace query
