// The report editor's tool-bar commands other than save and delete, and the
// behaviour of the fields while they are filled in.
#include <QApplication>
#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>

#include "core/data/database.h"
#include "core/data/queryerror.h"
#include "core/tables/doctor.h"
#include "core/tables/section.h"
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

// Enter sends one Tab key press: the focus moves on as the Tab key moves it,
// past disabled and hidden controls. The Enter key itself goes on to the field.
class EnterMovesOn : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                QApplication::sendEvent(watched, &tab);
            }
        }
        return QObject::eventFilter(watched, event);
    }
};


}  // namespace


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
// Field entry
// ---------------------------------------------------------------------------

void DataRecord::ConnectFieldEntry() {
    // Fields whose Enter moves on to the next control of the tab order. The
    // exam number and the patient name first look up earlier reports; the
    // clinical diagnosis has no Enter handling; the findings boxes take Enter
    // as a new line.
    const EditorControls& c = ui_;
    for (QWidget* w : std::initializer_list<QWidget*>{
             c.sex, c.age, c.ageUnit, c.phone, c.department, c.requestingPhysician, c.bedNumber, c.inpatientNumber,
             c.outpatientNumber, c.examDate, c.examCount, c.reportPhysician, c.reviewPhysician, c.fee, c.allergyTest,
             c.testResult, c.bodyPart})
        if (w) w->installEventFilter(new EnterMovesOn(w));

    // The department narrows the requesting physicians.
    auto* department = ui_.department;
    auto* physicians = ui_.requestingPhysician;
    if (department && physicians) {
        const auto refill = [this, physicians](const core::Listed<QString>& names) {
            if (names.failed()) {
                core::ShowQueryError(names, this, kErrorTitle);
                return;
            }
            physicians->Clear();
            for (const QString& name : names.value) physicians->AddItem(name);
        };
        connect(department, &platform::ComboBox::Click, this, [department, refill] {
            const int index = department->ListIndex();
            if (index < 0) return;
            const QString id = core::DepartmentNumberText(department->ItemData(index).toInt());
            refill(core::ReadDoctorNamesOfSection(id));
        });
        connect(department, &platform::ComboBox::Change, this,
                [refill] { refill(core::ReadDoctorNames()); });
    }

    // The body-part box collects several parts joined by ",". Its Tag keeps
    // the text as it was before a choice replaced it.
    if (auto* part = ui_.bodyPart) {
        part->Tag = part->Text();
        connect(part, &platform::ComboBox::Change, this, [part] { part->Tag = part->Text(); });
        connect(part, &platform::ComboBox::Click, this, [part] {
            const QString chosen = part->Text();
            const QString joined = part->Tag.isEmpty() ? chosen : part->Tag + "," + chosen;
            part->SetText(joined);
            part->Tag = joined;
        });
    }
}

// ---------------------------------------------------------------------------
// Commands
// ---------------------------------------------------------------------------

void DataRecord::WriteFieldDefaults() {
    const QDate today = QDate::currentDate();
    for (const EditorFieldRow* f : FieldsInOrder(&EditorFieldColumns::defaultOrder))
        SetFieldText(FieldOf(ui_, *f), DefaultFieldText(f->more.byDefault, today, core::Mmain().CurrentUserName));
}

void DataRecord::ButtnNew_Click() {
    if (!body_) return;
    // Fields enabled (Text12 excepted), buttons of the New state, Savebj
    // "insert" and UpdateId "".
    ApplyState(EditorState::New);
    WriteFieldDefaults();
    if (QWidget* t1 = ui_.examNumber) t1->setFocus();
    // The report's pictures go; the captured pre-store frames stay.
    for (int j = 1; j <= core::kReportPictureCount; ++j) ClearReportPicture(j);
    LastStudyId.clear();
    LastSeriesId.clear();
}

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

void DataRecord::ButtnClear_Click() {
    if (!IsEditing()) return;
    WriteFieldDefaults();
    if (QWidget* t1 = ui_.examNumber) t1->setFocus();
}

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
    if (opening_.ViewSytle != 0) {
        opening_.ViewSytle = 0;
        ShowPage();
    }
    if (const auto picked = templates::OpenTemplatePicker(this))
        TakeTemplate(*this, picked->part, picked->description, picked->conclusion);
}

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
    if (!FieldText(ui_.examNumber).isEmpty() && t1 && !t1->isEnabled()) {
        printing::OpenReportPreview(this, printing::PreviewSource::Editor, UpdateIdout());
        return;
    }
    platform::ShowMessage(platform::MsgIcon::Error, kErrorTitle,
                          QStringLiteral("新建状态或修改状态下不能进行此操作，请保存报告后打印"),
                          platform::MsgButtons::Ok, this);
}

}  // namespace editor
