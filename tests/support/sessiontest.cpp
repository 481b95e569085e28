#include "tests/support/sessiontest.h"

#include <QApplication>
#include <QWidget>

#include "core/skin/skinpalette.h"
#include "mainwindow/frmmain.h"
#include "platform/printers.h"
#include "printing/printer.h"
#include "tests/support/editorsupport.h"
#include "tests/support/reportfixture.h"

SessionTest::SessionTest() : SessionTest(Options{}) {}

SessionTest::SessionTest(Options options) : options_(options) {}

void SessionTest::init() {
    env.open(options_.database);
    if (options_.signIn)
        SignInForTest();
    else if (options_.skin)
        core::ApplySkinPalette(1);
    if (!options_.printers.isEmpty()) {
        const QStringList printers = options_.printers;
        platform::SetPrinterListFunction([printers] { return printers; });
    }
    if (!options_.printTo.isEmpty()) {
        printing::SetPrintToFile(env.path(options_.printTo));
        printing::ResetCurrentPrinter();
    }
    setUp();
}

void SessionTest::cleanup() {
    tearDown();
    if (!options_.printTo.isEmpty()) {
        printing::ResetCurrentPrinter();
        printing::SetPrintToFile({});
    }
    if (!options_.printers.isEmpty()) platform::SetPrinterListFunction({});
    CancelModalChecks();
    if (mainwindow::FrmMain* w = mainwindow::FrmMain::Current()) w->close();
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "login") top->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    env.close();
}

#include "moc_sessiontest.cpp"
