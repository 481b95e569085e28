#pragma once
#include <QString>

#include "core/data/queryresult.h"
#include "platform/messagebox.h"

class QWidget;

namespace core {

// Shows a failed result's error description under the title, with the error
// icon and an OK button.
void ShowQueryError(const QueryResult& result, QWidget* parent, const QString& title = platform::kSystemErrorTitle);

}  // namespace core
