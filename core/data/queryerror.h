#pragma once
#include <QString>

#include "core/data/queryresult.h"
#include "platform/messagebox.h"

class QWidget;

namespace core {

// What a user is told when the database cannot take a change.
inline const QString kDiskFullText = QStringLiteral("磁盘空间已满，数据未能保存。请清理磁盘空间后再试。");
inline const QString kDatabaseBusyText = QStringLiteral("数据库正被其他程序使用，操作未完成。请稍后再试。");

// A failed result's text for the user: the two texts above for a full disk
// and a busy database, the error description otherwise.
QString QueryErrorText(const DbStatus& result);

// Shows a failed result's text (QueryErrorText) under the title, with the
// error icon and an OK button.
void ShowQueryError(const DbStatus& result, QWidget* parent, const QString& title = platform::kSystemErrorTitle);

}  // namespace core
