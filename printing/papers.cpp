/*
 * Holds one replaceable paper-list function for the whole process; while it is unset callers get
 * nullopt, which differs from an empty list.
 */
#include "printing/papers.h"

namespace printing {

namespace {
PageSizeListFunction& listFunction() {
    static PageSizeListFunction f;
    return f;
}
}  // namespace

void SetPageSizeListFunction(PageSizeListFunction function) { listFunction() = std::move(function); }

std::optional<QList<QPageSize>> ReplacedPageSizes(const QString& printerName) {
    if (!listFunction()) return std::nullopt;
    return listFunction()(printerName);
}

}  // namespace printing
