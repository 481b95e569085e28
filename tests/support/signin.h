/*
 * Sets the session state directly for tests, and writes and reads single values in the system
 * section of the options file.
 */
#pragma once
#include <QString>
#include <initializer_list>

#include "core/data/inifile.h"
#include "core/session.h"
#include "core/skin/skinpalette.h"
#include "platform/programfolder.h"

// Signs a user in without the sign-in window: name, id and rights (qx1..qx8).
inline void SignInForTest(const QString& name = QStringLiteral("管理员"), std::initializer_list<int> rights = {1, 2, 3, 4, 5, 6, 7, 8}) {
    core::MainState& m = core::Mmain();
    m.CurrentUserId = QStringLiteral("admin");
    m.CurrentUserName = name;
    // Cleared first, so no right survives from an earlier sign-in. Right numbers start at 1: {1,
    // 3} sets qx[0] and qx[2].
    m.UserRights.qx.fill(false);
    for (int r : rights) m.UserRights.qx[r - 1] = true;
    core::ApplySkinPalette(1);
}

inline void SetSystemSetting(const QString& key, const QString& value) {
    core::WriteIniValue(QStringLiteral("system"), key, value, platform::OptionsFile());
}

// Reads the section and file that SetSystemSetting writes.
inline QString SystemSettingForTest(const QString& key) {
    return core::ReadIniValue(QStringLiteral("system"), key, QString(), platform::OptionsFile());
}
