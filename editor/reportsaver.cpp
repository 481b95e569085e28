/*
 * Turns the contents of the editor's controls into a stored report, or removes a stored one, and
 * puts the editor into the state that follows. A save takes the field texts and picture paths from
 * the controls, lets Savebj choose between insert and update, and ends in the View state. A delete
 * goes by the key in UpdateId, and ends with the fields emptied and that key cleared. Both tell
 * the listener only after the store has reported success, and a failed store call returns before
 * the opening or the controls are touched.
 */
#include "editor/reportsaver.h"

#include <QDate>
#include <QLineEdit>

#include "core/session.h"
#include "editor/editorcontrols.h"
#include "editor/editorfields.h"
#include "editor/reportstore.h"
#include "editor/reportvalidate.h"
#include "platform/combobox.h"
#include "platform/flexgrid.h"
#include "platform/messagebox.h"
#include "platform/picturebox.h"
#include "platform/qvbotton.h"
#include "platform/textbox.h"

namespace editor {

namespace {

using platform::kErrorTitle;
using platform::kSystemErrorTitle;

// Works on a plain line edit or on the line edit inside a combo box; a combo box that has none,
// like any other widget, is left as it is.
void SelectAllText(QWidget* w) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
    else if (auto* c = qobject_cast<platform::ComboBox*>(w); c && c->lineEdit()) c->lineEdit()->selectAll();
}

}  // namespace

bool ReportSaver::Validate() const {
    const auto failure = FirstFailingCheck(FieldTextsOf(host_.ui));
    if (!failure) return true;
    platform::ShowMessage(platform::MsgIcon::Error, kErrorTitle, failure->message, platform::MsgButtons::Ok,
                          host_.window);
    // The check on the reporting physician names no field, which gives -1 here and leaves the
    // focus alone. The i >= 0 test also keeps a negative index away from kEditorFields.
    const int i = failure->field.isEmpty() ? -1 : FieldIndex(failure->field);
    if (QWidget* w = i >= 0 ? FieldOf(host_.ui, kEditorFields[std::size_t(i)]) : nullptr) {
        w->setFocus();
        if (failure->selectAll) SelectAllText(w);
    }
    return false;
}

void ReportSaver::Save() {
    const EditorControls& ui = host_.ui;
    EditorOpening& opening = host_.opening;
    if (!ui.examNumber || !ui.examNumber->isEnabled()) return;  // not editing
    if (!Validate()) return;

    const core::ReportFieldTexts fields = FieldTextsOf(ui);
    ReportPictureFiles pictures;
    // Slots count from 1 and both arrays from 0. The Tag is passed on as the path of the slot's
    // work file, and an empty one is stored as Null.
    for (int j = 1; j <= core::kReportPictureCount; ++j) pictures[j - 1] = ui.Picload[j - 1]->Tag;
    const QDate today = QDate::currentDate();
    const bool insert = opening.Savebj == QStringLiteral("insert");

    // Row and pictures in one transaction: on failure nothing is stored and
    // the editor stays in the state the user was in.
    const StoreOutcome stored = insert ? InsertReport(fields, host_.machineName, today, pictures)
                                       : UpdateReport(opening.UpdateId, fields, host_.machineName, pictures);
    if (!stored.ok()) {
        platform::ShowMessage(platform::MsgIcon::Error, kErrorTitle, stored.errorDescription,
                              platform::MsgButtons::Ok, host_.window);
        return;
    }
    // A new row has its key only now. It must be in UpdateId before the listener is called, since
    // the listener is handed UpdateId.
    if (insert) opening.UpdateId = stored.key;

    if (opening.UpdateTable && host_.listener)
        host_.listener(insert ? StoredChange::Added : StoredChange::Rewritten, fields, opening.UpdateId);
    enterViewAfterSave();
}

void ReportSaver::enterViewAfterSave() {
    const EditorControls& ui = host_.ui;
    // A copy, not a reference: applyState may change Savebj, and the old value is put back after
    // it.
    const QString savebj = host_.opening.Savebj;  // the save leaves it as it was
    host_.applyState(EditorState::View);
    host_.opening.Savebj = savebj;
    // Must follow applyState, so that the buttons end as set here whatever the View state does to
    // them. Print is only ever switched on here, and only with the right.
    for (QWidget* b : {ui.ButtnNew, ui.ButtnEnable, ui.ButtnDel}) b->setEnabled(true);
    if (core::HasRight(core::UserRight::ViewAndPrint)) ui.ButtnPrint->setEnabled(true);
    // The word suggestions are emptied and their pane collapsed.
    host_.emptyWordSuggestions();
}

void ReportSaver::Delete() {
    const EditorControls& ui = host_.ui;
    EditorOpening& opening = host_.opening;
    QWidget* const window = host_.window;
    if (!ui.examNumber) return;  // not loaded
    // An empty UpdateId means no stored row stands behind the editor.
    if (opening.UpdateId.isEmpty()) {
        platform::ShowMessage(platform::MsgIcon::Error, kSystemErrorTitle, QStringLiteral("新建状态下不能删除报告记录"),
                              platform::MsgButtons::Ok, window);
        return;
    }
    // Without the right to edit others' reports, the physician's name in the field must equal the
    // current user's name exactly.
    if (!core::HasRight(core::UserRight::EditOthersReports) && FieldText(ui.reportPhysician) != core::Mmain().CurrentUserName) {
        platform::ShowMessage(platform::MsgIcon::Information, platform::kNoticeTitle,
                              QStringLiteral("你没有删除其他人所建报告的权限，操作取消"), platform::MsgButtons::Ok, window);
        return;
    }
    const platform::MsgAnswer answer = platform::ShowMessage(
        platform::MsgIcon::None, platform::kNoticeTitle,
        QStringLiteral("你将删除本报告,删除后将不能恢复,请确认是否删除?"), platform::MsgButtons::OkCancel, window);
    if (answer != platform::MsgAnswer::Ok) return;

    // The report row and the Study rows that name it, in one transaction.
    const StoreOutcome deleted = DeleteReport(opening.UpdateId);
    if (!deleted.ok()) {
        platform::ShowMessage(platform::MsgIcon::Error, kSystemErrorTitle, deleted.errorDescription,
                              platform::MsgButtons::Ok, window);
        return;
    }
    // Needs UpdateId, so it comes before the key is cleared below; a removal carries no field
    // texts.
    if (opening.UpdateTable && host_.listener) host_.listener(StoredChange::Removed, {}, opening.UpdateId);

    // Emptied and read-only; the pictures' work files stay.
    host_.writeDefaults();
    for (const EditorFieldRow& f : kEditorFields)
        if (QWidget* w = FieldOf(ui, f)) w->setEnabled(false);
    for (int j = 1; j <= core::kReportPictureCount; ++j) host_.clearPicture(j);
    // From here a second Delete stops at the empty-key test above.
    opening.UpdateId.clear();
    ui.ButtnNew->setEnabled(true);
    for (QWidget* b : {ui.ButtnEnable, ui.ButtnDel, ui.ButtnPrint}) b->setEnabled(false);
}

}  // namespace editor
