/*
 * Loads a stored report into the editor in an order that lets a failure leave the open report
 * alone. The report is read first, then its pictures are staged as .part files, and only after
 * both succeed are fields, picture slots, work files, buttons and the opening changed. Staging and
 * committing share an array with one path per slot, where an empty path means no picture. The mode
 * decides which texts are replaced, what is enabled and whether the later save inserts or updates.
 */
#include "editor/loadreport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include "core/data/queryerror.h"
#include "core/session.h"
#include "editor/editorfields.h"
#include "core/tables/reports.h"
#include "platform/messagebox.h"
#include "platform/picturebox.h"
#include "platform/qvbotton.h"
#include "platform/programfolder.h"

namespace editor {

namespace {

const QString kDateForm = QStringLiteral("yyyy-MM-dd");

// A stored date shown as yyyy-mm-dd; text that names no date stays as it is.
QString DateText(const QString& text) {
    const QDate date = core::ParseReportDate(text);
    return date.isValid() ? date.toString(kDateForm) : text;
}

// A null button is skipped, so an editor may lack some of these controls.
void Enable(QWidget* button, bool on) {
    if (button) button->setEnabled(on);
}

// The tool-bar buttons as each mode leaves them.
void SetButtons(const EditorControls& ui, EditorLoadMode mode) {
    // Modify and CopyAsNew get the same buttons: everything below depends on view or not view,
    // combined with the user's rights.
    const bool view = mode == EditorLoadMode::View;
    const bool mayEdit = core::HasRight(core::UserRight::EditOwnReports), mayPrint = core::HasRight(core::UserRight::ViewAndPrint);
    for (QWidget* b : {ui.ButtnNew, ui.ButtnEnable, ui.ButtnDel}) Enable(b, view && mayEdit);
    Enable(ui.ButtnPrint, view && mayPrint);
    for (QWidget* b : {ui.ButtnSave, ui.Buttnmbzr, ui.ButtnClear}) Enable(b, !view);
    Enable(ui.ButtnSwmb, !view && core::HasRight(core::UserRight::TemplatesAndWords));
}

// Slot j shows work file j. A file whose picture cannot be drawn still
// stays named by the slot, so that a save stores its bytes back.
void ShowWorkFile(ReportFillTarget& editor, int slot, const QString& file) {
    if (editor.SetReportPicture(slot, file)) return;
    if (platform::PictureBox* box = editor.Picload(slot)) box->Tag = file;
}

}  // namespace

// ---------------------------------------------------------------------------
// Work files
// ---------------------------------------------------------------------------

QString ReportImageFile(int slot) { return platform::ProgramPath(QStringLiteral("img/rpt%1.jpg").arg(slot)); }

bool ClearReportImageFiles() {
    bool ok = QDir().mkpath(platform::ProgramPath(QStringLiteral("img")));
    for (int j = 1; j <= core::kReportPictureCount; ++j) {
        const QString file = ReportImageFile(j);
        // The existence test matters because QFile::remove returns false for a missing file, which
        // would count as a failure. The loop goes on after a failure, so one file that cannot be
        // removed does not keep the others.
        if (QFileInfo::exists(file) && !QFile::remove(file)) ok = false;
    }
    return ok;
}

bool StageReportImageFiles(const core::ReportRow& report, std::array<QString, 4>* staged) {
    staged->fill(QString());
    if (!QDir().mkpath(platform::ProgramPath(QStringLiteral("img")))) return false;
    for (int j = 1; j <= core::kReportPictureCount; ++j) {
        // Slots count from 1, both arrays from 0. A report with only a second picture ends with
        // staged[1] naming img/rpt2.jpg.part and the other three entries empty.
        const QByteArray& bytes = report.pictures[std::size_t(j - 1)];
        if (bytes.isEmpty()) continue;
        // Lies in the same folder as its target, so that the commit is normally a plain rename.
        const QString part = ReportImageFile(j) + QStringLiteral(".part");
        QFile::remove(part);
        QFile file(part);
        // A short write, as on a full disk, counts as a failure just like a file that does not
        // open.
        const bool done = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
        file.close();
        if (!done) {
            QFile::remove(part);
            // All or nothing: the .part files of earlier slots go too, and the paths are emptied
            // so that no caller can commit them.
            for (const QString& s : *staged)
                if (!s.isEmpty()) QFile::remove(s);
            staged->fill(QString());
            return false;
        }
        (*staged)[j - 1] = part;
    }
    return true;
}

bool CommitReportImageFiles(const std::array<QString, 4>& staged, std::array<bool, 4>* written) {
    bool ok = true;
    for (int j = 1; j <= core::kReportPictureCount; ++j) {
        bool done = false;
        if (!staged[j - 1].isEmpty()) {
            const QString target = ReportImageFile(j);
            // Neither QFile::rename nor QFile::copy overwrites an existing file, so the old work
            // file must be gone before this. The copy is the second try when the rename fails.
            done = QFile::rename(staged[j - 1], target) ||
                   (QFile::copy(staged[j - 1], target) && QFile::remove(staged[j - 1]));
            if (!done) ok = false;
        }
        if (written) (*written)[j - 1] = done;
    }
    return ok;
}

bool WriteReportImageFiles(const core::ReportRow& report, std::array<bool, 4>* written) {
    std::array<QString, 4> staged;
    if (!StageReportImageFiles(report, &staged)) {
        if (written) written->fill(false);
        return false;
    }
    // Comes after the staging, so a report that cannot be staged leaves the present work files
    // untouched.
    ClearReportImageFiles();
    return CommitReportImageFiles(staged, written);
}

// ---------------------------------------------------------------------------
// Fields
// ---------------------------------------------------------------------------

QString FeeText(const QVariant& value) {
    if (value.isNull()) return QString("");
    const QString text = value.toString();
    if (text.trimmed().isEmpty()) return QString("");
    // Blanks are ignored for the conversion only: " 7 " becomes "7.00", while text that is no
    // number is returned with its blanks.
    bool ok = false;
    const double fee = text.trimmed().toDouble(&ok);
    return ok ? QString::number(fee, 'f', 2) : text;
}

QVector<FieldFill> ReportFieldFills(const core::ReportRow& report, EditorLoadMode mode, const QDate& today,
                                    const QString& userName) {
    const bool copy = mode == EditorLoadMode::CopyAsNew;
    // In the fields' fill order (editorfields.h): each assignment has the
    // effects of a change of that field.
    QVector<FieldFill> fills;
    for (const EditorFieldRow* f : FieldsInOrder(&EditorFieldColumns::fillOrder)) {
        QString text;
        // Three positions need their own text: date and physician depend on the mode, and the fee
        // is formatted. Every other field is read through its pointer to a member of ReportRow, so
        // a copy keeps those values as stored.
        switch (f->more.position) {
            case core::kPgDate: text = copy ? today.toString(kDateForm) : DateText(report.examDate); break;
            case core::kRpDr: text = copy ? userName : report.reportPhysician; break;
            case core::kTimes: text = FeeText(report.fee); break;
            default: text = report.*(f->more.stored); break;
        }
        fills.push_back({f->boxName, text});
    }
    return fills;
}

// ---------------------------------------------------------------------------
// Loading
// ---------------------------------------------------------------------------

std::optional<core::ReportRow> ReadStoredReport(const QString& key, QWidget* messageParent) {
    const core::Result<std::optional<core::ReportRow>> read = core::ReadReport(key);
    if (read.ok() && read.value) return read.value;
    if (!read.ok()) core::ShowQueryError(read, messageParent);
    return std::nullopt;
}

EditorOpening ReportOpening(const core::ReportRow& report, EditorLoadMode mode, bool updateTable) {
    // The copy gets an empty UpdateId, so the opening holds no link to the report it was made
    // from. View and Modify both carry the stored key.
    if (mode == EditorLoadMode::CopyAsNew)
        return {.Savebj = QStringLiteral("insert"), .UpdateId = QString(""), .UpdateTable = updateTable, .ViewSytle = 0};
    return {.Savebj = QStringLiteral("update"), .UpdateId = report.key, .UpdateTable = updateTable, .ViewSytle = 0};
}

bool FillEditorFromReport(ReportFillTarget& editor, const core::ReportRow& report, EditorLoadMode mode,
                          bool updateTable, bool editorWasOpen) {
    // The pictures go to the img folder first: a report whose pictures cannot
    // be written there is not taken, and the open one keeps its own.
    std::array<QString, 4> staged;
    // Nothing in the editor has been changed up to here, which is why the failure branch can
    // simply return.
    if (!StageReportImageFiles(report, &staged)) {
        platform::ShowMessage(platform::MsgIcon::Error, platform::kErrorTitle,
                              QStringLiteral("报告图片不能写入文件夹 ") +
                                  QDir::toNativeSeparators(platform::ProgramPath(QStringLiteral("img"))),
                              platform::MsgButtons::Ok, editor.FillMessageParent());
        return false;
    }

    // Fields, in order; each assignment has the effects of any change of that field.
    const bool view = mode == EditorLoadMode::View;
    const EditorControls& ui = editor.Controls();
    for (const FieldFill& fill :
         ReportFieldFills(report, mode, QDate::currentDate(), core::Mmain().CurrentUserName)) {
        // The fill carries only the control's name; FieldIndex finds its row in kEditorFields, and
        // FieldOf the widget of this editor.
        QWidget* field = FieldOf(ui, kEditorFields[std::size_t(FieldIndex(fill.control))]);
        // An editor already on screen may still have fields enabled from a Modify fill, so a View
        // locks them here, each before its text is set. The report physician's field is left out,
        // as it is when Modify enables the fields below.
        if (field && view && editorWasOpen && field != ui.reportPhysician) field->setEnabled(false);
        SetFieldText(field, fill.text);
    }

    // Pictures: the slots and work files of the report that was open give
    // way only now that the new report has been read and its pictures staged.
    for (int j = 1; j <= core::kReportPictureCount; ++j) editor.ClearReportPicture(j);
    ClearReportImageFiles();
    std::array<bool, 4> written{};
    // written decides what is drawn next: a slot without a stored picture, or whose file could not
    // be put in place, stays cleared.
    CommitReportImageFiles(staged, &written);
    for (int j = 1; j <= core::kReportPictureCount; ++j)
        if (written[j - 1]) ShowWorkFile(editor, j, ReportImageFile(j));

    // Field states: Modify opens the fields for editing; View and CopyAsNew
    // leave them as they are.
    if (mode == EditorLoadMode::Modify) {
        for (const EditorFieldRow& f : kEditorFields)
            if (QWidget* w = FieldOf(ui, f); w && w != ui.reportPhysician) w->setEnabled(true);
    }

    SetButtons(ui, mode);

    // Replaced last, so a refused fill keeps the old opening and with it the key of the report
    // still shown.
    editor.ReplaceOpening(ReportOpening(report, mode, updateTable));
    return true;
}

bool LoadReportIntoEditor(ReportFillTarget& editor, const QString& key, EditorLoadMode mode, bool updateTable) {
    const std::optional<core::ReportRow> report = ReadStoredReport(key, editor.FillMessageParent());
    // The && stops at a failed read, before the fill can touch the editor. The true stands for
    // editorWasOpen, so a View locks the fields.
    return report && FillEditorFromReport(editor, *report, mode, updateTable, true);
}

}  // namespace editor
