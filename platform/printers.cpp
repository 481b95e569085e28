/*
 * Answers which printers are installed: a replacement function, kept in one static slot, is asked
 * first on each call, else Qt's QPrinterInfo.
 */
#include "platform/printers.h"

#include <QPrinterInfo>

namespace platform {
namespace {
std::function<QStringList()>& listFunction() {
    static std::function<QStringList()> f;
    return f;
}
}  // namespace

QStringList InstalledPrinters() {
    if (listFunction()) return listFunction()();
    return QPrinterInfo::availablePrinterNames();
}

void SetPrinterListFunction(std::function<QStringList()> function) { listFunction() = std::move(function); }

}  // namespace platform
