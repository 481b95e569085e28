/*
 * Runs the department catalogue, a number and a name per row, as a thin layer between the shared
 * catalogue window and the section table functions. The constructor ties both boxes to the grid
 * columns; CheckEntry tests the boxes, and the insert, update and delete methods hand over the
 * texts unchanged.
 */
#include "catalogues/frmjcsection.h"

#include <QLineEdit>

#include "core/tables/section.h"
#include "platform/flexgrid.h"

namespace catalogues {

using platform::MsgIcon;
using Grid = platform::MSHFlexGrid;

namespace {
constexpr core::WindowDesc kDesc{"FrmJCsection", "科室设置", 8115, 5235};

// Filled by position; the department number belongs between the fourth and fifth texts.
const CatalogueTexts kTexts{
    {MsgIcon::Information, platform::MsgTitle::Notice, "没有符合条件的数据记录"},
    {MsgIcon::Information, platform::MsgTitle::Notice, "数据已经保存"},
    kPickRecordToDelete,
    "你将删除科室编号为 ",
    " 的科室,删除后将不能恢复,请确认是否删除?",
    "科室编号已存在，请重新输入",
};

const CatalogueMessage kKeyEmpty{MsgIcon::Information, platform::MsgTitle::Notice, "科室编号不能为空,请输入"};
const CatalogueMessage kKeyNotNumber{MsgIcon::Information, platform::MsgTitle::Notice, "科室编号必须为数字,请重新输入"};
const CatalogueMessage kNameEmpty{MsgIcon::Information, platform::MsgTitle::Notice, "科室名称名称不能为空,请输入"};
}  // namespace

FrmJCsection::FrmJCsection(QWidget* parent) : CatalogueWindow(kDesc, kTexts, parent) {
    AddStandardButtons();
    using W = FrmJCsection;
    AddFields<W, QLineEdit>(this, Picdata,
                            {
                                {&W::Text1, "Label1", "科室编号：", 240, 300, "Text1", 1200, 240, 2175, 360},
                                {&W::Text2, "Label2", "科室名称：", 240, 780, "Text2", 1200, 720, 2175, 360},
                            });
    // The column numbers follow the order of the headings in SetColumns below, number first and
    // name second.
    BindField(Text1, 0);
    BindField(Text2, 1);
    SetColumns({{"科室编号", 1200, Grid::AlignCenterCenter}, {"科室名称", 2000, Grid::AlignCenterCenter}});
    FinishPanel();
}

core::ListRows FrmJCsection::QueryList() { return core::ListSections(); }

core::DbStatus FrmJCsection::InsertEntry() { return core::InsertSection(Text1->text(), Text2->text()); }

// Passes both the typed number and the key of the selected row, since the two differ when a
// department is renumbered.
core::DbStatus FrmJCsection::UpdateEntry() {
    return core::UpdateSection(Text1->text(), Text2->text(), CurrentKey());
}

core::DbStatus FrmJCsection::DeleteCurrent() { return core::DeleteSection(CurrentKey()); }

// Stops at the first failure, so the user sees one message at a time, for the topmost wrong box.
bool FrmJCsection::CheckEntry() {
    if (Text1->text().isEmpty()) {
        Refuse(kKeyEmpty, Text1);
        return false;
    }
    // The number is tested as text and stays text in the calls that save it; nothing here converts
    // it.
    if (!core::IsDepartmentKey(Text1->text())) {
        Refuse(kKeyNotNumber, Text1, true);
        return false;
    }
    if (Text2->text().isEmpty()) {
        Refuse(kNameEmpty, Text2);
        return false;
    }
    return true;
}

void OpenFrmJCsection(QWidget* opener) { core::RunModal<FrmJCsection>(opener, &FrmJCsection::Load, &FrmJCsection::CentreOnScreen); }

}  // namespace catalogues
