#pragma once
#include <QList>
#include <QPageSize>
#include <QString>
#include <functional>
#include <optional>

// Where a printer's paper sizes come from: the driver's list
// (QPrinterInfo::supportedPageSizes()) unless a test has replaced it.
namespace printing {

// The page sizes a printer's driver reports, in its order.
using PageSizeListFunction = std::function<QList<QPageSize>(const QString& printerName)>;
// Tests: every printer's sizes come from the function (an empty function
// gives the drivers' lists again).
void SetPageSizeListFunction(PageSizeListFunction function);
// The replaced list of the printer, or nothing while no function is set.
std::optional<QList<QPageSize>> ReplacedPageSizes(const QString& printerName);

}  // namespace printing
