#pragma once
#include <QCoreApplication>
#include <QDir>
#include <QWidget>
#include <QtTest>

#include "platform/qvbotton.h"

// Helpers of the walks through several windows.

// With SONVARA_SHOTS naming a folder, saves w's window there as <name>.png,
// after the pending events (and settleMs more, for a live picture).
inline void SaveShot(QWidget* w, const char* name, int settleMs = 0) {
    const QString folder = qEnvironmentVariable("SONVARA_SHOTS");
    if (folder.isEmpty()) return;
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
    if (settleMs > 0) QTest::qWait(settleMs);
    QDir().mkpath(folder);
    w->window()->grab().save(folder + "/" + name + ".png");
}

// Clicks the button of that objectName under root, which must be there and enabled.
inline void ClickEnabled(QWidget* root, const char* name) {
    auto* b = root->findChild<platform::Qvbotton*>(name);
    QVERIFY2(b, name);
    QVERIFY2(b->isEnabled(), name);
    b->click();
}
