#pragma once
#include <memory>
#include <QtTest>
#include <type_traits>

#include "editor/datarecord.h"
#include "tests/support/signin.h"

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
