#pragma once
#include <QString>
#include <optional>

#include "core/tables/reports.h"

// The checks a report's fields pass before it is stored.
namespace editor {

struct ValidationFailure {
    int check = 0;      // 1 to 13, in the order they are made
    QString message;    // shown under "错误" with the error icon
    QString field;      // control that takes the focus
    bool selectAll = false;  // its whole text is selected
};

// The first failing check over the field texts (by report position), or
// nothing when all thirteen pass.
std::optional<ValidationFailure> FirstFailingCheck(const core::ReportFieldTexts& fields);

}  // namespace editor
