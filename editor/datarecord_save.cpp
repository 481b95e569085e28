// The report editor's save and delete: validation, the store, the day list
// patched after the store has committed, and the states that follow.
#include <QDate>
#include <QLineEdit>

#include "core/session.h"
#include "editor/datarecord.h"
#include "editor/editorfields.h"
#include "editor/helperpanes/helperpanes.h"
#include "editor/helperpanes/suggestionpane.h"
#include "editor/reportstore.h"
#include "editor/reportvalidate.h"
#include "platform/combobox.h"
#include "platform/flexgrid.h"
#include "platform/messagebox.h"
#include "platform/qvbotton.h"
#include "platform/textbox.h"

namespace editor {

namespace {

using platform::kErrorTitle;
using platform::kSystemErrorTitle;

// Covers line edits and combo boxes with a line edit; for other controls, and for null, nothing
// happens.
void SelectAllText(QWidget* w) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
    else if (auto* c = qobject_cast<platform::ComboBox*>(w); c && c->lineEdit()) c->lineEdit()->selectAll();
}

}  // namespace

// Reports one failure at a time, the first that FirstFailingCheck finds. True means that all
// checks passed and nothing was shown.
bool DataRecord::ValidateReport() {
    const auto failure = FirstFailingCheck(FieldTexts());
    if (!failure) return true;
    platform::ShowMessage(platform::MsgIcon::Error, kErrorTitle, failure->message, platform::MsgButtons::Ok, this);
    // The focus moves after the message has been answered, so the user lands in the field at
    // fault. A failure without a field name leaves the focus alone.
    if (QWidget* w = failure->field.isEmpty() ? nullptr : Field(failure->field)) {
        w->setFocus();
        if (failure->selectAll) SelectAllText(w);
    }
    return false;
}

// Runs in a fixed order: check, store, tell the listener, switch to view. Each early return leaves
// the later steps undone, so the list never shows a report that wasn't stored.
void DataRecord::SaveReport() {
    if (!IsEditing()) return;
    if (!ValidateReport()) return;

    // Read once, so the listener receives the same texts that went to the store.
    const core::ReportFieldTexts fields = FieldTexts();
    ReportPictureFiles pictures;
    for (int j = 1; j <= core::kReportPictureCount; ++j) pictures[j - 1] = SlotTag(j);
    const QDate today = QDate::currentDate();
    // Savebj alone decides between a new row and a rewrite of UpdateId; the date goes only into an
    // insert.
    const bool insert = opening_.Savebj == QStringLiteral("insert");

    // Row and pictures in one transaction: on failure nothing is stored and
    // the editor stays in the state the user was in.
    const StoreOutcome stored = insert ? InsertReport(fields, MachineName, today, pictures)
                                       : UpdateReport(opening_.UpdateId, fields, MachineName, pictures);
    if (!stored.ok()) {
        platform::ShowMessage(platform::MsgIcon::Error, kErrorTitle, stored.errorDescription,
                              platform::MsgButtons::Ok, this);
        return;
    }
    // The new row's key becomes the editor's id. ButtnDel_Click needs it, as it refuses an empty
    // one.
    if (insert) opening_.UpdateId = stored.key;

    // Needs both the opening's UpdateTable flag and a listener; otherwise the save goes on without
    // telling anyone.
    if (opening_.UpdateTable && storedListener_)
        storedListener_(insert ? StoredChange::Added : StoredChange::Rewritten, fields, opening_.UpdateId);
    EnterViewAfterSave();
}

// Savebj is put back after ApplyState, and the buttons are set after it too, so that the settings
// made here are the ones that last.
void DataRecord::EnterViewAfterSave() {
    const QString savebj = opening_.Savebj;  // the save leaves it as it was
    ApplyState(EditorState::View);
    opening_.Savebj = savebj;
    for (QWidget* b : {ui_.ButtnNew, ui_.ButtnEnable, ui_.ButtnDel}) b->setEnabled(true);
    // Without the right the button is left as ApplyState set it.
    if (core::HasRight(core::UserRight::ViewAndPrint)) ui_.ButtnPrint->setEnabled(true);

    // The word suggestions are emptied and their pane collapsed.
    if (SuggestionPane* words = panes_ ? panes_->WordPane() : nullptr) {
        // The labels are emptied but kept, and the pane keeps its width; only its height goes to
        // 0.
        for (int i = 0; i < words->LabelCount(); ++i) words->Label(i)->clear();
        words->resize(words->width(), 0);
    }
}

// Three gates come before the store is touched: a stored report, the right to delete it and the
// user's confirmation.
void DataRecord::ButtnDel_Click() {
    if (!body_) return;
    if (opening_.UpdateId.isEmpty()) {
        platform::ShowMessage(platform::MsgIcon::Error, kSystemErrorTitle, QStringLiteral("新建状态下不能删除报告记录"),
                              platform::MsgButtons::Ok, this);
        return;
    }
    // Without EditOthersReports the user may go on only if the report physician's field holds
    // exactly the current user's name.
    if (!core::HasRight(core::UserRight::EditOthersReports) && FieldText(ui_.reportPhysician) != core::Mmain().CurrentUserName) {
        platform::ShowMessage(platform::MsgIcon::Information, platform::kNoticeTitle,
                              QStringLiteral("你没有删除其他人所建报告的权限，操作取消"), platform::MsgButtons::Ok, this);
        return;
    }
    const platform::MsgAnswer answer = platform::ShowMessage(
        platform::MsgIcon::None, platform::kNoticeTitle,
        QStringLiteral("你将删除本报告,删除后将不能恢复,请确认是否删除?"), platform::MsgButtons::OkCancel, this);
    // Any answer other than Ok cancels.
    if (answer != platform::MsgAnswer::Ok) return;

    // The report row and the Study rows that name it, in one transaction.
    const StoreOutcome deleted = DeleteReport(opening_.UpdateId);
    // On failure the fields, pictures and id stay as they were, so the user can try again.
    if (!deleted.ok()) {
        platform::ShowMessage(platform::MsgIcon::Error, kSystemErrorTitle, deleted.errorDescription,
                              platform::MsgButtons::Ok, this);
        return;
    }
    // Has to come before UpdateId is cleared below, as the key is all that tells the listener
    // which row went; the texts are empty.
    if (opening_.UpdateTable && storedListener_) storedListener_(StoredChange::Removed, {}, opening_.UpdateId);

    // Emptied and read-only; the pictures' work files stay.
    WriteFieldDefaults();
    for (const EditorFieldRow& f : kEditorFields)
        if (QWidget* w = FieldOf(ui_, f)) w->setEnabled(false);
    for (int j = 1; j <= core::kReportPictureCount; ++j) ClearReportPicture(j);
    // With no id left, a further delete stops at the first check.
    opening_.UpdateId.clear();
    ui_.ButtnNew->setEnabled(true);
    for (QWidget* b : {ui_.ButtnEnable, ui_.ButtnDel, ui_.ButtnPrint}) b->setEnabled(false);
}

}  // namespace editor
