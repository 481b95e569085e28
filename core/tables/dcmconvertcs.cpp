/*
 * Reads, advances and sets the named counters in DCMConvertCS. Reading fetches the value with its
 * stored type and its text, from which DcmCounterValue decides whether a usable 32-bit number is
 * present. Setting a counter reads it back to learn whether the row exists, and SetDcmCounters
 * joins both counters and an optional further step in one transaction.
 */
#include "core/tables/dcmconvertcs.h"

#include <limits>

#include "core/data/recordset.h"

namespace core {

namespace {
// The row of one counter; NoRowsCode when it is missing.
QueryResult ReadDcmCounter(const QString& name) {
    return QueryRecords(
        QStringLiteral("select CSname, CSid, typeof(CSid), cast(CSid as text) from DCMConvertCS where CSname = ?"),
        {name});
}

// Writes *value only when it returns Number. A stored integer 2147483648 is one past the 32-bit
// maximum and gives Beyond32Bits, while a stored real 5.0 gives NotANumber.
DcmCounterState DcmCounterValue(const RecordSet& rs, qint32* value) {
    const QString type = rs.Text(kCSidStoredType).toLower();
    if (type == QStringLiteral("null")) return DcmCounterState::Null;
    if (type != QStringLiteral("integer")) return DcmCounterState::NotANumber;
    bool ok = false;
    const qlonglong n = rs.Text(kCSidStoredText).trimmed().toLongLong(&ok);
    if (!ok) return DcmCounterState::Beyond32Bits;  // an integer past 64 bits cannot be stored
    if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
        return DcmCounterState::Beyond32Bits;
    *value = static_cast<qint32>(n);
    return DcmCounterState::Number;
}

}  // namespace

// The database does the addition, so no earlier read is needed. A Null CSid stays Null, since Null
// plus 1 is Null.
QueryResult AdvanceDcmCounter(const QString& name) {
    return ExecuteStatement(QStringLiteral("update DCMConvertCS set CSid = CSid + 1 where CSname = ?"), {name});
}

QueryResult SetDcmCounter(const QString& name, qint32 value) {
    QueryResult r = ExecuteStatement(QStringLiteral("update DCMConvertCS set CSid = ? where CSname = ?"),
                                     {QVariant(static_cast<qlonglong>(value)), name});
    if (!r.ok()) return r;
    // The update tells no row count; the row read back shows whether it matched.
    QueryResult check = ReadDcmCounter(name);
    if (check.failed()) return check;
    // An update that matches no row still succeeds, so the missing counter is turned into an error
    // here.
    if (check.noRows()) {
        r.errorNumber = NoRowsCode;
        r.errorDescription = kNoRowsText;
    }
    return r;
}

QueryResult SetDcmCounters(qint32 study, qint32 series, const std::function<QueryResult()>& alongside) {
    // Each step runs only if the one before it succeeded, so the first failure is the result
    // handed back to InTransaction.
    return InTransaction([&] {
        QueryResult r = SetDcmCounter(kStudyCounter, study);
        if (r.ok()) r = SetDcmCounter(kSeriesCounter, series);
        if (r.ok() && alongside) r = alongside();
        return r;
    });
}

Result<DcmCounter> ReadDcmCounterValue(const QString& name) {
    return ReadFirstRow<DcmCounter>(ReadDcmCounter(name), [](const RecordSet& rs) {
        DcmCounter counter;
        counter.state = DcmCounterValue(rs, &counter.value);
        counter.storedText = rs.Text(kCSidStoredText);
        return counter;
    });
}

}  // namespace core
