/*
 * Supplies the catalogue window with the part categories: a name field, a list of body parts, the
 * grid columns and the queries. A category's part travels as an id, from the grid's row data
 * through PartIds to an entry of Text2, whose click handler puts the id in Tag for the save to
 * read. AfterLoad has to fill Text2 and PartIds before a row's part can be found, so it makes the
 * first choice itself.
 */
#include "templates/frmmbassort.h"

#include <QLineEdit>

#include "core/data/queryerror.h"
#include "core/tables/assortpart.h"
#include "core/tables/bodypart.h"
#include "platform/combobox.h"
#include "platform/flexgrid.h"

namespace templates {

using catalogues::CatalogueMessage;
using catalogues::CatalogueTexts;
using catalogues::kAlreadySaved;
using catalogues::kNoMatchingRecord;
using catalogues::kPickRecordToDelete;
using platform::MsgIcon;
using Grid = platform::MSHFlexGrid;

namespace {
constexpr core::WindowDesc kDesc{"FrmMBassort", "检查部位分类设置", 8115, 5235};

const CatalogueTexts kTexts{
    kNoMatchingRecord,
    kAlreadySaved,
    kPickRecordToDelete,
    "你将删除自动编号为 ",
    " 的分类名称,删除后将不能恢复.\r\n并且这个部位分类所对应的模板将成为不可使用的模板,请确认是否删除?",
    nullptr,  // keys given by the database
};

const CatalogueMessage kNameEmpty{MsgIcon::Error, platform::MsgTitle::Error, "分类名称不能为空,请输入"};
const CatalogueMessage kPartNotPicked{MsgIcon::Error, platform::MsgTitle::Error, "请在部位列表中选择所属检查部位"};
}  // namespace

FrmMBassort::FrmMBassort(QWidget* parent) : CatalogueWindow(kDesc, kTexts, parent) {
    AddStandardButtons();
    using W = FrmMBassort;
    AddFields<W, QLineEdit>(this, Picdata, {{&W::Text1, "Label2", "分类名称:", 240, 300, "Text1", 1200, 240, 2175, 360}});
    AddFields<W, platform::ComboBox>(this, Picdata,
                                     {{&W::Text2, "Label1", "所属部位：", 240, 780, "Text2", 1200, 720, 2175, 330}});
    connect(Text2, &platform::ComboBox::Click, this, &FrmMBassort::Text2_Click);
    BindField(Text1, 1);
    BindField(Text2, 2);
    SetColumns({{"自编号", 650, Grid::AlignCenterCenter},
                {"分类名称", 1820, Grid::AlignLeftCenter},
                {"所属部位", 1200, Grid::AlignLeftCenter}});
    UseGeneratedKeys(true);
    FinishPanel();
}

core::ListRows FrmMBassort::QueryList() { return core::ListAssortPartsWithParts(); }

// An empty Tag converts to 0, the value that chooseEntryOfRow treats as no part.
qlonglong FrmMBassort::EntryRowData() const { return Text2->Tag.toInt(); }

void FrmMBassort::AfterLoad() {
    const auto r = core::ReadBodyParts();
    if (!r.ok()) {
        // A table without parts is no error: the list just stays empty, and only a real failure is
        // reported.
        if (!r.noRows()) core::ShowQueryError(r, this, platform::kErrorTitle);
        return;
    }
    // Both appends belong together: entry k of Text2 must stay the part with the id PartIds[k].
    for (const core::BodyPart& part : r.value) {
        Text2->AddItem(part.name);
        PartIds.append(part.id);
    }
    // A choice made before this point found PartIds empty and so could not pick an entry; the
    // selected row is therefore looked up again.
    if (platform::ListGridHasRows(*MSHFlexGrid1)) chooseEntryOfRow(SelectedRow());
}

void FrmMBassort::chooseEntryOfRow(int row) {
    // With PartIds {3, 7, 5}, row data 7 gives index 1 and chooses the second entry. Row data 0 or
    // an id that is not in PartIds falls through to the unchosen state.
    const int partId = int(MSHFlexGrid1->RowData(row));
    const int index = PartIds.indexOf(partId);
    if (partId != 0 && index >= 0) {
        Text2->SetListIndex(index);  // its Click sets Tag
        return;
    }
    // Not listed: nothing chosen, so a save asks for a part rather than
    // filing the category under the part shown before.
    ShowUnchosen(Text2, MSHFlexGrid1->TextMatrix(row, 2));
    Text2->Tag.clear();
}

void FrmMBassort::Text2_Click() {
    const int index = Text2->ListIndex();
    Text2->Tag = index >= 0 && index < PartIds.size() ? QString::number(PartIds[index]) : QString();
}

void FrmMBassort::SelectionChanged() {
    // The base runs first, so the choice made by id has the last word on what Text2 shows.
    CatalogueWindow::SelectionChanged();
    chooseEntryOfRow(SelectedRow());
}

// Opening an update chooses the part by id again, so that Tag matches the row about to be changed.
void FrmMBassort::AfterUpdateOpened() { chooseEntryOfRow(SelectedRow()); }

core::DbStatus FrmMBassort::InsertEntry() { return core::InsertAssortPart(Text1->text(), Text2->Tag.toInt()); }

core::DbStatus FrmMBassort::UpdateEntry() {
    return core::UpdateAssortPart(CurrentId(), Text1->text(), Text2->Tag.toInt());
}

core::DbStatus FrmMBassort::DeleteCurrent() { return core::DeleteAssortPart(CurrentId()); }

bool FrmMBassort::CheckEntry() {
    if (Text1->text().isEmpty()) {
        Refuse(kNameEmpty, Text1);
        return false;
    }
    if (Text2->Text().isEmpty()) {
        Refuse(kPartNotPicked, Text2);
        return false;
    }
    // Text can stand in the box without a chosen entry, as ShowUnchosen leaves it. It has no id to
    // store, so it is refused, and the focus is set by hand after the box is cleared.
    if (Text2->ListIndex() < 0 || Text2->Tag.isEmpty()) {
        Refuse(kPartNotPicked);
        Text2->SetListIndex(-1);  // clears the text and the Tag
        Text2->setFocus();
        return false;
    }
    return true;
}

bool FrmMBassort::ReadInserted(int key, QStringList* cells, qlonglong* rowData) {
    // The part id comes from the stored row, so the new grid row can choose its part later as
    // loaded rows do.
    const auto r = core::ReadAssortPart(key);
    if (!r.ok()) return false;
    *cells = {QString::number(r.value.id), r.value.name, Text2->Text()};
    *rowData = r.value.partId;
    return true;
}

void OpenFrmMBassort(QWidget* opener) { core::RunModal<FrmMBassort>(opener, &FrmMBassort::Load, &FrmMBassort::CentreOnScreen); }

}  // namespace templates
