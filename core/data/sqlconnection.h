#pragma once
#include <QSqlDatabase>
#include <QString>

// Internal to the data layer: the one Qt connection and table metadata.
namespace core::detail {

QSqlDatabase Connection();
void* Handle();  // the connection's ODBC handle (SQLHDBC), null when closed
void DropConnection();
QString KeyColumn(const QString& table);  // "" when the table has no single key

}  // namespace core::detail
