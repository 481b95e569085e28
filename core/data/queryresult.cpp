#include "core/data/queryresult.h"

namespace core {

bool QueryResult::Contains(const QString& key) const {
    if (key == QStringLiteral("数据")) return data != nullptr;
    return key == QStringLiteral("错误号") || key == QStringLiteral("错误描述");
}

QVariant QueryResult::Item(const QString& key) const {
    if (key == QStringLiteral("错误号")) return errorNumber;
    if (key == QStringLiteral("错误描述")) return errorDescription;
    return {};
}

}  // namespace core
