#pragma once
#include <QDate>
#include <QString>
#include <QVariantList>
#include <functional>

#include "core/data/queryresult.h"

// The one road from any window to the report database.
namespace core {

// Parameter values in marker order: QString (text), int/qlonglong (whole
// number), double (decimal), QDate (bound as "yyyy-mm-dd" text),
// QByteArray (bytes), an invalid QVariant (Null).
using SqlValues = QVariantList;

constexpr int kOpenErrorNumber = 3000;
QString OpenErrorText();  // "未能连接到数据库，数据库被更名或损坏！" CR LF "错误"

// Opens the connection through the data source "DUvozori"; raises AppError 3000.
void OpenDatabase();
// For tests: the next OpenDatabase fails as for a damaged file.
void FailNextOpen();
// Closes the latest record set and the connection; never fails.
void CloseDatabase();
bool IsDatabaseOpen();

QueryResult QueryRecords(const QString& statement, const SqlValues& values = {});
QueryResult ExecuteStatement(const QString& statement, const SqlValues& values = {});

// One write transaction on the connection, holding the write lock from its
// start; the key of the row just inserted comes from the same connection.
bool BeginTransaction();
bool CommitTransaction();
bool RollbackTransaction();
// The outcome of the last BeginTransaction or CommitTransaction (busy, disk full).
QueryResult LastTransactionResult();
qlonglong LastInsertKey();  // 0 when unknown

// Runs the body's statements in one transaction: committed when the body
// returns an ok result, rolled back when it returns any other. A transaction
// that cannot begin or commit gives the database's failure (busy(),
// diskFull()), or kTransactionErrorNumber with its text when it has none.
constexpr int kTransactionErrorNumber = -1;
QueryResult InTransaction(const std::function<QueryResult()>& body);

// Value helpers for callers that store an empty text as Null.
inline QVariant TextOrNull(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

// Escapes %, _ and \ in user text for a LIKE pattern written with ESCAPE '\'.
QString EscapeLike(const QString& text);

}  // namespace core
