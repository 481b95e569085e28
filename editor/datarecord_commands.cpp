// The report editor's tool-bar commands other than save and delete.
#include <QApplication>
#include <QDate>
#include <QLineEdit>

#include "core/data/database.h"
#include "core/data/queryerror.h"
#include "core/session.h"
#include "editor/datarecord.h"
#include "editor/editorfields.h"
#include "editor/editorcommands.h"
#include "printing/frmreport.h"
#include "templates/frmmbmanager.h"
#include "platform/combobox.h"
#include "platform/messagebox.h"
#include "platform/printers.h"
#include "platform/qvbotton.h"
#include "platform/textbox.h"

namespace editor {

namespace {

using platform::kErrorTitle;
using platform::kNoticeTitle;

}  // namespace


// Adds a template to what is already written instead of replacing it. Each text goes behind the
// field's present content with that field's separator: a body part "A" and a template part "B"
// give "A,B", while an empty field takes "B" alone.
void TakeTemplate(DataRecord& editor, const QString& part, const QString& description, const QString& conclusion) {
    const EditorControls& c = editor.Controls();
    const auto join = [](QWidget* field, const QString& separator, const QString& text) {
        const QString current = DataRecord::FieldText(field);
        DataRecord::SetFieldText(field, current.isEmpty() ? text : current + separator + text);
    };
    join(c.bodyPart, QStringLiteral(","), part);
    join(c.findings, QStringLiteral("\r\n\r\n"), description);
    join(c.conclusion, QStringLiteral("\r\n"), conclusion);
}

// ---------------------------------------------------------------------------
// Commands
// ---------------------------------------------------------------------------

void DataRecord::WriteFieldDefaults() {
    // Read once, so all date defaults of one run agree even if midnight passes during the loop.
    const QDate today = QDate::currentDate();
    for (const EditorFieldRow* f : FieldsInOrder(&EditorFieldColumns::defaultOrder))
        SetFieldText(FieldOf(ui_, *f), DefaultFieldText(f->more.byDefault, today, core::Mmain().CurrentUserName));
}

// ApplyState comes first because the exam number must be enabled before it can take the focus. The
// defaults then overwrite whatever the previous report left in the fields.
void DataRecord::ButtnNew_Click() {
    if (!body_) return;
    // Fields enabled (Text12 excepted), buttons of the New state, Savebj
    // "insert" and UpdateId "".
    ApplyState(EditorState::New);
    WriteFieldDefaults();
    if (QWidget* t1 = ui_.examNumber) t1->setFocus();
    // The report's pictures go; the captured pre-store frames stay.
    for (int j = 1; j <= core::kReportPictureCount; ++j) ClearReportPicture(j);
    // These members last beyond one report; left filled, they would carry the previous report's
    // study and series ids into the new one.
    LastStudyId.clear();
    LastSeriesId.clear();
}

// Without the right to edit others' reports, a user may change only a report whose physician field
// equals the current user name exactly. A refusal leaves the state as it was.
void DataRecord::ButtnEnable_Click() {
    if (!body_) return;
    if (!core::HasRight(core::UserRight::EditOthersReports) && FieldText(ui_.reportPhysician) != core::Mmain().CurrentUserName) {
        platform::ShowMessage(platform::MsgIcon::Information, kNoticeTitle,
                              QStringLiteral("你没有修改其他人所建报告的权限，操作取消"), platform::MsgButtons::Ok, this);
        return;
    }
    // UpdateId keeps the report's key; fields and focus stay as they are.
    ApplyState(EditorState::Modify);
}

// Resets the field texts only. The state, UpdateId, the pictures and the study ids stay, unlike in
// ButtnNew_Click.
void DataRecord::ButtnClear_Click() {
    if (!IsEditing()) return;
    WriteFieldDefaults();
    if (QWidget* t1 = ui_.examNumber) t1->setFocus();
}

// True while the editor is disabled or another modal window is active. The editor itself being
// modal does not count. isAncestorOf looks only inside one window, so a modal dialog opened over
// the editor blocks as well, even as its child.
bool DataRecord::BlockedByModal() const {
    if (!isEnabled()) return true;
    QWidget* modal = QApplication::activeModalWidget();
    return modal && modal != this && !isAncestorOf(modal);
}

void DataRecord::Buttnmbzr_Click() {
    if (!body_ || BlockedByModal()) return;
    if (!IsEditing()) {
        platform::ShowMessage(platform::MsgIcon::Information, kNoticeTitle, QStringLiteral("请在可编辑状态载入模板"),
                              platform::MsgButtons::Ok, this);
        return;
    }
    // The template goes into fields of the findings page, so that page is brought forward before
    // the picker opens.
    if (opening_.ViewSytle != 0) {
        opening_.ViewSytle = 0;
        ShowPage();
    }
    // Without a picked template the fields stay untouched.
    if (const auto picked = templates::OpenTemplatePicker(this))
        TakeTemplate(*this, picked->part, picked->description, picked->conclusion);
}

// Returns without a message if the right is missing. Editing is not required, since the texts are
// only read; the body part is not handed over.
void DataRecord::ButtnSwmb_Click() {
    if (!body_ || BlockedByModal() || !core::HasRight(core::UserRight::TemplatesAndWords)) return;
    if (opening_.ViewSytle != 0) {
        opening_.ViewSytle = 0;
        ShowPage();
    }
    templates::OpenTemplateStore(this, FieldText(ui_.findings), FieldText(ui_.conclusion));
}

void DataRecord::ButtnPrint_Click() {
    if (!body_) return;
    if (platform::InstalledPrinters().isEmpty()) {
        platform::ShowMessage(platform::MsgIcon::Error, kErrorTitle,
                              QStringLiteral("未打印机，安装打印机后才能使用打印设置功能。"), platform::MsgButtons::Ok,
                              this);
        return;
    }
    QWidget* t1 = ui_.examNumber;
    // A filled but disabled exam number means a report is shown and not being edited. A number
    // just typed in the New state is in an enabled field, so it leads to the message below.
    if (!FieldText(ui_.examNumber).isEmpty() && t1 && !t1->isEnabled()) {
        printing::OpenReportPreview(this, printing::PreviewSource::Editor, UpdateIdout());
        return;
    }
    platform::ShowMessage(platform::MsgIcon::Error, kErrorTitle,
                          QStringLiteral("新建状态或修改状态下不能进行此操作，请保存报告后打印"),
                          platform::MsgButtons::Ok, this);
}

}  // namespace editor
