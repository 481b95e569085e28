/*
 * Runs the template manager: a tree of parts and categories, a grid of the templates under the
 * clicked node, and a panel that shows or edits one template. A click in the tree fills the grid,
 * and the selected grid row is read by key into the fields. CurrentKey is the template shown, with
 * 0 for none, and Savebj says whether a save inserts, updates or has nothing to do. OpenStatus
 * marks the opening that hands a template back to the caller. Each opener runs Load first and then
 * one of the Prepare methods, which sets the buttons for that use.
 */
#include "templates/frmmbmanager.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>
#include <limits>

#include "core/data/queryerror.h"
#include "core/session.h"
#include "core/skin/skinpalette.h"
#include "core/tables/assortpart.h"
#include "core/tables/bgxm.h"
#include "core/tables/bodypart.h"
#include "core/tables/templet.h"
#include "platform/fonts.h"
#include "platform/combobox.h"
#include "platform/flexgrid.h"
#include "platform/listgrid.h"
#include "platform/messagebox.h"
#include "platform/picturebox.h"
#include "platform/qvbotton.h"
#include "platform/textbox.h"
#include "platform/treeview.h"
#include "platform/twips.h"

namespace templates {

using platform::MsgButtons;
using platform::MsgIcon;
using platform::TwipsToPixels;
using Grid = platform::MSHFlexGrid;

namespace {
constexpr core::WindowDesc kDesc{"FrmMBmanager", "模板管理", 11850, 8550};
using platform::kErrorTitle;
using platform::kSystemErrorTitle;
constexpr platform::WinColorValue kViewTextColor = platform::Rgb(0x40, 0x40, 0x40);
constexpr platform::WinColorValue kEditTextColor = platform::Rgb(0, 0, 0);

// The one test of the user's right in this window; it decides whether New, Update and Delete are
// switched on for browsing and picking.
bool mayEditTemplates() { return core::HasRight(core::UserRight::TemplatesAndWords); }

// The tree's two images: a part and a category.
QIcon nodeImage(const QColor& fill) {
    // The outline adds one pixel to each side length, so drawRect covers 12 by 11 pixels, from (2,
    // 3) to (13, 13), and the rest of the 16 by 16 image stays transparent.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(64, 64, 64));
    p.setBrush(fill);
    p.drawRect(2, 3, 11, 10);
    return QIcon(pixmap);
}

void setTextColor(QWidget* box, platform::WinColorValue color) {
    QPalette pal = box->palette();
    pal.setColor(QPalette::Text, platform::WinColor(color));
    box->setPalette(pal);
    // An editable combo box draws its text in an inner line edit, which needs the palette as well;
    // lineEdit() is null for a combo box that is not editable.
    if (auto* combo = qobject_cast<QComboBox*>(box); combo && combo->lineEdit()) combo->lineEdit()->setPalette(pal);
}

// A combo box showing a text with no entry chosen (code never chooses by text).
void showUnchosen(platform::ComboBox* combo, const QString& text) {
    // Blocked signals keep the Click handlers from running, so Tag is not touched here. A caller
    // that needs it empty clears it itself, as choosePart and chooseCategory do.
    QSignalBlocker quiet(combo);
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
}
}  // namespace

FrmMBmanager::FrmMBmanager(QWidget* parent) : core::DescribedWindow(kDesc, parent) {
    KeepEscape();  // closes only by 退 出, 载入模板 and the close box
    Pictool = new platform::PictureBox(this);
    Pictool->setObjectName("Pictool");
    Pictool->setGeometry(0, 0, width(), TwipsToPixels(1020));
    using W = FrmMBmanager;
    AddButtons<W>(this, Pictool,
                  {
                      {&W::ButtnNew, "ButtnNew", "新建模板", 120, 60, 870, 870, 'N', "新建模板(N)", &W::ButtnNew_Click},
                      {&W::ButtnUpdate, "ButtnUpdate", "修改模板", 1005, 60, 870, 870, 'F', "修改模板(F)",
                       &W::ButtnUpdate_Click},
                      {&W::ButtnDel, "ButtnDel", "删除模板", 1890, 60, 870, 870, 'D', "删除模板(D)", &W::ButtnDel_Click},
                      {&W::ButtnSave, "ButtnSave", "保存模板", 2775, 60, 870, 870, 'S', "保存模板(S)",
                       &W::ButtnSave_Click},
                      {&W::ButtnLoad, "ButtnLoad", "载入模板", 4080, 60, 870, 870, 'L', "载入模板(L)",
                       &W::ButtnLoad_Click},
                      {&W::ButtnQuit, "ButtnQuit", "退 出", 10800, 60, 870, 870, 'Q', "退 出(Q)", &W::ButtnQuit_Click},
                  });
    // Hidden until showEvent, which knows from OpenStatus whether this opening picks a template.
    ButtnLoad->setVisible(false);
    const QFont buttonFont = platform::SongTi(9);
    for (platform::Qvbotton* b : {ButtnNew, ButtnUpdate, ButtnDel, ButtnSave, ButtnLoad, ButtnQuit}) b->setFont(buttonFont);
    Linetool1 = new platform::LineControl(Pictool);
    Linetool1->setObjectName("Linetool1");
    Linetool1->SetPoints(TwipsToPixels(3840), TwipsToPixels(120), TwipsToPixels(3840), TwipsToPixels(930));

    PicTree = new platform::PictureBox(this);
    PicTree->setObjectName("PicTree");
    PicTree->setGeometry(TwipsToPixels(60), TwipsToPixels(1080), TwipsToPixels(2775), TwipsToPixels(7400));
    PicTree->SetBackColor(platform::kSysWindow);
    TreeView1 = new platform::TreeView(PicTree);
    TreeView1->setObjectName("TreeView1");
    TreeView1->setGeometry(TwipsToPixels(15), TwipsToPixels(345), TwipsToPixels(2745), TwipsToPixels(7035));
    TreeView1->SetImages({nodeImage(QColor(240, 200, 80)), nodeImage(QColor(120, 170, 230))});
    TreeView1->setFrameShape(QFrame::NoFrame);
    connect(TreeView1, &platform::TreeView::Click, this, &FrmMBmanager::TreeView1_Click);

    MSHFlexGrid1 = new Grid(this);
    MSHFlexGrid1->setObjectName("MSHFlexGrid1");
    MSHFlexGrid1->setGeometry(TwipsToPixels(2895), TwipsToPixels(1080), TwipsToPixels(8880), TwipsToPixels(2925));
    MSHFlexGrid1->SetSelectionMode(Grid::SelectionByRow);
    // A change of selection loads the template at once. Code that fills the grid with signals
    // blocked must therefore call showSelectedTemplate itself.
    connect(MSHFlexGrid1, &Grid::SelChange, this, &FrmMBmanager::showSelectedTemplate);
    connect(MSHFlexGrid1, &Grid::MouseUp, this, [this] { platform::CollapseListGridDrag(*MSHFlexGrid1); });

    Picdata = new platform::PictureBox(this);
    Picdata->setObjectName("Picdata");
    Picdata->setGeometry(TwipsToPixels(2890), TwipsToPixels(3990), TwipsToPixels(8880), TwipsToPixels(4480));
    AddFields<W, QLineEdit>(this, Picdata, {{&W::Text1, "Label3", "模板名称", 120, 255, "Text1", 1160, 195, 7500, 330}});
    AddFields<W, platform::ComboBox>(
        this, Picdata,
        {
            {&W::Combopart, "Label1", "部    位", 120, 630, "Combopart", 1160, 575, 2775, 330},
            {&W::Comboassort, "Label2", "二级分类", 4410, 615, "Comboassort", 5400, 555, 3255, 330},
        });
    AddFields<W, platform::TextBox>(this, Picdata,
                                    {
                                        {&W::Text2, "Label4", "超声描述", 120, 1005, "Text2", 1160, 955, 7500, 2175},
                                        {&W::Text3, "Label5", "诊断意见", 120, 3240, "Text3", 1160, 3180, 7500, 1155},
                                    });
    connect(Combopart, &platform::ComboBox::Click, this, &FrmMBmanager::Combopart_Click);
    connect(Comboassort, &platform::ComboBox::Click, this, &FrmMBmanager::Comboassort_Click);
    const QFont font = platform::SongTi(10.5);
    const QFont bold = platform::SongTi(10.5, true);
    // Only direct children are visited, so the labels turn bold and the fields get the plain font,
    // while parts inside a field, such as a combo box's line edit, are not set one by one. Labels
    // are resized because bold text is wider.
    for (QWidget* w : Picdata->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (auto* label = qobject_cast<QLabel*>(w)) {
            label->setFont(bold);
            label->adjustSize();
        } else {
            w->setFont(font);
        }
    }
    // The name's label is dark red and its field has a grey base, which sets the template's name
    // apart from the other fields.
    QPalette red = LabelOf(Text1)->palette();
    red.setColor(QPalette::WindowText, platform::WinColor(platform::Rgb(0xC0, 0, 0)));
    LabelOf(Text1)->setPalette(red);
    QPalette grey = Text1->palette();
    grey.setColor(QPalette::Base, platform::WinColor(platform::Rgb(0xE0, 0xE0, 0xE0)));
    Text1->setPalette(grey);
    for (platform::TextBox* box : {Text2, Text3}) {
        box->setTabChangesFocus(true);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    ApplyTabOrder();
    setViewLook();
}

FrmMBmanager::~FrmMBmanager() = default;

// --- load and the three openings ----------------------------------------------

void FrmMBmanager::Load() {
    // Meant to run once per window, before a Prepare method: buildCategoryTree and loadPartList
    // add to what is there without clearing it, so a second run would append each part id to
    // PartIds again.
    applySkin();
    buildCategoryTree();
    loadItemCaptions();
    resetTemplateGrid();
    AttachToSkinHelper();
    loadPartList();
}

void FrmMBmanager::PrepareForBrowsing() {
    // Nothing is shown yet, so the buttons that need a template are off. showSelectedTemplate
    // turns them on once a row is read.
    OpenStatus.clear();
    ButtnNew->setEnabled(mayEditTemplates());
    for (platform::Qvbotton* b : {ButtnUpdate, ButtnDel, ButtnSave, ButtnLoad}) b->setEnabled(false);
}

void FrmMBmanager::PrepareForPicking() {
    // This must come first, because PrepareForBrowsing clears OpenStatus. The mark set afterwards
    // is what makes showEvent reveal the load button.
    PrepareForBrowsing();
    OpenStatus = QStringLiteral("load");
}

void FrmMBmanager::PrepareForStoring(const QString& description, const QString& conclusion) {
    // Opens straight into an insert with both texts given. The name, the part and the category are
    // still open, and checkEntry refuses the save until they are filled in.
    Text2->SetText(description);
    Text3->SetText(conclusion);
    // False unlocks the fields but leaves their text in the view colour.
    setEditLook(false);
    for (platform::Qvbotton* b : {ButtnNew, ButtnUpdate, ButtnDel, ButtnLoad}) b->setEnabled(false);
    ButtnSave->setEnabled(true);
    Savebj = QStringLiteral("insert");
    OpenStatus.clear();
}

void FrmMBmanager::showEvent(QShowEvent* event) {
    // Decided at showing time, since the Prepare methods set OpenStatus only after the constructor
    // has hidden the button.
    ButtnLoad->setVisible(OpenStatus == QLatin1String("load"));
    core::DescribedWindow::showEvent(event);
}

// --- painting ---------------------------------------------------------------------

void FrmMBmanager::applySkin() {
    const core::SkinPalette& s = core::Skin();
    Pictool->SetBackColor(s.ToolbarBackColor);
    core::SetBackColor(this, s.FormBackColor);
    Picdata->SetBackColor(s.PanelBackColor);
    // The lines and frames are drawn after the back colours are set, and the Refresh calls at the
    // end bring the finished pictures to the screen.
    core::DrawToolbarLine(Pictool);
    core::DrawDataFrame(Picdata);
    paintTreeCaption();
    Linetool1->SetBorderColor(s.FrameColor);
    for (platform::Qvbotton* b : {ButtnNew, ButtnUpdate, ButtnSave, ButtnDel, ButtnLoad, ButtnQuit})
        core::ToolbarButtonStyle(b);
    Pictool->Refresh();
    Picdata->Refresh();
}

void FrmMBmanager::paintTreeCaption() {
    const core::SkinPalette& s = core::Skin();
    const int w = PicTree->width(), h = PicTree->height(), band = s.BandHeight;
    QPainter p(&PicTree->Surface());
    core::DrawPixelLine(p, 0, 0, w, 0, s.FrameColor);
    core::DrawPixelLine(p, 0, band, w, band, s.FrameColor);
    core::PaintGradientBand(p, w, s.AccentLightColor, s.AccentColor, 0, 1, band - 1);
    core::DrawPixelLine(p, 0, 0, 0, h, s.FrameColor);
    core::DrawPixelLine(p, w - 1, 0, w - 1, h, s.FrameColor);
    core::DrawPixelLine(p, 0, h - 1, w, h - 1, s.FrameColor);
    const QString caption = QStringLiteral("模板分类");
    p.setFont(PicTree->font());
    const QFontMetricsF metrics(PicTree->font());
    // Centres the caption in the band. drawText takes the baseline, not the top, hence the ascent:
    // with a band of 24, a text height of 14 and an ascent of 12, the top is at 5 and the baseline
    // at 17.
    const double x = (w - metrics.horizontalAdvance(caption)) / 2;
    const double y = (band - metrics.height()) / 2;
    p.setPen(Qt::black);
    p.drawText(QPointF(x, y + metrics.ascent()), caption);
    p.end();
    PicTree->Refresh();
}

// --- the tree, the captions, the list and the part list -------------------------

void FrmMBmanager::buildCategoryTree() {
    const auto parts = core::ReadBodyPartsInOrder();
    if (parts.failed()) {
        core::ShowQueryError(parts, this, platform::kErrorTitle);
        return;
    }
    // The prefix tells the two kinds of node apart, as a part and a category may have the same
    // number. Part 3 becomes "ro3", and category 12 under it becomes "xu12" with the parent "ro3".
    for (const core::BodyPart& part : parts.value)
        TreeView1->AddNode(QStringLiteral("ro") + QString::number(part.id), part.name, 1);
    const auto categories = core::ReadTreeCategories();
    if (categories.failed()) {
        core::ShowQueryError(categories, this, platform::kErrorTitle);
        return;
    }
    // Runs after the parts because each category names its parent node by key, and that node has
    // to exist by then.
    for (const core::AssortPart& category : categories.value)
        TreeView1->AddNode(QStringLiteral("xu") + QString::number(category.id), category.name, 2,
                           QStringLiteral("ro") + QString::number(category.partId));
}

void FrmMBmanager::loadItemCaptions() {
    const auto r = core::ReadReportItemNames();
    if (r.failed()) {
        core::ShowQueryError(r, this, platform::kErrorTitle);
        return;
    }
    // No rows is not an error: the captions given in the constructor stay.
    if (!r.ok()) return;
    // The count is checked before any name is used, so the fixed positions below lie within the
    // list and mean the same items.
    if (r.value.size() != core::kReportItemCount) {
        platform::ShowMessage(MsgIcon::Error, kErrorTitle, QStringLiteral("打印项目设置错误"), MsgButtons::Ok, this);
        return;
    }
    const struct {
        QWidget* box;
        int item;
    } captions[] = {{Combopart, 17}, {Text2, 19}, {Text3, 20}};
    // Item numbers count from 1 and the list from 0: item 17, the part, is read at index 16. The
    // label is resized to its new text.
    for (const auto& c : captions) {
        QLabel* label = LabelOf(c.box);
        label->setText(r.value.at(c.item - 1));
        label->adjustSize();
    }
}

void FrmMBmanager::resetTemplateGrid() {
    // Resetting the grid could otherwise report a selection change and load a template from a grid
    // that is half built.
    QSignalBlocker quiet(MSHFlexGrid1);
    platform::ResetListGrid(*MSHFlexGrid1,
                            {{"模板编号", 1500, Grid::AlignCenterCenter}, {"模板名称", 7050, Grid::AlignLeftCenter}},
                            core::Skin().BandHeight);
}

void FrmMBmanager::loadPartList() {
    const auto r = core::ReadBodyParts();
    if (r.failed()) {
        core::ShowQueryError(r, this, platform::kErrorTitle);
        return;
    }
    // Entry k of Combopart and PartIds[k] must stay the same part; choosePart and Combopart_Click
    // translate between them by position.
    for (const core::BodyPart& part : r.value) {
        Combopart->AddItem(part.name);
        PartIds.append(part.id);
    }
}

void FrmMBmanager::TreeView1_Click() {
    // The grid is emptied before the key is looked at, so a click without a selected node or a
    // failed query leaves no rows of the former node.
    resetTemplateGrid();
    const QString key = TreeView1->SelectedKey();
    if (key.isEmpty()) return;
    // Drops the two-letter prefix: "ro12" gives 12 and lists the templates of part 12, while
    // "xu12" lists those of category 12.
    const int id = key.mid(2).toInt();
    const core::ListRows r = key.startsWith(QLatin1String("ro")) ? core::ListTempletsOfPart(id)
                                                                   : core::ListTempletsOfCategory(id);
    if (r.failed()) {
        core::ShowQueryError(r, this, platform::kErrorTitle);
        return;
    }
    // Failures have returned above, so this is a node without templates: the fields are emptied
    // and New stays available to users with the right.
    if (!r.ok()) {
        showNoTemplate(true);
        return;
    }
    {
        // The rows are added and the first one selected in silence, so showSelectedTemplate runs
        // once for the finished list and not for each step.
        QSignalBlocker quiet(MSHFlexGrid1);
        for (const core::ListRow& row : r.value) platform::AppendListGridRow(*MSHFlexGrid1, row.cells);
        platform::SelectListGridRow(*MSHFlexGrid1, 1);
    }
    showSelectedTemplate();
}

// No template shown: empty fields in the view look, nothing to change or hand over.
void FrmMBmanager::showNoTemplate(bool keepNewButton) {
    // CurrentKey 0 is what Update and Delete test for. Savebj is not touched here, so callers that
    // end an edit clear it themselves. With keepNewButton false, New keeps the state it had.
    clearFields();
    CurrentKey = 0;
    setViewLook();
    if (keepNewButton && mayEditTemplates()) ButtnNew->setEnabled(true);
    for (platform::Qvbotton* b : {ButtnUpdate, ButtnDel, ButtnLoad, ButtnSave}) b->setEnabled(false);
}

void FrmMBmanager::showSelectedTemplate() {
    const QString cell = MSHFlexGrid1->TextMatrix(MSHFlexGrid1->RowSel(), 0);
    // The grid's empty row has no key, so the fields and CurrentKey stay as they are.
    if (cell.isEmpty()) return;
    CurrentKey = cell.toInt();
    const auto r = core::ReadTempletWithCategory(CurrentKey);
    if (!r.ok()) {
        if (r.failed()) core::ShowQueryError(r, this, platform::kErrorTitle);
        // Nothing of the template shown before may stay under this key.
        showNoTemplate(true);
        Savebj.clear();
        return;
    }
    const core::ShownTemplet& shown = r.value;
    // The part goes first: choosing it refills CategoryIds through Combopart_Click, and
    // chooseCategory looks the category up in that list. In the other order it would search the
    // former part's categories.
    choosePart(shown.partId, shown.partName);
    chooseCategory(shown.assortId, shown.categoryName);
    Text1->setText(shown.name);
    Text2->SetText(shown.symptom);
    Text3->SetText(shown.conclusion);
    setViewLook();
    // Showing a template ends any insert or update under way, and what was typed has been replaced
    // above.
    Savebj.clear();
    setShownButtons();
}

void FrmMBmanager::setShownButtons() {
    // Without the right the three buttons are left as they were, which is off after
    // PrepareForBrowsing. The load button is turned on in any case, but showEvent keeps it hidden
    // unless the window was opened for picking.
    if (mayEditTemplates())
        for (platform::Qvbotton* b : {ButtnNew, ButtnUpdate, ButtnDel}) b->setEnabled(true);
    ButtnLoad->setEnabled(true);
    ButtnSave->setEnabled(false);
}

// --- the part and category lists ----------------------------------------------------

void FrmMBmanager::choosePart(int partId, const QString& text) {
    const int index = PartIds.indexOf(partId);
    if (index >= 0) {
        Combopart->SetListIndex(index);  // its Click lists the part's categories
        return;
    }
    // The part's name is still shown, but without an entry or a Tag, so checkEntry refuses a save
    // until a listed part is picked.
    showUnchosen(Combopart, text);
    Combopart->Tag.clear();
}

void FrmMBmanager::chooseCategory(int assortId, const QString& text) {
    // CategoryIds holds the categories of one part only. With {4, 9}, id 9 gives index 1, while a
    // category of another part gives -1 and is shown as plain text.
    const int index = CategoryIds.indexOf(assortId);
    if (index >= 0) {
        Comboassort->SetListIndex(index);
        return;
    }
    showUnchosen(Comboassort, text);
    Comboassort->Tag.clear();
}

void FrmMBmanager::Combopart_Click() {
    const int index = Combopart->ListIndex();
    if (index < 0 || index >= PartIds.size()) {
        Combopart->Tag.clear();
        return;
    }
    // Tag carries the part's id for checkEntry; the same id selects the categories offered next.
    Combopart->Tag = QString::number(PartIds[index]);
    const auto r = core::ReadAssortPartsOfPart(PartIds[index]);
    if (r.failed()) {
        core::ShowQueryError(r, this, platform::kErrorTitle);
        return;
    }
    // The box and CategoryIds are emptied and refilled together, so that a position means the same
    // category in both. The category has to be chosen again after a change of part.
    Comboassort->Clear();
    CategoryIds.clear();
    for (const core::AssortPart& category : r.value) {
        Comboassort->AddItem(category.name);
        CategoryIds.append(category.id);
    }
}

void FrmMBmanager::Comboassort_Click() {
    const int index = Comboassort->ListIndex();
    // Tag is the id that a save stores; it becomes empty when the position has no category.
    Comboassort->Tag = index >= 0 && index < CategoryIds.size() ? QString::number(CategoryIds[index]) : QString();
}

// --- looks ----------------------------------------------------------------------------

void FrmMBmanager::setViewLook() {
    // The text and combo boxes are locked, not disabled, so long texts can still be scrolled and
    // read.
    Text1->setReadOnly(true);
    Text2->SetLocked(true);
    Text3->SetLocked(true);
    Combopart->SetLocked(true);
    Comboassort->SetLocked(true);
    for (QWidget* box : std::initializer_list<QWidget*>{Text1, Combopart, Comboassort, Text2, Text3})
        setTextColor(box, kViewTextColor);
}

void FrmMBmanager::setEditLook(bool blackText) {
    Text1->setReadOnly(false);
    Text2->SetLocked(false);
    Text3->SetLocked(false);
    Combopart->SetLocked(false);
    Comboassort->SetLocked(false);
    // PrepareForStoring passes false, which keeps the colour set by setViewLook.
    if (blackText)
        for (QWidget* box : std::initializer_list<QWidget*>{Text1, Combopart, Comboassort, Text2, Text3})
            setTextColor(box, kEditTextColor);
}

void FrmMBmanager::clearFields() {
    Text1->clear();
    // The Tags may still hold the ids chosen before, but the list index is now -1, and checkEntry
    // refuses that as well.
    showUnchosen(Combopart, QString());
    showUnchosen(Comboassort, QString());
    Text2->SetText(QString());
    Text3->SetText(QString());
}

// --- New, Update, Save, Delete, Load, Quit ----------------------------------------------

void FrmMBmanager::ButtnNew_Click() {
    // CurrentKey and the grid's selection stay as they were; an insert uses neither. Savebj is
    // what sends the next save to InsertTemplet.
    setEditLook(true);
    clearFields();
    Text2->setFocus();
    Savebj = QStringLiteral("insert");
    for (platform::Qvbotton* b : {ButtnNew, ButtnUpdate, ButtnDel, ButtnLoad}) b->setEnabled(false);
    ButtnSave->setEnabled(true);
}

void FrmMBmanager::ButtnUpdate_Click() {
    if (CurrentKey == 0) {
        platform::ShowMessage(MsgIcon::Error, kErrorTitle, QStringLiteral("没有符合条件的数据记录"), MsgButtons::Ok, this);
        return;
    }
    // The fields keep the shown template as the starting text, and the save goes to the row named
    // by CurrentKey. The other buttons go off so that they cannot interrupt the edit.
    setEditLook(true);
    Text2->setFocus();
    for (platform::Qvbotton* b : {ButtnNew, ButtnUpdate, ButtnDel, ButtnLoad}) b->setEnabled(false);
    ButtnSave->setEnabled(true);
    Savebj = QStringLiteral("update");
}

bool FrmMBmanager::refuse(const QString& text, QWidget* focus) {
    // Returns false in every case so that checkEntry can report and fail in one statement. A null
    // focus leaves the focus where it is.
    platform::ShowMessage(MsgIcon::Error, kErrorTitle, text, MsgButtons::Ok, this);
    if (focus) focus->setFocus();
    return false;
}

bool FrmMBmanager::checkEntry() {
    // The first failing check ends the method, so the user sees one message at a time. An empty
    // Savebj means that no insert or update is open.
    if (Savebj.isEmpty()) return refuse(QStringLiteral("数据已经保存"), nullptr);
    if (Text1->text().isEmpty()) return refuse(QStringLiteral("模板名称不能为空,请输入"), Text1);
    if (Text2->Text().isEmpty()) return refuse(QStringLiteral("超声描述不能为空,请输入"), Text2);
    if (Text3->Text().isEmpty()) return refuse(QStringLiteral("诊断意见不能为空,请输入"), Text3);
    // Tag alone is not enough: after New it may hold the part chosen before while the index is -1.
    // The index and the text show whether an entry is chosen now.
    if (Combopart->Tag.isEmpty() || Combopart->Text().isEmpty() || Combopart->ListIndex() < 0)
        return refuse(QStringLiteral("请在部位列表中选择所属检查部位"), Combopart);
    if (Comboassort->Tag.isEmpty() || Comboassort->Text().isEmpty() || Comboassort->ListIndex() < 0)
        return refuse(QStringLiteral("请在分类列表中选择所属二级分类"), Comboassort);
    return true;
}

void FrmMBmanager::ButtnSave_Click() {
    if (!checkEntry()) return;
    const bool inserting = Savebj == QLatin1String("insert");
    // Only the category is stored with the template; the part serves to narrow the list of
    // categories.
    const int assortId = Comboassort->Tag.toInt();
    const core::QueryResult r =
        inserting ? core::InsertTemplet(assortId, Text1->text(), Text2->Text(), Text3->Text())
                  : core::UpdateTemplet(CurrentKey, assortId, Text1->text(), Text2->Text(), Text3->Text());
    // Savebj and the edit look are left alone on failure, so the user can correct the entry and
    // save again.
    if (!r.ok()) {
        core::ShowQueryError(r, this, platform::kErrorTitle);
        return;
    }
    if (inserting) {
        // The key of the row just inserted, from the same connection.
        const qlonglong key = core::LastInsertKey();
        // The key is a 64-bit number but the window works with int, so the range is tested before
        // the cast. A key of 2147483648 is not read back and takes the fallback below.
        const core::Result<core::ListRow> row = key > 0 && key <= std::numeric_limits<int>::max()
                                                    ? core::ReadTempletListRow(int(key))
                                                    : core::Result<core::ListRow>{};
        if (key <= 0 || !row.ok() || row.value.cells.isEmpty()) {
            // The new row cannot be told: the node's list as stored.
            Savebj.clear();
            // The template is already stored, so Savebj was cleared first to keep another save
            // from inserting it twice. Without a selected node this call returns early, which is
            // why the fields are locked separately afterwards.
            TreeView1_Click();
            setViewLook();
            return;
        }
        // The row is added in silence because the fields already show the new template; CurrentKey
        // is set by hand instead of by showSelectedTemplate.
        QSignalBlocker quiet(MSHFlexGrid1);
        platform::AppendListGridRow(*MSHFlexGrid1, row.value.cells);
        CurrentKey = int(key);
    } else {
        // The name is the only edited value that the grid shows; column 0 keeps the key, which an
        // update does not change.
        MSHFlexGrid1->SetTextMatrix(MSHFlexGrid1->RowSel(), 1, Text1->text());
    }
    // The saved texts stay in the fields, now locked, and the buttons return to the state of a
    // shown template.
    setViewLook();
    setShownButtons();
    Savebj.clear();
}

void FrmMBmanager::ButtnDel_Click() {
    if (CurrentKey == 0) {
        platform::ShowMessage(MsgIcon::Error, kSystemErrorTitle, QStringLiteral("请选择你要删除的模板"), MsgButtons::Ok,
                              this);
        return;
    }
    const QString question = QStringLiteral("你将删除自动编号为 ") + QString::number(CurrentKey) +
                             QStringLiteral(" 的模板,删除后将不能恢复.请确认是否删除?");
    // Any answer other than OK leaves the template and the window unchanged.
    if (platform::ShowMessage(MsgIcon::None, platform::kNoticeTitle, question, MsgButtons::OkCancel, this) !=
        platform::MsgAnswer::Ok)
        return;
    const core::QueryResult r = core::DeleteTemplet(CurrentKey);
    if (!r.ok()) {
        core::ShowQueryError(r, this, platform::kSystemErrorTitle);
        return;
    }
    bool empty = false;
    {
        QSignalBlocker quiet(MSHFlexGrid1);
        // The row goes in silence, so nothing is loaded while the grid changes. The result then
        // decides between empty fields and the template of the row now selected.
        empty = platform::RemoveListGridRow(*MSHFlexGrid1, MSHFlexGrid1->RowSel());
    }
    if (empty) showNoTemplate(true);
    else showSelectedTemplate();
    // showNoTemplate does not clear this, and showSelectedTemplate returns early on an empty cell.
    Savebj.clear();
}

void FrmMBmanager::ButtnLoad_Click() {
    // Filled before accept() closes the window, because the opener reads Picked once the modal run
    // is over. The part is handed over as its shown name, not its id.
    Picked = PickedTemplate{Combopart->Text(), Text2->Text(), Text3->Text()};
    accept();
}

void FrmMBmanager::ButtnQuit_Click() {
    // Picked is not assigned on this way out; only the load button fills it.
    OpenStatus.clear();
    reject();
}

// --- openers ----------------------------------------------------------------------------

void OpenTemplateManager(QWidget* opener) {
    // The steps run in the order given: Load fills the window, the Prepare method sets the
    // buttons, and the window is then centred on its owner.
    core::RunModal<FrmMBmanager>(opener, &FrmMBmanager::Load, &FrmMBmanager::PrepareForBrowsing,
                                 &FrmMBmanager::CentreOnOwner);
}

std::optional<PickedTemplate> OpenTemplatePicker(QWidget* opener) {
    // RunModal returns the window after it has closed, and Picked is copied out of it. The
    // optional is empty when no template was loaded.
    return core::RunModal<FrmMBmanager>(opener, &FrmMBmanager::Load, &FrmMBmanager::PrepareForPicking,
                                        &FrmMBmanager::CentreOnOwner)
        ->Picked;
}

void OpenTemplateStore(QWidget* opener, const QString& description, const QString& conclusion) {
    // The lambda carries the two texts into the Prepare step. It holds them by reference, which is
    // enough because the run is modal and the arguments live until it returns.
    core::RunModal<FrmMBmanager>(
        opener, &FrmMBmanager::Load,
        [&](FrmMBmanager& window) { window.PrepareForStoring(description, conclusion); },
        &FrmMBmanager::CentreOnOwner);
}

}  // namespace templates
