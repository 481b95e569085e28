#pragma once
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVector>
#include <array>

#include "core/data/queryresult.h"
#include "editor/datarecord.h"

class QWidget;
namespace core { class RecordSet; }

// Filling the report editor with a stored report: its fields, its four
// pictures (through the work files img/rpt1.jpg to img/rpt4.jpg), its
// members, field states and buttons, in one of three modes.
namespace editor {

class DataRecord;

enum class EditorLoadMode {
    View,       // shown read-only
    Modify,     // shown for editing, updated in place by the save
    CopyAsNew,  // its contents become a new, unsaved report
};

// ---- Work files of the report pictures ----

// Full path of the work file of picture slot 1 to 4: <program>/img/rpt<j>.jpg.
QString ReportImageFile(int slot);
// Makes sure the img folder exists and removes the four work files. Returns
// false when the folder cannot be made or a file cannot be removed.
bool ClearReportImageFiles();
// The pictures of the current row, written next to their work files
// (img/rpt<j>.jpg.part) before anything of the open report is given up.
// A Null or empty picture stages nothing; staged[j-1] is "" then. On a
// failure every staged file is removed again and false is returned.
bool StageReportImageFiles(const core::RecordSet& rs, std::array<QString, 4>* staged);
// Puts staged pictures in place as the work files, after ClearReportImageFiles.
// written[j-1] tells which work files now hold a picture.
bool CommitReportImageFiles(const std::array<QString, 4>& staged, std::array<bool, 4>* written);
// Both: the work files become exactly the pictures of the current row
// (a Null picture leaves no file).
bool WriteReportImageFiles(const core::RecordSet& rs, std::array<bool, 4>* written = nullptr);

// ---- The fields ----

// One field control and the text it receives.
struct FieldFill {
    const char* control;
    QString text;
};
// The 22 field controls of the editor in the order they are filled, with
// the texts of the current row for a mode. CopyAsNew takes today as the
// exam date and the signed-in user as the report physician.
QVector<FieldFill> ReportFieldFills(const core::RecordSet& rs, EditorLoadMode mode, const QDate& today,
                                    const QString& userName);
// The fee as the editor shows it: "0.00" form (12.5 gives "12.50"); an
// empty value stays empty, text that is no number stays as it is.
QString FeeText(const QVariant& value);

// ---- Loading ----

// Reads the report with that key (all columns, the key bound). A failed read
// (no such row included) shows its "错误描述" under "系统错误" and returns
// false.
bool ReadStoredReport(const QString& key, core::QueryResult* result, QWidget* messageParent = nullptr);

// The opening of the editor on the current row of a read: an update of
// its key on the findings page, or for CopyAsNew an insert.
EditorOpening ReportOpening(const core::RecordSet& rs, EditorLoadMode mode, bool updateTable);

// Puts the current row of a successful read into a loaded editor: fields in
// order, then the work files and picture slots, field states, buttons and
// the opening (ReportOpening). editorWasOpen tells an editor already on screen (the earlier
// reports window) from one just loaded for this report. When the pictures
// cannot be written to the img folder, a message is shown, the editor is
// left as it was and false is returned.
bool FillEditorFromReport(DataRecord& editor, const core::RecordSet& rs, EditorLoadMode mode, bool updateTable,
                          bool editorWasOpen);

// The open editor takes the report with that key. The read comes first:
// when it fails (message shown) the editor keeps its fields and its
// pictures, and false is returned; likewise when the pictures cannot be
// written.
bool LoadReportIntoEditor(DataRecord& editor, const QString& key, EditorLoadMode mode, bool updateTable);

// Opens the editor on the report with that key and shows it modally over the
// opener (main window, query window). A failed read shows its message and
// opens no editor; returns false then, true after the editor has closed.
// The query window opens its reports with View and updateTable false; the
// listener hears of the editor's stored changes (the main window's day list).
bool OpenReportInEditor(const QString& key, EditorLoadMode mode, bool updateTable, QWidget* opener,
                        StoredReportListener listener = {});

}  // namespace editor
