#pragma once
#include <memory>
#include <QtTest>
#include <type_traits>

#include "core/data/inifile.h"
#include "core/session.h"
#include "core/skin/skinpalette.h"
#include "editor/datarecord.h"
#include "platform/programfolder.h"

// Signs a user in without the sign-in window: name, id and rights (qx1..qx8).
inline void SignInForTest(const QString& name = QStringLiteral("管理员"), std::initializer_list<int> rights = {1, 2, 3, 4, 5, 6, 7, 8}) {
    core::MainState& m = core::Mmain();
    m.CurrentUserId = QStringLiteral("admin");
    m.CurrentUserName = name;
    m.UserRights.qx.fill(false);
    for (int r : rights) m.UserRights.qx[r - 1] = true;
    core::ApplySkinPalette(1);
}

inline void SetSystemSetting(const QString& key, const QString& value) {
    core::WriteIniValue(QStringLiteral("system"), key, value, platform::OptionsFile());
}

inline QString SystemSettingForTest(const QString& key) {
    return core::ReadIniValue(QStringLiteral("system"), key, QString(), platform::OptionsFile());
}

// One value of the editor's opening changed, the others kept, as an opener
// would give it (ReplaceOpening).
template <class T>
void SetOpening(editor::DataRecord& w, T editor::EditorOpening::*field, std::type_identity_t<T> value) {
    editor::EditorOpening opening = w.Opening();
    opening.*field = std::move(value);
    w.ReplaceOpening(opening);
}

// A report editor opened for a new report on its video page and shown; the
// caller waits for it to be exposed.
inline std::unique_ptr<editor::DataRecord> ShowNewReportEditor() {
    auto w = std::make_unique<editor::DataRecord>();
    w->Load();
    w->ApplyState(editor::EditorState::New);
    SetOpening(*w, &editor::EditorOpening::ViewSytle, 1);
    w->show();
    return w;
}

template <class T = QWidget>
T* EditorChild(const editor::DataRecord& w, const char* name) {
    T* c = w.findChild<T*>(QString::fromLatin1(name));
    if (!c) qWarning("no control %s", name);
    return c;
}
