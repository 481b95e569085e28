#pragma once
#include <QString>
#include <functional>

#include "editor/editoropening.h"

class QWidget;

// The report editor's save and delete: validation, the store, the list the
// editor was opened from told after the store has committed, and the states
// that follow.
namespace editor {

struct EditorControls;

class ReportSaver {
public:
    // What a save and a delete work on: the window their messages stand
    // over, the controls of the opening, the opening itself (Savebj,
    // UpdateId, UpdateTable), the machine name stored with a report and the
    // listener of the list the editor was opened from; and what they ask
    // of the editor: a state, the fields' defaults, an empty report picture
    // slot, the word suggestions emptied.
    struct Host {
        QWidget* window;
        const EditorControls& ui;
        EditorOpening& opening;
        const QString& machineName;
        const StoredReportListener& listener;
        std::function<void(EditorState)> applyState;
        std::function<void()> writeDefaults;
        std::function<void(int slot)> clearPicture;
        std::function<void()> emptyWordSuggestions;
    };

    explicit ReportSaver(Host host) : host_(std::move(host)) {}

    // The checks before a save: the first failing one shows its message,
    // places the focus and gives false.
    bool Validate() const;
    // The save of the shown report while it is being edited: an insert or
    // an update as Savebj says, then the View state.
    void Save();
    // The delete of the shown report, after the user's confirmation.
    void Delete();

private:
    void enterViewAfterSave();

    Host host_;
};

}  // namespace editor
