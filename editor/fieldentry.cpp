#include "editor/fieldentry.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

#include "core/data/queryerror.h"
#include "core/tables/doctor.h"
#include "core/tables/section.h"
#include "editor/editorcontrols.h"
#include "platform/combobox.h"
#include "platform/messagebox.h"
#include "platform/textbox.h"

namespace editor {

namespace {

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

void ConnectFieldEntry(const EditorControls& ui, QWidget* messageParent) {
    // Fields whose Enter moves on to the next control of the tab order. The
    // exam number and the patient name first look up earlier reports; the
    // clinical diagnosis has no Enter handling; the findings boxes take Enter
    // as a new line.
    const EditorControls& c = ui;
    for (QWidget* w : std::initializer_list<QWidget*>{
             c.sex, c.age, c.ageUnit, c.phone, c.department, c.requestingPhysician, c.bedNumber, c.inpatientNumber,
             c.outpatientNumber, c.examDate, c.examCount, c.reportPhysician, c.reviewPhysician, c.fee, c.allergyTest,
             c.testResult, c.bodyPart})
        if (w) w->installEventFilter(new EnterMovesOn(w));

    // The department narrows the requesting physicians.
    auto* department = ui.department;
    auto* physicians = ui.requestingPhysician;
    if (department && physicians) {
        const auto refill = [parent = QPointer<QWidget>(messageParent), physicians](const core::Result<std::vector<QString>>& names) {
            if (names.failed()) {
                core::ShowQueryError(names, parent, platform::kErrorTitle);
                return;
            }
            physicians->Clear();
            for (const QString& name : names.value) physicians->AddItem(name);
        };
        QObject::connect(department, &platform::ComboBox::Click, department, [department, refill] {
            const int index = department->ListIndex();
            if (index < 0) return;
            const QString id = core::DepartmentNumberText(department->ItemData(index).toInt());
            refill(core::ReadDoctorNamesOfSection(id));
        });
        QObject::connect(department, &platform::ComboBox::Change, department,
                         [refill] { refill(core::ReadDoctorNames()); });
    }

    // The body-part box collects several parts joined by ",". Its Tag keeps
    // the text as it was before a choice replaced it.
    if (auto* part = ui.bodyPart) {
        part->Tag = part->Text();
        QObject::connect(part, &platform::ComboBox::Change, part, [part] { part->Tag = part->Text(); });
        QObject::connect(part, &platform::ComboBox::Click, part, [part] {
            const QString chosen = part->Text();
            const QString joined = part->Tag.isEmpty() ? chosen : part->Tag + "," + chosen;
            part->SetText(joined);
            part->Tag = joined;
        });
    }
}

}  // namespace editor
