#include "tests/support/sessiontest.h"

#include <QApplication>
#include <QWidget>

#include "core/skin/skinpalette.h"
#include "mainwindow/frmmain.h"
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
    setUp();
}

void SessionTest::cleanup() {
    tearDown();
    CancelModalChecks();
    if (mainwindow::FrmMain* w = mainwindow::FrmMain::Current()) w->close();
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "login") top->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    env.close();
}

#include "moc_sessiontest.cpp"
