#include "core/tables/dcmconvertcs.h"

#include <limits>

#include "core/data/recordset.h"

namespace core {

QueryResult ReadDcmCounter(const QString& name) {
    return QueryRecords(QStringLiteral("select CSname, CSid from DCMConvertCS where CSname = ?"), {name});
}

bool DcmCounterValue(const RecordSet& rs, qint32* value) {
    const QVariant v = rs.Value(kCSid);
    if (v.isNull()) return false;
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    if (!ok || v.toString().trimmed() != QString::number(n)) return false;
    if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max()) return false;
    *value = static_cast<qint32>(n);
    return true;
}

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
    if (check.noRows()) {
        r.errorNumber = NoRowsCode;
        r.errorDescription = kNoRowsText;
    }
    return r;
}

}  // namespace core
