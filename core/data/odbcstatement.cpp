#include "core/data/odbcstatement.h"

#include <sql.h>
#include <sqlext.h>

#include <deque>

namespace core::detail {
namespace {

QString fromWide(const SQLWCHAR* text, qsizetype units) {
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(text), units);
}

void readDiagnostics(SQLSMALLINT type, SQLHANDLE handle, StatementOutcome& out) {
    SQLWCHAR state[6] = {};
    SQLWCHAR message[1024] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    if (SQL_SUCCEEDED(SQLGetDiagRecW(type, handle, 1, state, &native, message, 1024, &length))) {
        out.errorNumber = native;
        out.errorText = fromWide(message, std::min<int>(length, 1023));
    }
    if (out.errorText.isEmpty()) out.errorText = QStringLiteral("数据库操作失败");
    if (out.errorNumber == 0) out.errorNumber = -1;
}

// Storage that stays put while the statement runs (SQLBindParameter keeps pointers).
struct BoundValue {
    std::u16string text;
    QByteArray bytes;
    SQLBIGINT whole = 0;
    double decimal = 0;
    SQLLEN indicator = 0;
};

bool bindValues(SQLHSTMT st, const QVariantList& values, std::deque<BoundValue>& store) {
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& v = values[i];
        BoundValue& b = store.emplace_back();
        const SQLUSMALLINT n = static_cast<SQLUSMALLINT>(i + 1);
        SQLRETURN rc;
        if (!v.isValid() || v.isNull()) {
            b.indicator = SQL_NULL_DATA;
            rc = SQLBindParameter(st, n, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 1, 0, nullptr, 0, &b.indicator);
        } else {
            switch (v.typeId()) {
                case QMetaType::Int:
                case QMetaType::UInt:
                case QMetaType::LongLong:
                case QMetaType::ULongLong:
                case QMetaType::Long:
                case QMetaType::Short:
                    b.whole = v.toLongLong();
                    rc = SQLBindParameter(st, n, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &b.whole, 0,
                                          nullptr);
                    break;
                case QMetaType::Double:
                case QMetaType::Float:
                    b.decimal = v.toDouble();
                    rc = SQLBindParameter(st, n, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, &b.decimal, 0,
                                          nullptr);
                    break;
                case QMetaType::QByteArray:
                    b.bytes = v.toByteArray();
                    b.indicator = b.bytes.size();
                    rc = SQLBindParameter(st, n, SQL_PARAM_INPUT, SQL_C_BINARY, SQL_LONGVARBINARY,
                                          std::max<SQLULEN>(1, b.bytes.size()), 0, b.bytes.data(), b.bytes.size(),
                                          &b.indicator);
                    break;
                default: {
                    b.text = v.toString().toStdU16String();
                    b.indicator = static_cast<SQLLEN>(b.text.size() * sizeof(char16_t));
                    rc = SQLBindParameter(st, n, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR,
                                          std::max<SQLULEN>(1, b.text.size()), 0, b.text.data(),
                                          b.indicator, &b.indicator);
                }
            }
        }
        if (!SQL_SUCCEEDED(rc)) return false;
    }
    return true;
}

enum class Kind { Whole, Decimal, Number, Bytes, Text };

Kind kindOf(SQLSMALLINT sqlType) {
    switch (sqlType) {
        case SQL_INTEGER: case SQL_SMALLINT: case SQL_TINYINT: case SQL_BIGINT: case SQL_BIT:
            return Kind::Whole;
        case SQL_REAL: case SQL_FLOAT: case SQL_DOUBLE:
            return Kind::Decimal;
        case SQL_NUMERIC: case SQL_DECIMAL:
            return Kind::Number;
        case SQL_BINARY: case SQL_VARBINARY: case SQL_LONGVARBINARY:
            return Kind::Bytes;
        default:
            return Kind::Text;
    }
}

// Reads one cell; false on a driver failure.
bool readCell(SQLHSTMT st, SQLUSMALLINT col, Kind kind, std::vector<SQLWCHAR>& wbuf, QVariant& cell) {
    SQLLEN ind = 0;
    switch (kind) {
        case Kind::Whole: {
            SQLBIGINT v = 0;
            if (!SQL_SUCCEEDED(SQLGetData(st, col, SQL_C_SBIGINT, &v, 0, &ind))) return false;
            if (ind != SQL_NULL_DATA) cell = static_cast<qlonglong>(v);
            return true;
        }
        case Kind::Decimal: {
            double v = 0;
            if (!SQL_SUCCEEDED(SQLGetData(st, col, SQL_C_DOUBLE, &v, 0, &ind))) return false;
            if (ind != SQL_NULL_DATA) cell = v;
            return true;
        }
        case Kind::Bytes: {
            QByteArray bytes;
            char chunk[65536];
            for (;;) {
                SQLRETURN rc = SQLGetData(st, col, SQL_C_BINARY, chunk, sizeof chunk, &ind);
                if (rc == SQL_NO_DATA) break;
                if (!SQL_SUCCEEDED(rc)) return false;
                if (ind == SQL_NULL_DATA) return true;
                const qsizetype got =
                    (ind == SQL_NO_TOTAL || ind > static_cast<SQLLEN>(sizeof chunk)) ? sizeof chunk : ind;
                bytes.append(chunk, got);
                if (rc == SQL_SUCCESS) break;
            }
            cell = bytes;
            return true;
        }
        case Kind::Number:
        case Kind::Text: {
            QString text;
            const SQLLEN bufBytes = static_cast<SQLLEN>(wbuf.size() * sizeof(SQLWCHAR));
            for (;;) {
                SQLRETURN rc = SQLGetData(st, col, SQL_C_WCHAR, wbuf.data(), bufBytes, &ind);
                if (rc == SQL_NO_DATA) break;
                if (!SQL_SUCCEEDED(rc)) return false;
                if (ind == SQL_NULL_DATA) return true;
                const SQLLEN room = bufBytes - static_cast<SQLLEN>(sizeof(SQLWCHAR));
                const SQLLEN got = (ind == SQL_NO_TOTAL || ind > room) ? room : ind;
                text += fromWide(wbuf.data(), got / static_cast<SQLLEN>(sizeof(SQLWCHAR)));
                if (rc == SQL_SUCCESS) break;
            }
            if (kind == Kind::Number) {
                bool ok = false;
                const qlonglong whole = text.toLongLong(&ok);
                if (ok) { cell = whole; return true; }
                const double decimal = text.toDouble(&ok);
                if (ok) { cell = decimal; return true; }
            }
            cell = text;
            return true;
        }
    }
    return true;
}

}  // namespace

StatementOutcome RunStatement(void* hdbc, const QString& statement, const QVariantList& values, bool fetchRows) {
    StatementOutcome out;
    SQLHSTMT st = SQL_NULL_HSTMT;
    if (!hdbc || !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, static_cast<SQLHDBC>(hdbc), &st))) {
        out.errorNumber = -1;
        out.errorText = QStringLiteral("数据库连接未打开");
        return out;
    }
    auto fail = [&] {
        readDiagnostics(SQL_HANDLE_STMT, st, out);
        SQLFreeHandle(SQL_HANDLE_STMT, st);
        return out;
    };
    std::u16string sql = statement.toStdU16String();
    if (!SQL_SUCCEEDED(SQLPrepareW(st, reinterpret_cast<SQLWCHAR*>(sql.data()), static_cast<SQLINTEGER>(sql.size()))))
        return fail();
    std::deque<BoundValue> store;
    if (!bindValues(st, values, store)) return fail();
    SQLRETURN rc = SQLExecute(st);
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) return fail();

    if (!fetchRows) {
        // SQL_NO_DATA: a searched update or delete that met no row.
        SQLLEN changed = 0;
        if (rc == SQL_NO_DATA) out.rowsChanged = 0;
        else if (SQL_SUCCEEDED(SQLRowCount(st, &changed))) out.rowsChanged = changed;
    } else {
        SQLSMALLINT columnCount = 0;
        SQLNumResultCols(st, &columnCount);
        std::vector<Kind> kinds(columnCount);
        for (SQLSMALLINT c = 0; c < columnCount; ++c) {
            SQLWCHAR name[256] = {};
            SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
            SQLULEN size = 0;
            SQLDescribeColW(st, c + 1, name, 256, &nameLength, &type, &size, &digits, &nullable);
            out.columns << fromWide(name, std::min<int>(nameLength, 255));
            kinds[c] = kindOf(type);
        }
        std::vector<SQLWCHAR> wbuf(4096);
        for (;;) {
            rc = SQLFetch(st);
            if (rc == SQL_NO_DATA) break;
            if (!SQL_SUCCEEDED(rc)) return fail();
            QVector<QVariant> row(columnCount);
            for (SQLSMALLINT c = 0; c < columnCount; ++c)
                if (!readCell(st, c + 1, kinds[c], wbuf, row[c])) return fail();
            out.rows.push_back(std::move(row));
        }
    }
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    out.ok = true;
    return out;
}

}  // namespace core::detail
