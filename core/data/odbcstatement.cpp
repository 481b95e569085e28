#include "core/data/odbcstatement.h"

#include <sql.h>
#include <sqlext.h>

#include <deque>
#include <string>
#include <string_view>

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

// A NUMERIC or DECIMAL value as the driver's text gives it.
QVariant numberOrText(const QString& text) {
    bool ok = false;
    const qlonglong whole = text.toLongLong(&ok);
    if (ok) return whole;
    const double decimal = text.toDouble(&ok);
    if (ok) return decimal;
    return text;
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
            cell = kind == Kind::Number ? numberOrText(text) : QVariant(text);
            return true;
        }
    }
    return true;
}

// Rows fetched at once. The SQLite driver cannot position on a row inside a
// fetched block (SQLSetPos gives "row out of range"), so a text longer than
// its bound cell is read again whole by fetching its row alone (a rowset of
// one, by its absolute number); the next block is then fetched by number too.
constexpr SQLULEN kFetchRows = 128;
// The bytes a text cell of the bound arrays holds at first, and at most. The
// driver fills every cell's whole width, so a column starts narrow and widens
// to the longest text it met (a text that does not fit is read again).
constexpr SQLLEN kFirstBoundBytes = 63;
constexpr SQLLEN kMostBoundBytes = 4095;
// Rows handed to a sink at once.
constexpr qsizetype kSinkBlockRows = 128;

// The arrays a column is bound to for block fetching.
struct BoundColumn {
    Kind kind = Kind::Text;
    std::vector<SQLBIGINT> wholes;
    std::vector<double> decimals;
    std::vector<char> texts;  // UTF-8: the driver's own form, copied as it is
    SQLLEN width = kFirstBoundBytes;  // bytes a text cell holds, the closing NUL not counted
    SQLLEN wanted = 0;                // bytes of the longest text that did not fit
    std::vector<SQLLEN> indicators;
    // The last text read whole from the array: a column's values repeat
    // from row to row (a sex, a section, a physician), and a repeat shares
    // the text already made instead of decoding it again.
    std::string lastBytes;
    QString lastText;
    bool hasLast = false;
};

// Binds text column n to arrays of its present width.
bool bindText(SQLHSTMT st, SQLUSMALLINT n, SQLULEN rowset, BoundColumn& b) {
    b.texts.assign(rowset * (b.width + 1), 0);
    return SQL_SUCCEEDED(SQLBindCol(st, n, SQL_C_CHAR, b.texts.data(), b.width + 1, b.indicators.data()));
}

// Widens the text columns that met a longer text than they hold, for the
// fetches to come; false on a driver failure.
bool widenColumns(SQLHSTMT st, SQLULEN rowset, std::vector<BoundColumn>& columns) {
    for (size_t c = 0; c < columns.size(); ++c) {
        BoundColumn& b = columns[c];
        if (b.wanted <= b.width || b.width >= kMostBoundBytes) continue;
        while (b.width < b.wanted && b.width < kMostBoundBytes) b.width = b.width * 2 + 1;
        b.width = std::min(b.width, kMostBoundBytes);
        b.wanted = 0;
        if (!bindText(st, static_cast<SQLUSMALLINT>(c + 1), rowset, b)) return false;
    }
    return true;
}

// Binds every column for block fetching; false when a column cannot be bound
// (bytes) or the driver refuses blocks: the caller then reads cell by cell.
bool bindColumns(SQLHSTMT st, const std::vector<Kind>& kinds, SQLULEN rowset, std::vector<BoundColumn>& columns,
                 SQLULEN* fetched) {
    for (Kind k : kinds)
        if (k == Kind::Bytes) return false;
    if (!SQL_SUCCEEDED(SQLSetStmtAttr(st, SQL_ATTR_ROW_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQL_BIND_BY_COLUMN), 0)) ||
        !SQL_SUCCEEDED(SQLSetStmtAttr(st, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(rowset), 0)) ||
        !SQL_SUCCEEDED(SQLSetStmtAttr(st, SQL_ATTR_ROWS_FETCHED_PTR, fetched, 0)))
        return false;
    SQLULEN size = 0;
    if (!SQL_SUCCEEDED(SQLGetStmtAttr(st, SQL_ATTR_ROW_ARRAY_SIZE, &size, 0, nullptr)) || size != rowset)
        return false;
    columns.resize(kinds.size());
    for (size_t c = 0; c < kinds.size(); ++c) {
        BoundColumn& b = columns[c];
        b.kind = kinds[c];
        b.indicators.resize(rowset);
        const SQLUSMALLINT n = static_cast<SQLUSMALLINT>(c + 1);
        SQLRETURN rc;
        switch (b.kind) {
            case Kind::Whole:
                b.wholes.resize(rowset);
                rc = SQLBindCol(st, n, SQL_C_SBIGINT, b.wholes.data(), 0, b.indicators.data());
                break;
            case Kind::Decimal:
                b.decimals.resize(rowset);
                rc = SQLBindCol(st, n, SQL_C_DOUBLE, b.decimals.data(), 0, b.indicators.data());
                break;
            default:
                rc = bindText(st, n, rowset, b) ? SQL_SUCCESS : SQL_ERROR;
        }
        if (!SQL_SUCCEEDED(rc)) return false;
    }
    return true;
}

// Where the cursor stands: on a block of rows (first counted from 0 over the
// result), or on one row of it alone after a long text was read again there.
struct Cursor {
    SQLHSTMT st = SQL_NULL_HSTMT;
    SQLULEN rowset = 1;  // rows a fetch brings
    SQLULEN first = 0, rows = 0;
    bool alone = false;
    SQLULEN aloneRow = 0;

    // The next block: SQL_NO_DATA past the last row. fetched receives its rows.
    SQLRETURN next(const SQLULEN& fetched) {
        const SQLULEN start = first + rows;
        SQLRETURN rc;
        if (alone) {
            if (!SQL_SUCCEEDED(SQLSetStmtAttr(st, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(rowset), 0)))
                return SQL_ERROR;
            alone = false;
            rc = SQLFetchScroll(st, SQL_FETCH_ABSOLUTE, static_cast<SQLLEN>(start + 1));
        } else {
            rc = SQLFetch(st);
        }
        if (SQL_SUCCEEDED(rc)) {
            first = start;
            rows = fetched;
        }
        return rc;
    }
    // Fetches row i of the block alone, so that its cells can be read with
    // SQLGetData. The bound arrays' first row receives it; the rows after i
    // stay as the block brought them.
    bool standOn(SQLULEN i) {
        if (rowset == 1 || (alone && aloneRow == first + i)) return true;
        if (!alone &&
            !SQL_SUCCEEDED(SQLSetStmtAttr(st, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(SQLULEN(1)), 0)))
            return false;
        alone = true;
        aloneRow = first + i;
        return SQL_SUCCEEDED(SQLFetchScroll(st, SQL_FETCH_ABSOLUTE, static_cast<SQLLEN>(aloneRow + 1)));
    }
};

// One cell of a fetched block, added to cells; a text longer than the bound
// array is read again whole from its row. False on a driver failure.
bool blockCell(Cursor& cursor, BoundColumn& b, SQLUSMALLINT col, SQLULEN row, std::vector<SQLWCHAR>& wbuf,
               QVector<QVariant>& cells) {
    const SQLLEN ind = b.indicators[row];
    if (ind == SQL_NULL_DATA) {
        cells.emplace_back();
        return true;
    }
    switch (b.kind) {
        case Kind::Whole: cells.emplace_back(static_cast<qlonglong>(b.wholes[row])); return true;
        case Kind::Decimal: cells.emplace_back(b.decimals[row]); return true;
        default: break;
    }
    if (ind == SQL_NO_TOTAL || ind > b.width) {
        b.wanted = std::max(b.wanted, ind == SQL_NO_TOTAL ? kMostBoundBytes : ind);
        QVariant& cell = cells.emplace_back();
        return cursor.standOn(row) && readCell(cursor.st, col, b.kind, wbuf, cell);
    }
    const char* bytes = b.texts.data() + row * (b.width + 1);
    if (b.kind == Kind::Number) {
        cells.emplace_back(numberOrText(QString::fromUtf8(bytes, ind)));
        return true;
    }
    const std::string_view seen(bytes, static_cast<size_t>(ind));
    if (!b.hasLast || seen != b.lastBytes) {
        b.lastBytes.assign(seen);
        b.lastText = QString::fromUtf8(bytes, ind);
        b.hasLast = true;
    }
    cells.emplace_back(b.lastText);
    return true;
}

// Asks for a cursor that can fetch rows by number (the driver then keeps the
// whole result); true when the driver gives one.
bool scrollingCursor(SQLHSTMT st) {
    if (!SQL_SUCCEEDED(SQLSetStmtAttr(st, SQL_ATTR_CURSOR_TYPE, reinterpret_cast<SQLPOINTER>(SQL_CURSOR_STATIC), 0)))
        return false;
    SQLULEN type = 0;
    return SQL_SUCCEEDED(SQLGetStmtAttr(st, SQL_ATTR_CURSOR_TYPE, &type, 0, nullptr)) && type == SQL_CURSOR_STATIC;
}

}  // namespace

StatementOutcome RunStatement(void* hdbc, const QString& statement, const QVariantList& values, bool fetchRows,
                              const RowSink& sink) {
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
    // A statement with bound values has its whole result read by the driver
    // at SQLExecute in any case: fetch its rows in blocks. One without stays
    // on the driver's forward cursor, which reads as rows are fetched.
    const bool scrolls = fetchRows && !values.isEmpty() && scrollingCursor(st);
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
        std::vector<BoundColumn> bound;
        SQLULEN fetched = 0;
        Cursor cursor;
        cursor.st = st;
        cursor.rowset = scrolls ? kFetchRows : 1;
        const bool blocks = bindColumns(st, kinds, cursor.rowset, bound, &fetched);
        // The rows not yet handed to the sink, their cells one after the other.
        QVector<QVariant> block;
        qsizetype blockRows = 0;
        const qsizetype blockCells = kSinkBlockRows * columnCount;
        if (sink) block.reserve(blockCells);
        QVector<QVariant>& cells = sink ? block : out.cells;
        // Hands the rows read so far to the sink; false when it asks to stop.
        const auto deliver = [&] {
            if (!sink || blockRows == 0) return true;
            const bool more = sink(out.columns, block);
            block.clear();
            block.reserve(blockCells);
            blockRows = 0;
            return more;
        };
        for (;;) {
            rc = blocks ? cursor.next(fetched) : SQLFetch(st);
            if (rc == SQL_NO_DATA) break;
            if (!SQL_SUCCEEDED(rc)) return fail();
            const SQLULEN rows = blocks ? cursor.rows : 1;
            for (SQLULEN i = 0; i < rows; ++i) {
                if (blocks) {
                    for (SQLSMALLINT c = 0; c < columnCount; ++c)
                        if (!blockCell(cursor, bound[c], c + 1, i, wbuf, cells)) return fail();
                } else {
                    const qsizetype first = cells.size();
                    cells.resize(first + columnCount);
                    for (SQLSMALLINT c = 0; c < columnCount; ++c)
                        if (!readCell(st, c + 1, kinds[c], wbuf, cells[first + c])) return fail();
                }
                ++blockRows;
            }
            out.rowsRead += static_cast<long long>(rows);
            if (blocks && !widenColumns(st, cursor.rowset, bound)) return fail();
            if (sink && blockRows >= kSinkBlockRows && !deliver()) {
                out.stopped = true;
                break;
            }
        }
        if (!out.stopped) deliver();
    }
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    out.ok = true;
    return out;
}

}  // namespace core::detail
