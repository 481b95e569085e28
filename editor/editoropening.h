#pragma once
#include <QString>
#include <functional>

#include "core/tables/reports.h"

// What one opening of the report editor carries and what it tells its
// opener, apart from the window itself.
namespace editor {

// A report change the editor has committed, for the list it was opened from.
enum class StoredChange { Added, Rewritten, Removed };
using StoredReportListener =
    std::function<void(StoredChange change, const core::ReportFieldTexts& fields, const QString& key)>;

// The editing states; each is expressed by which controls are enabled and by Savebj.
enum class EditorState { New, Modify, View };

// What an opener gives the editor for one opening, passed to Load: how a
// save stores, the shown report, whether the list it was opened from follows
// its changes and the page shown at activation. The editor's commands change
// these as they work (a save of a new report makes it an update of its key,
// a tab changes the page); they are the one store of that state.
struct EditorOpening {
    QString Savebj;            // "insert" or "update"
    QString UpdateId;          // ctid of the shown report as text; "" for a new report
    bool UpdateTable = false;  // patch the main window's day list after a save or delete
    int ViewSytle = 0;         // page at activation: 0 findings, 1 video
};

}  // namespace editor
