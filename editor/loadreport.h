#pragma once
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVector>
#include <array>

#include <optional>

#include "core/tables/reports.h"
#include "editor/editorcontrols.h"
#include "editor/editoropening.h"

class QWidget;
namespace platform { class PictureBox; }

// Filling the report editor with a stored report: its fields, its four
// pictures (through the work files img/rpt1.jpg to img/rpt4.jpg), its
// members, field states and buttons, in one of three modes.
namespace editor {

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
// The pictures of a stored report, written next to their work files
// (img/rpt<j>.jpg.part) before anything of the open report is given up.
// A Null or empty picture stages nothing; staged[j-1] is "" then. On a
// failure every staged file is removed again and false is returned.
bool StageReportImageFiles(const core::ReportRow& report, std::array<QString, 4>* staged);
// Puts staged pictures in place as the work files, after ClearReportImageFiles.
// written[j-1] tells which work files now hold a picture.
bool CommitReportImageFiles(const std::array<QString, 4>& staged, std::array<bool, 4>* written);
// Both: the work files become exactly the pictures of the report (a Null
// picture leaves no file).
bool WriteReportImageFiles(const core::ReportRow& report, std::array<bool, 4>* written = nullptr);

// ---- The fields ----

// One field control and the text it receives.
struct FieldFill {
    const char* control;
    QString text;
};
// The 22 field controls of the editor in the order they are filled, with
// the texts of the report for a mode. CopyAsNew takes today as the exam
// date and the signed-in user as the report physician.
QVector<FieldFill> ReportFieldFills(const core::ReportRow& report, EditorLoadMode mode, const QDate& today,
                                    const QString& userName);
// The fee as the editor shows it: "0.00" form (12.5 gives "12.50"); an
// empty value stays empty, text that is no number stays as it is.
QString FeeText(const QVariant& value);

// ---- Loading ----

// Reads the report with that key. A failed read (no such row included)
// shows its "错误描述" under "系统错误" and gives no report.
std::optional<core::ReportRow> ReadStoredReport(const QString& key, QWidget* messageParent = nullptr);

// The opening of the editor on a stored report: an update of its key on the
// findings page, or for CopyAsNew an insert.
EditorOpening ReportOpening(const core::ReportRow& report, EditorLoadMode mode, bool updateTable);

// What a fill changes in the editor it fills: its field controls and
// buttons, its report picture slots and its opening (the report editor
// window is one).
class ReportFillTarget {
public:
    virtual const EditorControls& Controls() const = 0;
    // Slot 1 to 4: draws the JPEG file over it (false when it cannot) /
    // erases it; the slot's box.
    virtual bool SetReportPicture(int slot, const QString& file) = 0;
    virtual void ClearReportPicture(int slot) = 0;
    virtual platform::PictureBox* Picload(int slot) const = 0;
    virtual void ReplaceOpening(const EditorOpening& opening) = 0;
    // The window messages of the fill stand over.
    virtual QWidget* FillMessageParent() = 0;

protected:
    ~ReportFillTarget() = default;
};

// Puts a stored report into a loaded editor: fields in order, then the work
// files and picture slots, field states, buttons and the opening
// (ReportOpening). editorWasOpen tells an editor already on screen (the
// earlier reports window) from one just loaded for this report. When the
// pictures cannot be written to the img folder, a message is shown, the
// editor is left as it was and false is returned.
bool FillEditorFromReport(ReportFillTarget& editor, const core::ReportRow& report, EditorLoadMode mode,
                          bool updateTable, bool editorWasOpen);

// The open editor takes the report with that key. The read comes first:
// when it fails (message shown) the editor keeps its fields and its
// pictures, and false is returned; likewise when the pictures cannot be
// written.
bool LoadReportIntoEditor(ReportFillTarget& editor, const QString& key, EditorLoadMode mode, bool updateTable);

}  // namespace editor
