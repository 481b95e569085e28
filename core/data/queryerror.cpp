#include "core/data/queryerror.h"

namespace core {

void ShowQueryError(const QueryResult& result, QWidget* parent, const QString& title) {
    platform::ShowMessage(platform::MsgIcon::Error, title, result.errorDescription, platform::MsgButtons::Ok, parent);
}

}  // namespace core
