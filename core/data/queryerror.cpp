/*
 * Chooses the text for a failed database result, fixed wording before the result's own
 * description, and shows it in an error box.
 */
#include "core/data/queryerror.h"

namespace core {

QString QueryErrorText(const DbStatus& result) {
    if (result.diskFull()) return kDiskFullText;
    if (result.busy()) return kDatabaseBusyText;
    return result.errorDescription;
}

void ShowQueryError(const DbStatus& result, QWidget* parent, const QString& title) {
    platform::ShowError(QueryErrorText(result), parent, title);
}

}  // namespace core
