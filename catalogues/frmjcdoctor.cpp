/*
 * Runs the user catalogue: a grid of ids and names, two text boxes and a panel of eight checkboxes
 * for the rights. A load reads the whole user list once and keeps the first user's rights for
 * ShowLoadedRow, while a later selection reads that one user again by id. Saving goes the other
 * way: CheckEntry tests the boxes, then InsertEntry or UpdateEntry passes the texts and the ticked
 * rights on. The checkboxes must exist before rights are shown, cleared or read, as those methods
 * use the pointers unchecked.
 */
#include "catalogues/frmjcdoctor.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "core/data/queryerror.h"
#include "core/data/recordset.h"
#include "platform/flexgrid.h"
#include "platform/picturebox.h"
#include "platform/twips.h"

namespace catalogues {

using platform::MsgIcon;
using platform::TwipsToPixels;
using Grid = platform::MSHFlexGrid;

namespace {
constexpr core::WindowDesc kDesc{"FrmJCdoctor", "用户管理", 8115, 5235};

// Filled by position, so the order matters. The fourth and fifth texts are two halves of one
// question around the user id, hence the spaces at their inner ends.
const CatalogueTexts kTexts{
    kNoMatchingRecord,
    kAlreadySaved,
    kPickRecordToDelete,
    "你将删除用户代号为 ",
    " 的用户,删除后将不能恢复,请确认是否删除?",
    "用户代号已存在，请重新输入",
};

const CatalogueMessage kIdEmpty{MsgIcon::Error, platform::MsgTitle::Error, "用户代号不能为空,请输入"};
const CatalogueMessage kIdNotPlain{MsgIcon::Error, platform::MsgTitle::Error, "用户代号首尾不能有空格，也不能含有不可见字符，请重新输入"};
const CatalogueMessage kNameEmpty{MsgIcon::Error, platform::MsgTitle::Error, "用户名称不能为空,请输入"};
const CatalogueMessage kAdminUpdate{MsgIcon::Information, platform::MsgTitle::Notice, "不能修改管理员用户信息"};
const CatalogueMessage kAdminDelete{MsgIcon::Information, platform::MsgTitle::Notice, "不能删除管理员用户信息"};

const QString kAdmin = QStringLiteral("admin");

// The eight boxes of the rights panel, top to bottom within their groups.
struct RightBox {
    // Less one, this indexes both Checkqx and the qx array of the rights set.
    int right;  // 1 to 8
    const char* caption;
    int top;
    const char* toolTip;
    bool granted;  // for a new user
};
// Listed in screen order, not by number: right 6 stands third but fills element 5. Each number
// from 1 to 8 must occur exactly once, because ticked and showRights go through all eight pointers
// and a missing number would leave one null.
constexpr RightBox kRightBoxes[] = {
    {1, "浏览报告权限", 120, "可以查看、打印已经有的报告", true},
    {2, "编辑报告权限", 420, "可以新建、修改、删除自己的报告", true},
    {6, "编辑模板词库权限", 720, "可以新建、修改、删除模板和词库", true},
    {4, "视频管理权限", 1020, nullptr, true},
    {7, "查询统计权限", 1320, nullptr, true},
    {5, "基础数据维护", 1800, "可以编辑包括用户、科室、医师、部位分类、二级分类等的基本设置", false},
    {3, "编辑他人报告", 2100, "可以修改、删除他人写的报告", false},
    {8, "数据备份还原", 2400, nullptr, false},
};
}  // namespace

FrmJCdoctor::FrmJCdoctor(QWidget* parent) : CatalogueWindow(kDesc, kTexts, parent) {
    AddStandardButtons();
    using W = FrmJCdoctor;
    AddFields<W, QLineEdit>(this, Picdata,
                            {
                                {&W::Text1, "Label1", "用户代号：", 240, 300, "Text1", 1200, 240, 1695, 360},
                                {&W::Text2, "Label2", "用户姓名：", 240, 780, "Text2", 1200, 720, 1695, 360},
                            });
    // Column 0 is the id and column 1 the name, the same order as the cells QueryList builds and
    // the headings given to SetColumns.
    BindField(Text1, 0);
    BindField(Text2, 1);
    // Has to come before anything that calls SetFieldsEnabled or ClearFields, which reach into the
    // rights panel.
    buildRights();
    SetColumns({{"用户代号", 1200, Grid::AlignCenterCenter}, {"用户姓名", 2000, Grid::AlignCenterCenter}});
    FinishPanel();
}

void FrmJCdoctor::buildRights() {
    Picqx = new platform::PictureBox(Picdata);
    Picqx->setObjectName("Picqx");
    Picqx->setGeometry(TwipsToPixels(240), TwipsToPixels(1200), TwipsToPixels(3495), TwipsToPixels(2775));
    Picqx->SetBackColor(platform::kSysWindow);
    // Disabling the panel disables its child checkboxes with it, so one call here or in
    // SetFieldsEnabled covers all eight.
    Picqx->setEnabled(false);
    const auto label = [this](const char* name, const char* caption, int left, int top, int width) {
        auto* l = new QLabel(QString::fromUtf8(caption), Picqx);
        l->setObjectName(QString::fromUtf8(name));
        l->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(255));
    };
    label("Label4", "一般权限：", 300, 160, 975);
    label("Label3", "管理员权限：", 120, 1840, 1215);
    auto* line = new platform::LineControl(Picqx);
    line->setObjectName("Line1");
    line->SetPoints(TwipsToPixels(120), TwipsToPixels(1680), TwipsToPixels(3360), TwipsToPixels(1680));
    line->SetBorderColor(platform::kSysButtonShadow);
    for (const RightBox& r : kRightBoxes) {
        auto* box = new QCheckBox(QString::fromUtf8(r.caption), Picqx);
        // The object name carries the right's own number, the array its number less one: Checkqx6
        // is element 5.
        box->setObjectName(QStringLiteral("Checkqx%1").arg(r.right));
        box->setGeometry(TwipsToPixels(1320), TwipsToPixels(r.top), TwipsToPixels(1980), TwipsToPixels(255));
        if (r.toolTip) box->setToolTip(QString::fromUtf8(r.toolTip));
        QPalette pal = box->palette();
        pal.setColor(QPalette::WindowText, platform::WinColor(platform::Rgb(0x30, 0x30, 0x30)));
        pal.setColor(QPalette::Window, platform::WinColor(platform::kSysWindow));
        box->setPalette(pal);
        Checkqx[r.right - 1] = box;
    }
}

// Reads the boxes whether or not the panel is enabled, so they must show the intended user's
// rights when a save starts.
core::UserRightsSet FrmJCdoctor::ticked() const {
    core::UserRightsSet rights{};
    for (int k = 0; k < 8; ++k) rights.qx[k] = Checkqx[k]->isChecked();
    return rights;
}

void FrmJCdoctor::showRights(const core::UserRightsSet& rights) {
    for (int k = 0; k < 8; ++k) Checkqx[k]->setChecked(rights.qx[k]);
}

core::ListRows FrmJCdoctor::QueryList() {
    const auto users = core::ReadUsers();
    core::ListRows rows(users);
    for (const core::UserRow& user : users.value) rows.value.push_back({{user.id, user.name}, 0});
    // Saved so that the first row can be shown without a second query. An empty list resets the
    // set, so rights from an earlier load do not linger.
    loadedRights_ = users.value.empty() ? core::UserRightsSet{} : users.value.front().rights;
    return rows;
}

core::DbStatus FrmJCdoctor::InsertEntry() { return core::InsertUser(Text1->text(), Text2->text(), ticked()); }

// The id box may hold a new id, so the key of the row being changed is passed separately.
core::DbStatus FrmJCdoctor::UpdateEntry() {
    return core::UpdateUser(Text1->text(), Text2->text(), ticked(), CurrentKey());
}

core::DbStatus FrmJCdoctor::DeleteCurrent() { return core::DeleteUser(CurrentKey()); }

bool FrmJCdoctor::CheckEntry() {
    if (Text1->text().isEmpty()) {
        Refuse(kIdEmpty, Text1);
        return false;
    }
    // Comes after the empty test so that a blank id gets its own message.
    if (!core::IsPlainUserId(Text1->text())) {
        Refuse(kIdNotPlain, Text1, true);
        return false;
    }
    if (Text2->text().isEmpty()) {
        Refuse(kNameEmpty, Text2);
        return false;
    }
    return true;
}

// The rights are those of the first listed user whatever row is passed, so this fits only the
// first row after a load.
void FrmJCdoctor::ShowLoadedRow(int row) {
    ShowRow(row);
    showRights(loadedRights_);
}

// The checkboxes are not bound to grid columns with BindField, so they are unticked here.
void FrmJCdoctor::ClearFields() {
    CatalogueWindow::ClearFields();
    showRights({});
}

void FrmJCdoctor::SetFieldsEnabled(bool enabled) {
    CatalogueWindow::SetFieldsEnabled(enabled);
    Picqx->setEnabled(enabled);
}

// False lets the change go ahead. With admin selected and "bob" typed over the id, the key still
// matches and the change is refused; typing "admin" over another user's id is refused too.
bool FrmJCdoctor::RefuseChange(bool deleting) {
    // The row the statement would change counts as much as the box.
    if (Text1->text() != kAdmin && CurrentKey() != kAdmin) return false;
    Refuse(deleting ? kAdminDelete : kAdminUpdate);
    return true;
}

void FrmJCdoctor::SelectionChanged() {
    const QString id = KeyOfRow(SelectedRow());
    SetCurrentKey(id);
    if (id.isEmpty()) return;  // the placeholder row names no user
    // Read afresh rather than taken from the grid, whose rows hold no rights.
    const auto r = core::ReadUser(id);
    if (r.ok()) {
        Text1->setText(r.value.id);
        Text2->setText(r.value.name);
        showRights(r.value.rights);
        SetFieldsEnabled(false);
        SetViewingButtons(true);
        SetEditMode(QString());
        return;
    }
    // A user no longer in the table is not reported as an error, but ends in the same cleared
    // state as a failed query.
    if (!r.noRows()) core::ShowQueryError(r, this, platform::kErrorTitle);
    // Nothing of another user may stay under this key: no user is shown.
    ClearFields();
    SetFieldsEnabled(false);
    // Dropping the key set above keeps a later update or delete from acting on a user who is not
    // displayed.
    SetCurrentKey(QString());
    SetViewingButtons(false);
    SetEditMode(QString());
}

// Presets a new user's rights from the table: 1, 2, 4, 6 and 7 ticked, 3, 5 and 8 not.
void FrmJCdoctor::AfterNew() {
    core::UserRightsSet rights{};
    for (const RightBox& r : kRightBoxes) rights.qx[r.right - 1] = r.granted;
    showRights(rights);
}

void OpenFrmJCdoctor(QWidget* opener) { core::RunModal<FrmJCdoctor>(opener, &FrmJCdoctor::Load, &FrmJCdoctor::CentreOnOwner); }

}  // namespace catalogues
