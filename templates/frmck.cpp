/*
 * Supplies the catalogue window with what is particular to vocabulary terms: two text fields,
 * three grid columns, the queries behind each button and the check of an entry. The constructor
 * lays out the panel and ties each field to its grid column. The insert and the update read Text1
 * and Text2 directly, so the fields themselves are the record being edited, and CurrentId names
 * the stored row that an update or a delete touches.
 */
#include "templates/frmck.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include "core/tables/zymc.h"
#include "platform/flexgrid.h"

namespace templates {

using catalogues::CatalogueMessage;
using catalogues::CatalogueTexts;
using catalogues::kAlreadySaved;
using catalogues::kDeleteRecordAfter;
using catalogues::kDeleteRecordBefore;
using catalogues::kNoMatchingRecord;
using catalogues::kPickRecordToDelete;
using platform::MsgIcon;
using Grid = platform::MSHFlexGrid;

namespace {
constexpr core::WindowDesc kDesc{"Frmck", "词库维护", 8115, 5235};

const CatalogueTexts kTexts{
    kNoMatchingRecord,
    kAlreadySaved,
    kPickRecordToDelete,
    kDeleteRecordBefore,
    kDeleteRecordAfter,
    nullptr,  // keys given by the database
};

const CatalogueMessage kTermEmpty{MsgIcon::Error, platform::MsgTitle::Error, "专业名词不能为空,请输入"};
}  // namespace

Frmck::Frmck(QWidget* parent) : CatalogueWindow(kDesc, kTexts, parent) {
    AddStandardButtons();
    using W = Frmck;
    AddFields<W, QLineEdit>(this, Picdata,
                            {
                                {&W::Text1, "Label2", "专业词汇:", 120, 450, "Text1", 1080, 360, 2055, 360},
                                {&W::Text2, "Label1", "关键词：", 240, 915, "Text2", 1080, 840, 2055, 375},
                            });
    // The number is the field's column in SetColumns below, counted from 0, so the two must change
    // together.
    BindField(Text1, 1);
    BindField(Text2, 2);
    SetColumns({{"编号", 650, Grid::AlignCenterCenter},
                {"专业词汇", 2030, Grid::AlignLeftCenter},
                {"关键词", 1000, Grid::AlignLeftCenter}});
    UseGeneratedKeys(true);
    FinishPanel();
}

core::ListRows Frmck::QueryList() { return core::ListTerms(); }

core::DbStatus Frmck::InsertEntry() { return core::InsertTerm(Text1->text(), Text2->text()); }

core::DbStatus Frmck::UpdateEntry() { return core::UpdateTerm(CurrentId(), Text1->text(), Text2->text()); }

core::DbStatus Frmck::DeleteCurrent() { return core::DeleteTerm(CurrentId()); }

bool Frmck::CheckEntry() {
    // Only the term is required; an empty keyword passes.
    if (Text1->text().isEmpty()) {
        Refuse(kTermEmpty, Text1);
        return false;
    }
    return true;
}

bool Frmck::ReadInserted(int key, QStringList* cells, qlonglong* rowData) {
    // The number and the term come from the stored row, the keyword from the field. A failed read
    // returns before either output is written.
    const auto r = core::ReadTerm(key);
    if (!r.ok()) return false;
    *cells = {r.value.id, r.value.name, Text2->text()};
    *rowData = 0;
    return true;
}

void Frmck::AfterEmptyList() {
    // The placeholder row stands selected, so New, Update and Delete are on.
    {
        // The selection is set in three steps; blocked signals keep the grid's handlers from
        // seeing a half-made one. SelectionChanged then runs once, with columns 0 to 2 selected.
        QSignalBlocker quiet(*MSHFlexGrid1);
        MSHFlexGrid1->SetCol(0);
        MSHFlexGrid1->SetColSel(0);
        MSHFlexGrid1->SetColSel(2);
    }
    SelectionChanged();
}

void OpenFrmck(QWidget* opener) { core::RunModal<Frmck>(opener, &Frmck::Load, &Frmck::CentreOnScreen); }

}  // namespace templates
