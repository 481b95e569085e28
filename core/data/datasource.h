#pragma once
#include <QString>

namespace core {

inline const QString kDataSourceName = QStringLiteral("DUvozori");

// Adds or re-points the user ODBC data source `name` at the database file `path`.
// Failures are not reported: the following OpenDatabase fails instead.
void CreateDataSource(const QString& name, const QString& path);

// A fresh connection object for the next OpenDatabase.
void CreateAdoObjects();

}  // namespace core
