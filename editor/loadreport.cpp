#include "editor/loadreport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include "core/data/database.h"
#include "core/data/queryerror.h"
#include "core/session.h"
#include "editor/datarecord.h"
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
QString DateText(const core::RecordSet& rs, int position) {
    const QString text = core::ReportText(rs, position);
    const QDate date = core::ParseReportDate(text);
    return date.isValid() ? date.toString(kDateForm) : text;
}

void Enable(QWidget* button, bool on) {
    if (button) button->setEnabled(on);
}

// The tool-bar buttons as each mode leaves them.
void SetButtons(const EditorControls& ui, EditorLoadMode mode) {
    const bool view = mode == EditorLoadMode::View;
    const bool mayEdit = core::HasRight(core::UserRight::EditOwnReports), mayPrint = core::HasRight(core::UserRight::ViewAndPrint);
    for (QWidget* b : {ui.ButtnNew, ui.ButtnEnable, ui.ButtnDel}) Enable(b, view && mayEdit);
    Enable(ui.ButtnPrint, view && mayPrint);
    for (QWidget* b : {ui.ButtnSave, ui.Buttnmbzr, ui.ButtnClear}) Enable(b, !view);
    Enable(ui.ButtnSwmb, !view && core::HasRight(core::UserRight::TemplatesAndWords));
}

// Slot j shows work file j. A file whose picture cannot be drawn still
// stays named by the slot, so that a save stores its bytes back.
void ShowWorkFile(DataRecord& editor, int slot, const QString& file) {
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
        if (QFileInfo::exists(file) && !QFile::remove(file)) ok = false;
    }
    return ok;
}

bool StageReportImageFiles(const core::RecordSet& rs, std::array<QString, 4>* staged) {
    staged->fill(QString());
    if (!QDir().mkpath(platform::ProgramPath(QStringLiteral("img")))) return false;
    for (int j = 1; j <= core::kReportPictureCount; ++j) {
        const QByteArray bytes = core::ReportPicture(rs, j);
        if (bytes.isEmpty()) continue;
        const QString part = ReportImageFile(j) + QStringLiteral(".part");
        QFile::remove(part);
        QFile file(part);
        const bool done = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
        file.close();
        if (!done) {
            QFile::remove(part);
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
            done = QFile::rename(staged[j - 1], target) ||
                   (QFile::copy(staged[j - 1], target) && QFile::remove(staged[j - 1]));
            if (!done) ok = false;
        }
        if (written) (*written)[j - 1] = done;
    }
    return ok;
}

bool WriteReportImageFiles(const core::RecordSet& rs, std::array<bool, 4>* written) {
    std::array<QString, 4> staged;
    if (!StageReportImageFiles(rs, &staged)) {
        if (written) written->fill(false);
        return false;
    }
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
    bool ok = false;
    const double fee = text.trimmed().toDouble(&ok);
    return ok ? QString::number(fee, 'f', 2) : text;
}

QVector<FieldFill> ReportFieldFills(const core::RecordSet& rs, EditorLoadMode mode, const QDate& today,
                                    const QString& userName) {
    const bool copy = mode == EditorLoadMode::CopyAsNew;
    // In the fields' fill order (editorfields.h): each assignment has the
    // effects of a change of that field.
    QVector<FieldFill> fills;
    for (const EditorFieldSpec* f : FieldsInOrder(&EditorFieldSpec::fillOrder)) {
        QString text;
        switch (f->position) {
            case core::kPgDate: text = copy ? today.toString(kDateForm) : DateText(rs, core::kPgDate); break;
            case core::kRpDr: text = copy ? userName : core::ReportText(rs, core::kRpDr); break;
            case core::kTimes: text = FeeText(core::ReportValue(rs, core::kTimes)); break;
            default: text = core::ReportText(rs, f->position); break;
        }
        fills.push_back({f->control, text});
    }
    return fills;
}

// ---------------------------------------------------------------------------
// Loading
// ---------------------------------------------------------------------------

bool ReadStoredReport(const QString& key, core::QueryResult* result, QWidget* messageParent) {
    *result = core::QueryReport(key);
    if (result->ok()) {
        result->rs().MoveFirst();
        return true;
    }
    core::ShowQueryError(*result, messageParent);
    return false;
}

EditorOpening ReportOpening(const core::RecordSet& rs, EditorLoadMode mode, bool updateTable) {
    if (mode == EditorLoadMode::CopyAsNew)
        return {.Savebj = QStringLiteral("insert"), .UpdateId = QString(""), .UpdateTable = updateTable, .ViewSytle = 0};
    return {.Savebj = QStringLiteral("update"), .UpdateId = core::ReportKeyText(rs), .UpdateTable = updateTable,
            .ViewSytle = 0};
}

bool FillEditorFromReport(DataRecord& editor, const core::RecordSet& rs, EditorLoadMode mode, bool updateTable,
                          bool editorWasOpen) {
    // The pictures go to the img folder first: a report whose pictures cannot
    // be written there is not taken, and the open one keeps its own.
    std::array<QString, 4> staged;
    if (!StageReportImageFiles(rs, &staged)) {
        platform::ShowMessage(platform::MsgIcon::Error, platform::kErrorTitle,
                              QStringLiteral("报告图片不能写入文件夹 ") +
                                  QDir::toNativeSeparators(platform::ProgramPath(QStringLiteral("img"))),
                              platform::MsgButtons::Ok, &editor);
        return false;
    }

    // Fields, in order; each assignment has the effects of any change of that field.
    const bool view = mode == EditorLoadMode::View;
    for (const FieldFill& fill : ReportFieldFills(rs, mode, QDate::currentDate(), core::Mmain().CurrentUserName)) {
        const QString control = QString::fromLatin1(fill.control);
        if (view && editorWasOpen && control != QLatin1String("Text12")) {
            if (QWidget* w = editor.Field(control)) w->setEnabled(false);
        }
        editor.SetFieldText(control, fill.text);
    }

    // Pictures: the slots and work files of the report that was open give
    // way only now that the new report has been read and its pictures staged.
    for (int j = 1; j <= core::kReportPictureCount; ++j) editor.ClearReportPicture(j);
    ClearReportImageFiles();
    std::array<bool, 4> written{};
    CommitReportImageFiles(staged, &written);
    for (int j = 1; j <= core::kReportPictureCount; ++j)
        if (written[j - 1]) ShowWorkFile(editor, j, ReportImageFile(j));

    // Field states: Modify opens the fields for editing; View and CopyAsNew
    // leave them as they are.
    if (mode == EditorLoadMode::Modify) {
        for (const EditorFieldSpec& f : kEditorFields) {
            const QString control = QString::fromLatin1(f.control);
            if (control == QLatin1String("Text12")) continue;
            if (QWidget* w = editor.Field(control)) w->setEnabled(true);
        }
    }

    SetButtons(editor.Controls(), mode);

    editor.ReplaceOpening(ReportOpening(rs, mode, updateTable));
    return true;
}

bool LoadReportIntoEditor(DataRecord& editor, const QString& key, EditorLoadMode mode, bool updateTable) {
    core::QueryResult result;
    if (!ReadStoredReport(key, &result, &editor)) return false;
    return FillEditorFromReport(editor, result.rs(), mode, updateTable, true);
}

bool OpenReportInEditor(const QString& key, EditorLoadMode mode, bool updateTable, QWidget* opener,
                        StoredReportListener listener) {
    core::QueryResult result;
    if (!ReadStoredReport(key, &result, opener)) return false;
    DataRecord& editor = DataRecordWindow();
    editor.SetStoredReportListener(std::move(listener));
    // The editor's own load runs in full first; the row read above stays
    // readable meanwhile.
    editor.Load(ReportOpening(result.rs(), mode, updateTable));
    if (!FillEditorFromReport(editor, result.rs(), mode, updateTable, false)) return false;
    editor.ShowModal(opener);
    return true;
}

}  // namespace editor
