/*
 * Runs SQL against the report database and gives back each outcome as a result object with an
 * error number; a failed open is thrown as AppError instead. Qt's SQL classes only open and probe
 * the connection: statements go, with their values in bind form, to detail::RunStatement on the
 * raw ODBC handle. OpenDatabase must come first, since the query functions answer with the
 * not-open result until it has succeeded. One shared state holds the open flag, the latest record
 * set and the key columns found so far. No lock guards it, so calls belong on one thread.
 */
#include "core/data/database.h"

#include <utility>

#include <QHash>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>

#include "core/data/apperror.h"
#include "core/data/datasource.h"
#include "core/data/odbcstatement.h"
#include "core/data/sqlconnection.h"
#include "platform/programfolder.h"

namespace core {
namespace {

struct ConnectionState {
    bool open = false;
    // Weak, so the callers alone decide how long a record set lives; CloseDatabase closes it only
    // if someone still holds it.
    std::weak_ptr<RecordSet> latest;
    QHash<QString, QString> keyColumns;  // table (lower case) -> key column
};

ConnectionState& state() {
    static ConnectionState s;
    return s;
}

// RunStatement has no case for Bool and would bind it as the text "true", so it becomes 1 or 0
// here. A QDateTime loses its time of day: 5 March 2024 14:30 is bound as "2024-03-05".
QVariant toBindValue(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QVariant();
    switch (v.typeId()) {
        case QMetaType::QDate: return v.toDate().toString("yyyy-MM-dd");
        case QMetaType::QDateTime: return v.toDateTime().date().toString("yyyy-MM-dd");
        case QMetaType::Bool: return v.toBool() ? 1 : 0;
        default: return v;
    }
}

QVariantList bindForm(const SqlValues& values) {
    QVariantList out;
    out.reserve(values.size());
    for (const QVariant& v : values) out << toBindValue(v);
    return out;
}

// 0 marks success and NoRowsCode an empty result, so a failure that arrives with either number is
// given -1; the caller would otherwise misread it.
void fillError(QueryResult& r, const detail::StatementOutcome& o) {
    r.errorNumber = (o.errorNumber == 0 || o.errorNumber == NoRowsCode) ? -1 : o.errorNumber;
    r.errorDescription = o.errorText;
}

QueryResult notOpen() {
    QueryResult r;
    r.errorNumber = -1;
    r.errorDescription = QStringLiteral("数据库连接未打开");
    return r;
}

// The table a single-table select reads, for writing rows back.
QString tableOf(const QString& statement) {
    // One group for each way to write a name: in double quotes, in square brackets or as a bare
    // word. For "select * from [Lab List] where id = 1" the second group gives Lab List and the
    // other two stay empty.
    static const QRegularExpression re(
        R"re(\bfrom\s+(?:"([^"]+)"|\[([^\]]+)\]|([A-Za-z_][A-Za-z0-9_]*)))re",
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression multi(R"(\bjoin\b|\bunion\b)", QRegularExpression::CaseInsensitiveOption);
    // A row of a join or union has no single table to be written back to, so no name is given.
    if (statement.contains(multi)) return {};
    auto m = re.match(statement);
    if (!m.hasMatch()) return {};
    for (int i = 1; i <= 3; ++i)
        if (!m.captured(i).isEmpty()) return m.captured(i);
    return {};
}

}  // namespace

QString OpenErrorText() {
    return QStringLiteral("未能连接到数据库，数据库被更名或损坏！\r\n错误");
}

namespace {
bool failNextOpen = false;
}  // namespace

void FailNextOpen() { failNextOpen = true; }

void OpenDatabase() {
    // Another program folder of the same user may have pointed the shared
    // data source at its own data.mdb since: point it back at ours first.
    CreateDataSource(kDataSourceName, platform::ProgramPath("data.mdb"));
    CreateAdoObjects();
    // The file opened now may have other tables or keys than the last one, so KeyColumn has to
    // look them up again.
    state().keyColumns.clear();
    // The exchange clears the flag while reading it, so one call to FailNextOpen fails one open.
    bool ok = !std::exchange(failNextOpen, false);
    if (ok) {
        // db and probe end with this block: Qt wants no copy of the connection and no query alive
        // when DropConnection removes it below.
        QSqlDatabase db = detail::Connection();
        ok = db.isValid() && db.open();
        if (ok) {
            // The driver opens lazily; a damaged file shows at the first read.
            QSqlQuery probe(db);
            ok = probe.exec("select count(*) from sqlite_master") && probe.next();
        }
    }
    if (!ok) {
        detail::DropConnection();
        state().open = false;
        throw AppError(kOpenErrorNumber, OpenErrorText());
    }
    state().open = true;
}

void CloseDatabase() {
    // The record set is closed while its connection still exists; the connection goes last.
    if (auto rs = state().latest.lock()) rs->Close();
    state().latest.reset();
    state().open = false;
    detail::DropConnection();
}

bool IsDatabaseOpen() { return state().open; }

QueryResult QueryRecords(const QString& statement, const SqlValues& values) {
    if (!state().open) return notOpen();
    QueryResult r;
    detail::StatementOutcome o = detail::RunStatement(detail::Handle(), statement, bindForm(values), true);
    if (!o.ok) {
        fillError(r, o);
        return r;
    }
    r.data = std::make_shared<RecordSet>(RecordSet::FromCells(tableOf(statement), std::move(o.columns), std::move(o.cells)));
    state().latest = r.data;
    // An empty result still carries its record set, with columns and no rows; only the error
    // number tells it from a filled one.
    if (r.data->RecordCount() > 0) {
        r.errorNumber = 0;
    } else {
        r.errorNumber = NoRowsCode;
        r.errorDescription = kNoRowsText;
    }
    return r;
}

BlockQueryResult QueryRecordsInBlocks(const QString& statement, const SqlValues& values, const RecordBlockSink& sink) {
    BlockQueryResult out;
    if (!state().open) {
        out.result = notOpen();
        return out;
    }
    // Each block lives only for the sink's call and is not recorded as the latest record set. A
    // result of 300 rows arrives as blocks of 128, 128 and 44. If the sink returns false for that
    // last short block, stopped stays false, as there was nothing left to stop.
    const auto toSink = [&sink](const QStringList& columns, QVector<QVariant>& cells) {
        RecordSet block = RecordSet::FromCells(QString(), columns, std::move(cells));
        return sink(block);
    };
    const detail::StatementOutcome o =
        detail::RunStatement(detail::Handle(), statement, bindForm(values), true, toSink);
    out.rowsRead = o.rowsRead;
    out.stopped = o.stopped;
    if (!o.ok) {
        fillError(out.result, o);
    } else if (o.rowsRead == 0) {
        out.result.errorNumber = NoRowsCode;
        out.result.errorDescription = kNoRowsText;
    }
    return out;
}

QueryResult ExecuteStatement(const QString& statement, const SqlValues& values) {
    if (!state().open) return notOpen();
    QueryResult r;
    detail::StatementOutcome o = detail::RunStatement(detail::Handle(), statement, bindForm(values), false);
    // An update or delete that meets no row is no error: it ends here with rowsChanged 0.
    if (!o.ok) fillError(r, o);
    else r.rowsChanged = o.rowsChanged;
    return r;
}

namespace {
// The outcome of the last BeginTransaction or CommitTransaction.
QueryResult& lastTransactionStep() {
    static QueryResult r;
    return r;
}

bool transactionStep(const QString& statement) {
    // The whole result is kept because the returned bool cannot tell a busy database from a full
    // disk.
    lastTransactionStep() = state().open ? ExecuteStatement(statement) : notOpen();
    return lastTransactionStep().ok();
}
}  // namespace

// A write transaction takes the database's write lock at its start: a second
// writer waits for the first (up to the data source's lock timeout) instead
// of both holding a read lock and each waiting for the other's to go.
bool BeginTransaction() { return transactionStep(QStringLiteral("begin immediate")); }
bool CommitTransaction() { return transactionStep(QStringLiteral("commit")); }
// Does not pass through transactionStep, so LastTransactionResult still tells why a begin or
// commit failed after the rollback has run.
bool RollbackTransaction() { return state().open && ExecuteStatement(QStringLiteral("rollback")).ok(); }
QueryResult LastTransactionResult() { return lastTransactionStep(); }

QueryResult InTransaction(const std::function<QueryResult()>& body) {
    // A failed begin or commit keeps the database's number (busy, disk full)
    // so that the caller can say what happened.
    const auto failure = [](const QString& text) {
        QueryResult r = LastTransactionResult();
        // -1 means the database gave no number of its own, so the fixed text says which step
        // failed.
        if (r.ok() || r.errorNumber == -1) {
            r.errorNumber = kTransactionErrorNumber;
            r.errorDescription = text;
        }
        return r;
    };
    if (!BeginTransaction()) return failure(QStringLiteral("数据库事务无法开始"));
    // SQLite does not nest begin, so the body must not start a transaction itself.
    QueryResult r = body();
    if (!r.ok()) {
        RollbackTransaction();
        return r;
    }
    if (!CommitTransaction()) {
        const QueryResult failed = failure(QStringLiteral("数据库事务无法提交"));
        // A commit that fails as busy leaves the SQLite transaction open. Without this rollback it
        // would keep its write lock, and the next "begin immediate" would be refused.
        RollbackTransaction();
        return failed;
    }
    return r;
}

qlonglong LastInsertKey() {
    QueryResult r = QueryRecords("select last_insert_rowid()");
    return r.ok() ? r.rs().Value(0).toLongLong() : 0;
}

QString EscapeLike(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        // The backslash is escaped too, or one typed by the user would act on the character after
        // it. The text 5%_a becomes 5\%\_a.
        if (c == '\\' || c == '%' || c == '_') out += '\\';
        out += c;
    }
    return out;
}

namespace detail {
QString KeyColumn(const QString& table) {
    const QString lower = table.toLower();
    // Cached under the lower-case name, as SQLite ignores case in table names. A table without a
    // primary key is cached too, as an empty string.
    auto it = state().keyColumns.constFind(lower);
    if (it != state().keyColumns.constEnd()) return *it;
    QString key;
    QueryResult r = QueryRecords(QStringLiteral("pragma table_info(\"%1\")").arg(QString(table).remove('"')));
    if (r.ok()) {
        // In table_info, column 1 is the name and column 5 the place in the primary key, counted
        // from 1, with 0 for other columns. A key of several columns therefore gives its first.
        for (auto& rs = r.rs(); !rs.Eof(); rs.MoveNext())
            if (rs.Value(5).toInt() == 1) key = rs.Text(1);
    }
    state().keyColumns.insert(lower, key);
    return key;
}
}  // namespace detail

}  // namespace core
