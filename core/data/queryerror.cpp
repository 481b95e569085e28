#include "core/data/queryerror.h"

namespace core {

QString QueryErrorText(const QueryResult& result) {
    if (result.diskFull()) return kDiskFullText;
    if (result.busy()) return kDatabaseBusyText;
    return result.errorDescription;
}

void ShowQueryError(const QueryResult& result, QWidget* parent, const QString& title) {
    platform::ShowMessage(platform::MsgIcon::Error, title, QueryErrorText(result), platform::MsgButtons::Ok, parent);
}

}  // namespace core
