/*
 * Runs the catalogue of clinical-diagnosis phrases, each with a typed number and a text that may
 * span lines. It differs from a plain two-box catalogue in its multi-line phrase box, whose
 * content is read through Text() both when checking and when saving.
 */
#include "catalogues/frmjcsmjs.h"

#include <QLineEdit>

#include "core/tables/checkjs.h"
#include "platform/flexgrid.h"
#include "platform/textbox.h"

namespace catalogues {

using platform::MsgIcon;
using Grid = platform::MSHFlexGrid;

namespace {
constexpr core::WindowDesc kDesc{"FrmJCsmjs", "临床诊断设置", 8115, 5235};

const CatalogueTexts kTexts{
    kNoMatchingRecord,
    {MsgIcon::Information, platform::MsgTitle::Notice, "数据已经保存"},
    kPickRecordToDelete,
    kDeleteRecordBefore,
    kDeleteRecordAfter,
    "编号已存在，请重新输入",
};

const CatalogueMessage kNumberEmpty{MsgIcon::Information, platform::MsgTitle::Notice, "编号不能为空,请输入"};
const CatalogueMessage kPhraseEmpty{MsgIcon::Information, platform::MsgTitle::Notice, "临床诊断不能为空,请输入"};
}  // namespace

FrmJCsmjs::FrmJCsmjs(QWidget* parent) : CatalogueWindow(kDesc, kTexts, parent) {
    AddStandardButtons();
    using W = FrmJCsmjs;
    AddFields<W, QLineEdit>(this, Picdata, {{&W::Text1, "Label1", "编    号：", 240, 300, "Text1", 1200, 240, 2295, 360}});
    // A separate call from the one above, because AddFields takes a single widget type and the
    // phrase needs a multi-line box.
    AddFields<W, platform::TextBox>(this, Picdata,
                                    {{&W::Text2, "Label2", "临床诊断：", 240, 780, "Text2", 1200, 720, 2295, 345}});
    // Enter starts a line; Tab moves on.
    Text2->setTabChangesFocus(true);
    // With both scroll bars off, the part of a phrase that does not fit the low box is reached by
    // moving the caret.
    Text2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    BindField(Text1, 0);
    BindField(Text2, 1);
    SetColumns({{"编号", 1200, Grid::AlignCenterCenter}, {"临床诊断", 2440, Grid::AlignLeftCenter}});
    FinishPanel();
}

core::ListRows FrmJCsmjs::QueryList() { return core::ListCheckjs(); }

core::DbStatus FrmJCsmjs::InsertEntry() { return core::InsertCheckjs(Text1->text(), Text2->Text()); }

// The selected row's key travels beside the typed number, so the number itself can be edited.
core::DbStatus FrmJCsmjs::UpdateEntry() {
    return core::UpdateCheckjs(Text1->text(), Text2->Text(), CurrentKey());
}

core::DbStatus FrmJCsmjs::DeleteCurrent() { return core::DeleteCheckjs(CurrentKey()); }

// Tests only that both boxes are filled. The number need not be numeric: "A1" passes as well as
// "1".
bool FrmJCsmjs::CheckEntry() {
    if (Text1->text().isEmpty()) {
        Refuse(kNumberEmpty, Text1);
        return false;
    }
    if (Text2->Text().isEmpty()) {
        Refuse(kPhraseEmpty, Text2);
        return false;
    }
    return true;
}

void OpenFrmJCsmjs(QWidget* opener) { core::RunModal<FrmJCsmjs>(opener, &FrmJCsmjs::Load, &FrmJCsmjs::CentreOnScreen); }

}  // namespace catalogues
