/*
 * Gives each test function its surroundings from the Options stored at construction. init() opens
 * the environment first, because the later steps depend on it, and cleanup() closes it last.
 */
#include "tests/support/sessiontest.h"

#include <QApplication>
#include <QWidget>

#include "core/skin/skinpalette.h"
#include "platform/printers.h"
#include "tests/support/reportfixture.h"
#include "tests/support/signin.h"

SessionTest::SessionTest() : SessionTest(Options{}) {}

SessionTest::SessionTest(Options options) : options_(options) {}

void SessionTest::init() {
    env.open(options_.database);
    // skin counts only when signIn is off, since SignInForTest() applies the same palette itself.
    if (options_.signIn)
        SignInForTest();
    else if (options_.skin)
        core::ApplySkinPalette(1);
    if (!options_.printers.isEmpty()) {
        const QStringList printers = options_.printers;
        platform::SetPrinterListFunction([printers] { return printers; });
    }
    if (options_.printTo.apply) options_.printTo.apply(env.path(options_.printTo.file));
    setUp();
}

void SessionTest::cleanup() {
    tearDown();
    if (options_.printTo.apply) options_.printTo.apply({});
    if (!options_.printers.isEmpty()) platform::SetPrinterListFunction({});
    CancelModalChecks();
    // The main window first: closing it may bring up the sign-in window.
    for (const char* name : {"FrmMain", "login"})
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String(name)) top->close();
    // Deferred deletions normally wait for an event loop; they are run here so the windows are
    // gone before env.close() closes the database.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    env.close();
}

#include "moc_sessiontest.cpp"
