/*
 * Shows a fixed set of report items in a grid and lets the user change an item's name and nothing
 * else. The constructor hands the shared catalogue window its buttons, fields and columns, and the
 * overrides supply the list, the check and the write. Insert and delete answer with an error
 * status, and the two other fields stay disabled in every state.
 */
#include "catalogues/frmbgxm.h"

#include <QLineEdit>

#include "core/tables/bgxm.h"
#include "platform/flexgrid.h"

namespace catalogues {

using platform::MsgIcon;
using Grid = platform::MSHFlexGrid;

namespace {
constexpr core::WindowDesc kDesc{"Frmbgxm", "报告项目名称设置", 8085, 5235};

const CatalogueTexts kTexts{
    kNoMatchingRecord,
    kAlreadySaved,
    kPickRecordToDelete,  // no Delete here
    "",
    "",
    nullptr,  // the codes are never written
};

const CatalogueMessage kNameEmpty{MsgIcon::Information, platform::MsgTitle::Notice, "请输入项目名称"};
}  // namespace

Frmbgxm::Frmbgxm(QWidget* parent) : CatalogueWindow(kDesc, kTexts, parent, CatalogueLayout{4065}) {
    using B = CatalogueWindow;
    // The buttons point at the base window's handlers, so this class reaches the data only through
    // the overrides below.
    AddButtons<B>(this, Pictool,
                  {
                      {&B::ButtnUpdate, "ButtnUpdate", "修 改", 120, 60, 870, 870, 'F', "修改(F)",
                       &B::ButtnUpdate_Click},
                      {&B::ButtnSave, "ButtnSave", "保 存", 1005, 60, 870, 870, 'S', "保存(S)", &B::ButtnSave_Click},
                      {&B::ButtnQuit, "ButtnQuit", "退 出", 7080, 60, 870, 870, 'Q', "退出(Q)", &B::ButtnQuit_Click},
                  });
    using W = Frmbgxm;
    AddFields<W, QLineEdit>(this, Picdata,
                            {
                                {&W::Text1, "Label1", "项目代号：", 240, 300, "Text1", 1200, 240, 1935, 360},
                                {&W::Text2, "Label2", "项目名称：", 240, 780, "Text2", 1200, 720, 1935, 360},
                                {&W::Comboks, "Label3", "数据类型：", 240, 1260, "Comboks", 1200, 1200, 1935, 375},
                            });
    // The field indexes follow the order of the columns set next: 0 code, 1 name, 2 data type.
    // Moving a column means changing its binding too.
    BindField(Text1, 0);
    BindField(Text2, 1);
    BindField(Comboks, 2);
    SetColumns({{"项目代号", 1000, Grid::AlignCenterCenter},
                {"项目名称", 1670, Grid::AlignLeftCenter},
                {"数据类型", 1000, Grid::AlignCenterCenter}});
    FinishPanel();
    Comboks->setFont(font());  // the window's own font
}

core::ListRows Frmbgxm::QueryList() { return core::ListReportItems(); }

// The item is found by CurrentKey, not by the text in Text1, and only the new name is passed on.
core::DbStatus Frmbgxm::UpdateEntry() { return core::RenameReportItem(CurrentKey(), Text2->text()); }

// Items are neither added nor removed.
core::DbStatus Frmbgxm::InsertEntry() { return {-1, QStringLiteral("报告项目不能新建")}; }
core::DbStatus Frmbgxm::DeleteCurrent() { return {-1, QStringLiteral("报告项目不能删除")}; }

// The name is the only field that can be edited, so it is the only one checked.
bool Frmbgxm::CheckEntry() {
    if (Text2->text().isEmpty()) {
        Refuse(kNameEmpty, Text2);
        return false;
    }
    return true;
}

// The flag reaches only the name; the code and data type are switched off even when editing is
// enabled.
void Frmbgxm::SetFieldsEnabled(bool enabled) {
    Text1->setEnabled(false);
    Text2->setEnabled(enabled);
    Comboks->setEnabled(false);
}

QWidget* Frmbgxm::EntryFocus() const { return Text2; }

void OpenFrmbgxm(QWidget* opener) { core::RunModal<Frmbgxm>(opener, &Frmbgxm::Load, &Frmbgxm::CentreOnScreen); }

}  // namespace catalogues
