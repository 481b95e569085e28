#include "printing/printer.h"
#include "tests/support/sessiontest.h"

// The printer the program holds keeps its output file; it is dropped so the
// next print opens one on the new target.
static void PrintToTestFile(const QString& path) {
    printing::SetPrintToFile(path);
    printing::ResetCurrentPrinter();
}

PrintTarget::PrintTarget(const char* file) : file(QString::fromUtf8(file)), apply(&PrintToTestFile) {}
