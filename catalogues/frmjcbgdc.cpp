/*
 * Maintains the list of physicians, each filed under a department by number. AfterLoad fills the
 * combo box with department names and keeps each number as item data. Selecting a grid row goes
 * through ShowRow, which picks the entry by that number because names may repeat. On the way back,
 * EntryRowData turns the chosen entry into the number that insert and update write, and CheckEntry
 * refuses an entry without a chosen department.
 */
#include "catalogues/frmjcbgdc.h"

#include <QLineEdit>
#include <limits>

#include "core/data/queryerror.h"
#include "core/data/recordset.h"
#include "core/tables/doctor.h"
#include "core/tables/section.h"
#include "platform/combobox.h"
#include "platform/flexgrid.h"

namespace catalogues {

using platform::MsgIcon;
using Grid = platform::MSHFlexGrid;

namespace {
constexpr core::WindowDesc kDesc{"FrmJCbgdc", "申请医师设置", 8115, 5235};

const CatalogueTexts kTexts{
    kNoMatchingRecord,
    kAlreadySaved,
    kPickRecordToDelete,
    kDeleteRecordBefore,
    kDeleteRecordAfter,
    "医师代号已存在，请重新输入",
};

const CatalogueMessage kCodeEmpty{MsgIcon::Error, platform::MsgTitle::Error, "医师代号不能为空,请输入"};
const CatalogueMessage kNameEmpty{MsgIcon::Error, platform::MsgTitle::Error, "医师姓名不能为空,请输入"};
const CatalogueMessage kDepartmentEmpty{MsgIcon::Error, platform::MsgTitle::Error, "所属科室不能为空,请输入"};
const CatalogueMessage kDepartmentNotPicked{MsgIcon::Error, platform::MsgTitle::Error, "所属科室输入不正确"};

// A row's number when its ksid names no department number.
constexpr qlonglong kNoDepartment = core::kNoDepartmentNumber;
}  // namespace

FrmJCbgdc::FrmJCbgdc(QWidget* parent) : CatalogueWindow(kDesc, kTexts, parent) {
    AddStandardButtons();
    using W = FrmJCbgdc;
    AddFields<W, QLineEdit>(this, Picdata,
                            {
                                {&W::Text1, "Label1", "医师代号：", 240, 300, "Text1", 1200, 240, 1935, 360},
                                {&W::Text2, "Label2", "医师姓名：", 240, 780, "Text2", 1200, 720, 1935, 360},
                            });
    AddFields<W, platform::ComboBox>(this, Picdata,
                                     {{&W::Comboks, "Label3", "所属科室：", 240, 1245, "Comboks", 1200, 1200, 1935, 330}});
    // These indexes match the column order below; ShowRow also reads column 2 as the department
    // name, so the three places must change together.
    BindField(Text1, 0);
    BindField(Text2, 1);
    BindField(Comboks, 2);
    SetColumns({{"医师代号", 1000, Grid::AlignCenterCenter},
                {"医师姓名", 1340, Grid::AlignCenterCenter},
                {"所属科室", 1330, Grid::AlignCenterCenter}});
    FinishPanel();
}

core::ListRows FrmJCbgdc::QueryList() { return core::ListDoctorsWithSections(); }

// An index below 0 means no list entry is chosen, even if the box holds typed text; the result is
// then the marker for no department.
qlonglong FrmJCbgdc::EntryRowData() const {
    const int index = Comboks->ListIndex();
    return index < 0 ? kNoDepartment : Comboks->ItemData(index).toLongLong();
}

void FrmJCbgdc::ShowRow(int row) {
    // The base fills the fields first; the selection made below then replaces what it put in the
    // combo box.
    CatalogueWindow::ShowRow(row);
    // The entry of the row's own department number, not the first or last of its name.
    // Keys "05" and "5" give one number: the entry the grid names comes first.
    const qlonglong number = MSHFlexGrid1->RowData(row);
    if (number == kNoDepartment) return;
    const QString shown = MSHFlexGrid1->TextMatrix(row, 2);
    int chosen = -1;
    for (int i = 0; i < Comboks->ListCount(); ++i) {
        if (Comboks->ItemData(i).toLongLong() != number) continue;
        // The first entry with the number is kept as a fallback, and one whose name also matches
        // wins. With entries A and B both numbered 5 and a row showing B, chosen goes from 0 to 1
        // and the search stops; a row showing neither name keeps A.
        if (chosen < 0) chosen = i;
        if (Comboks->List(i) == shown) {
            chosen = i;
            break;
        }
    }
    if (chosen >= 0) Comboks->SetListIndex(chosen);
}

void FrmJCbgdc::AfterLoad() {
    const auto r = core::ReadSections();
    if (!r.ok()) {
        // An empty department table is not reported as an error; the box just stays empty.
        if (!r.noRows()) core::ShowQueryError(r, this, platform::kErrorTitle);
        return;
    }
    for (const core::Section& section : r.value) {
        // A key that names no whole number can file no physician: it is not offered.
        qint32 number = 0;
        if (!core::DepartmentNumber(section.id, &number)) continue;
        Comboks->AddItem(section.name, number);
    }
}

core::DbStatus FrmJCbgdc::InsertEntry() {
    // The narrowing loses nothing for a chosen entry, since AfterLoad stored its number from a
    // qint32. The marker for no department is kept out by CheckEntry.
    return core::InsertDoctor(Text1->text(), Text2->text(), qint32(EntryRowData()));
}

core::DbStatus FrmJCbgdc::UpdateEntry() {
    // The text in Text1 is the new code and CurrentKey the record's present one, so the code
    // itself can be changed.
    return core::UpdateDoctor(Text1->text(), Text2->text(), qint32(EntryRowData()), CurrentKey());
}

core::DbStatus FrmJCbgdc::DeleteCurrent() { return core::DeleteDoctor(CurrentKey()); }

bool FrmJCbgdc::CheckEntry() {
    if (Text1->text().isEmpty()) {
        Refuse(kCodeEmpty, Text1);
        return false;
    }
    if (Text2->text().isEmpty()) {
        Refuse(kNameEmpty, Text2);
        return false;
    }
    if (Comboks->Text().isEmpty()) {
        Refuse(kDepartmentEmpty, Comboks);
        return false;
    }
    // Reached when the box holds text but no entry is selected, for which EntryRowData would have
    // no department number to give.
    if (Comboks->ListIndex() < 0) {
        Refuse(kDepartmentNotPicked, Comboks);
        return false;
    }
    return true;
}

void OpenFrmJCbgdc(QWidget* opener) { core::RunModal<FrmJCbgdc>(opener, &FrmJCbgdc::Load, &FrmJCbgdc::CentreOnOwner); }

}  // namespace catalogues
