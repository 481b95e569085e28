/*
 * Lets the user maintain the list of body parts in a CatalogueWindow. The constructor hands the
 * base its texts, one name box and two grid columns, and the overrides pass listing, insert,
 * update and delete on to the bodypart functions in core. Their status goes back to the caller
 * unchanged, so no message about a database failure is raised here.
 */
#include "templates/frmmbpart.h"

#include <QLineEdit>

#include "core/tables/bodypart.h"
#include "platform/flexgrid.h"

namespace templates {

using catalogues::CatalogueMessage;
using catalogues::CatalogueTexts;
using catalogues::kAlreadySaved;
using catalogues::kNoMatchingRecord;
using platform::MsgIcon;
using Grid = platform::MSHFlexGrid;

namespace {
constexpr core::WindowDesc kDesc{"FrmMBpart", "检查部位设置", 8115, 5235};

// The key of the row to delete goes between the two pieces of the question, so key 3 reads 自动编号为 3
// 的检查部位.
const CatalogueTexts kTexts{
    kNoMatchingRecord,
    kAlreadySaved,
    {MsgIcon::Error, platform::MsgTitle::SystemError, "请选择你要删除的检查部位"},
    "你将删除自动编号为 ",
    " 的检查部位,删除后将不能恢复.\r\n并且这个检查部位所对应的模板将成为不可使用的模板,请确认是否删除?",
    nullptr,  // keys given by the database
};

const CatalogueMessage kNameEmpty{MsgIcon::Error, platform::MsgTitle::Error, "检查部位名称不能为空,请输入"};
}  // namespace

FrmMBpart::FrmMBpart(QWidget* parent) : CatalogueWindow(kDesc, kTexts, parent) {
    AddStandardButtons();
    using W = FrmMBpart;
    AddFields<W, QLineEdit>(this, Picdata, {{&W::Text1, "Label1", "检查部位：", 240, 300, "Text1", 1200, 240, 2055, 360}});
    // Column 1 is the name. Column 0, the automatic number, has no box because the user never
    // types it.
    BindField(Text1, 1);
    SetColumns({{"自动编号", 1000, Grid::AlignCenterCenter}, {"检查部位名称", 2000, Grid::AlignCenterCenter}});
    UseGeneratedKeys(false);
    FinishPanel();
}

core::ListRows FrmMBpart::QueryList() { return core::ListBodyParts(); }

core::DbStatus FrmMBpart::InsertEntry() { return core::InsertBodyPart(Text1->text()); }

core::DbStatus FrmMBpart::UpdateEntry() { return core::UpdateBodyPart(CurrentId(), Text1->text()); }

core::DbStatus FrmMBpart::DeleteCurrent() { return core::DeleteBodyPart(CurrentId()); }

bool FrmMBpart::CheckEntry() {
    if (Text1->text().isEmpty()) {
        Refuse(kNameEmpty, Text1);
        return false;
    }
    return true;
}

// Reads the new row back by its key, so the grid shows what was stored. On a failed read cells and
// rowData stay untouched.
bool FrmMBpart::ReadInserted(int key, QStringList* cells, qlonglong* rowData) {
    const auto r = core::ReadBodyPart(key);
    if (!r.ok()) return false;
    *cells = {QString::number(r.value.id), r.value.name};
    *rowData = 0;
    return true;
}

void OpenFrmMBpart(QWidget* opener) { core::RunModal<FrmMBpart>(opener, &FrmMBpart::Load, &FrmMBpart::CentreOnScreen); }

}  // namespace templates
