#pragma once
#include <QStringList>
#include <functional>

namespace platform {

// The names of the installed printers. Every check for "is a printer
// installed" and every printer list asks here, so that tests can replace
// the list (an empty function gives the system's list again).
QStringList InstalledPrinters();
void SetPrinterListFunction(std::function<QStringList()> function);

}  // namespace platform
