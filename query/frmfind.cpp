/*
 * Searches the stored reports by the criteria entered, lists the hits in a grid, and prints that
 * list or opens the chosen report for viewing. The constructor builds the controls; Load then
 * colours them, fills the pick lists and empties the grid. A query collects the criteria, receives
 * its rows block by block, fills the grid with the first block and appends the later ones. The
 * grid's highlight mode is the shared sign that a result is held: ResetResultGrid switches it off,
 * and printing and viewing ask HasResults before they use a row.
 */
#include "query/frmfind.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include "core/data/queryerror.h"
#include "core/session.h"
#include "core/skin/skinpalette.h"
#include "core/tables/reportquery.h"
#include "editor/datarecord.h"
#include "platform/fonts.h"
#include "platform/combobox.h"
#include "platform/dtpicker.h"
#include "platform/flexgrid.h"
#include "platform/messagebox.h"
#include "platform/picturebox.h"
#include "query/frmfindgrid.h"
#include "query/gridprint.h"
#include "query/findresults.h"
#include "query/queryprogress.h"
#include "core/tables/bodypart.h"
#include "core/tables/section.h"
#include "core/tables/user.h"

namespace query {

namespace {

using platform::PixelsToTwips;
using platform::TwipsToPixels;

constexpr int kToolbarHeight = 1020;   // twips
constexpr int kPanelWidth = 3420;      // twips
// drawPanelFrame leaves this much out of the top line, on the left for the criteria panel and on
// the right for the column chooser, so the open end lies below the tab that belongs to the panel.
constexpr int kTabGap = 111;           // pixels of a panel's top edge left open under its tab

const core::WindowDesc kDesc{"Frmfind", "请输入查询条件", 11880, 8850, true};

using platform::SongTi;

QRect twipsRect(int left, int top, int width, int height) {
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

// The column chooser: box k (xm<k>) and its top in twips; "诊断意见" stands
// above "超声描述".
struct ChooserBox {
    int box;
    int top;
};
// The entries are in display order, not in box order: 20 comes before 19. Code that needs box k
// must therefore use its number and not its place in this table; the constructor sorts xm for that
// reason.
constexpr ChooserBox kChooser[kChooserBoxes] = {
    {1, 240},   {2, 555},   {3, 855},   {4, 1170},  {5, 1470},  {6, 1785},  {7, 2100},
    {8, 2400},  {9, 2715},  {10, 3015}, {11, 3330}, {12, 3645}, {13, 3945}, {14, 4260},
    {15, 4560}, {16, 4875}, {17, 5190}, {18, 5490}, {20, 5805}, {19, 6105}, {21, 6420},
};

}  // namespace

// Builds the controls and connects them, but sets no skin colours and reads no data; both are left
// to Load. The order of creation matters twice: for the tab order of the criteria, and for the
// chooser boxes, which get their ticks before MGrid exists.
Frmfind::Frmfind(QWidget* parent) : core::DescribedWindow(kDesc, parent) {
    Pictool = new platform::PictureBox(this);
    Pictool->setObjectName(QStringLiteral("Pictool"));
    Pictool->setGeometry(0, 0, width(), TwipsToPixels(kToolbarHeight));
    AddButtons(this, Pictool,
               {
                   {&Frmfind::buttonYes, "buttonYes", "查 询", 1440, 60, 870, 870, 'F', "查询(F)",
                    &Frmfind::buttonYes_Click},
                   {&Frmfind::CmdPrintSet, "CmdPrintSet", "打印设置", 3720, 60, 870, 870, 'S', "打印设置(S)",
                    &Frmfind::CmdPrintSet_Click},
                   {&Frmfind::CmdPrint, "CmdPrint", "打印列表", 4605, 60, 870, 870, 'P', "打印列表(P)",
                    &Frmfind::CmdPrint_Click},
                   {&Frmfind::buttnview, "buttnview", "查看报告", 5490, 60, 870, 870, 'V', "查看报告(V)",
                    &Frmfind::buttnview_Click},
                   {&Frmfind::ButtnQuit, "ButtnQuit", "退 出", 10800, 60, 870, 870, 'Q', "退出(Q)",
                    &Frmfind::ButtnQuit_Click},
               });
    for (platform::Qvbotton* b : {buttonYes, CmdPrintSet, CmdPrint, buttnview, ButtnQuit}) b->setFont(SongTi(9));
    Linetool1 = new QWidget(Pictool);
    Linetool1->setObjectName(QStringLiteral("Linetool1"));
    // The height is written as bottom minus top: the line runs from 120 to 930 twips, so it is 810
    // twips high, and one pixel wide.
    Linetool1->setGeometry(TwipsToPixels(3540), TwipsToPixels(120), 1, TwipsToPixels(930 - 120));
    // ApplySkin colours the line through the Window role of its palette, and a plain child widget
    // paints that role only with this attribute set.
    Linetool1->setAutoFillBackground(true);

    AddButtons(this, this,
               {
                   {&Frmfind::Buttntj, "Buttntj", "查询条件", 60, 1080, 1695, 360, 0, nullptr, &Frmfind::Buttntj_Click},
                   {&Frmfind::Buttnxm, "Buttnxm", "报告项目", 1800, 1080, 1695, 360, 0, nullptr, &Frmfind::Buttnxm_Click},
               });
    for (platform::Qvbotton* b : {Buttntj, Buttnxm}) b->setFont(SongTi(9));

    // Both panels take the same place below the tabs, and ShowPanel keeps exactly one of them
    // visible. Their different starting heights last only until resizeEvent gives both the same
    // one.
    Pictiaojian = new platform::PictureBox(this);
    Pictiaojian->setObjectName(QStringLiteral("Pictiaojian"));
    Pictiaojian->setGeometry(twipsRect(60, 1400, kPanelWidth, 7155));
    Picturexm = new platform::PictureBox(this);
    Picturexm->setObjectName(QStringLiteral("Picturexm"));
    Picturexm->setGeometry(twipsRect(60, 1400, kPanelWidth, 7215));

    // The criteria, top to bottom; the tab order follows the rows.
    QWidget* p = Pictiaojian;
    AddFields<Frmfind, platform::DTPicker>(this, p,
                                           {
                                               {&Frmfind::DT1, "Label1", "开始日期：", 240, 300, "DT1", 1320, 240, 1695, 330},
                                               {&Frmfind::DT2, "Label2", "结束日期：", 240, 660, "DT2", 1320, 615, 1695, 330},
                                           });
    // One AddFields call handles a single control class, so each change of class down the form
    // starts a new call. Merging the calls by class would change the order of creation, which Qt
    // uses as the default tab order.
    AddFields<Frmfind, QLineEdit>(this, p,
                                  {
                                      {&Frmfind::Text7, "Label3", "检查号：", 450, 1260, "Text7", 1320, 1200, 1650, 330},
                                      {&Frmfind::Text6, "Label4", "病人姓名：", 240, 1635, "Text6", 1320, 1576, 1650, 330},
                                  });
    AddFields<Frmfind, platform::ComboBox>(this, p,
                                           {{&Frmfind::Text11, "Label5", "性 别：", 540, 2025, "Text11", 1320, 1952, 1650, 330}});
    AddFields<Frmfind, QLineEdit>(this, p,
                                  {
                                      {&Frmfind::Text9, "Label6", "年龄上限：", 240, 2400, "Text9", 1320, 2328, 1650, 330},
                                      {&Frmfind::Text10, "Label7", "年龄下限：", 240, 2775, "Text10", 1320, 2704, 1650, 330},
                                      {&Frmfind::Text8, "Label8", "住院号：", 450, 3165, "Text8", 1320, 3080, 1650, 330},
                                      {&Frmfind::Text15, "Label9", "门诊号：", 450, 3540, "Text15", 1320, 3456, 1650, 330},
                                  });
    AddFields<Frmfind, platform::ComboBox>(this, p,
                                           {
                                               {&Frmfind::Text3, "Label10", "科 室：", 540, 3915, "Text3", 1320, 3832, 1650, 330},
                                               {&Frmfind::Text4, "Label11", "检查部位：", 240, 4305, "Text4", 1320, 4208, 1650, 330},
                                           });
    AddFields<Frmfind, QLineEdit>(this, p,
                                  {
                                      {&Frmfind::Text5, "Label12", "诊断意见：", 240, 4680, "Text5", 1320, 4584, 1650, 330},
                                      {&Frmfind::Text12, "Label13", "超声描述：", 240, 5055, "Text12", 1320, 4960, 1650, 375},
                                  });
    AddFields<Frmfind, platform::ComboBox>(this, p,
                                           {{&Frmfind::Text13, "Label14", "检查医师：", 240, 5445, "Text13", 1320, 5381, 1650, 330}});
    AddFields<Frmfind, QLineEdit>(this, p,
                                  {{&Frmfind::Text14, "Label15", "临床诊断：", 240, 5820, "Text14", 1320, 5760, 1650, 375}});
    // The font has to be set before the labels are sized below, because adjustSize measures the
    // caption in the font in force at that moment.
    for (QWidget* w : Pictiaojian->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) w->setFont(SongTi(10.5));
    for (QLabel* l : Pictiaojian->findChildren<QLabel*>()) {
        l->setAttribute(Qt::WA_TranslucentBackground);
        l->adjustSize();  // to the caption in its own font
    }

    for (const ChooserBox& c : kChooser) {
        // Box numbers start at 1 and result columns at 0, so box 20 shows the caption of column
        // 19.
        auto* box = new QCheckBox(ResultColumnCaption(c.box - 1), Picturexm);
        box->setObjectName(QStringLiteral("xm%1").arg(c.box));
        box->setGeometry(twipsRect(840, c.top, 2055, 255));
        box->setFont(SongTi(10.5));
        box->setAutoFillBackground(true);
        xm.append(box);
    }
    // Puts box k at xm[k - 1], which the rest of the class relies on. After the loop above box 20
    // stands at index 18 and box 19 at index 19. The number is compared as an integer, since as
    // text "xm10" would sort before "xm2".
    std::sort(xm.begin(), xm.end(), [](QCheckBox* a, QCheckBox* b) {
        return a->objectName().mid(2).toInt() < b->objectName().mid(2).toInt();
    });
    for (int k = 1; k <= kChooserBoxes; ++k) {
        // The tick is set before the signal is connected. In the other order toggled would call
        // applyChooserBox while MGrid is still null.
        xm[k - 1]->setChecked(ChooserTickedAtOpening(k));
        // The box's state, however it changed (a click, a key, an assistive tool).
        connect(xm[k - 1], &QCheckBox::toggled, this, [this, k] { applyChooserBox(k); });
    }

    MGrid = new platform::MSHFlexGrid(this);
    MGrid->setObjectName(QStringLiteral("MGrid"));
    MGrid->setGeometry(twipsRect(3540, 1080, 8295, 7695));
    connect(MGrid, &platform::MSHFlexGrid::MouseUp, this, [this] { gridMouseUp(); });

    // The toolbar line and the panel frames are drawn for one size of their surface, so each
    // resize has to draw them again.
    connect(Pictool, &platform::PictureBox::Resized, this, [this] { layoutToolbar(); });
    connect(Pictiaojian, &platform::PictureBox::Resized, this, [this] { drawPanelFrame(Pictiaojian, true); });
    connect(Picturexm, &platform::PictureBox::Resized, this, [this] { drawPanelFrame(Picturexm, false); });
}

Frmfind::~Frmfind() = default;

// Runs once the constructor has made all controls. ApplySkin leaves out the two tab buttons, which
// get their colours from ShowPanel.
void Frmfind::Load() {
    // 1.
    ApplySkin();
    ShowPanel(1);
    // 2. (shown maximised by the opener)
    setWindowState(windowState() | Qt::WindowMaximized);
    // 3.
    MGrid->SetRowHeight(0, PixelsToTwips(core::Skin().BandHeight));
    // 4.
    AttachToSkinHelper();
    // 5.
    DT1->SetValue(QDate::currentDate());
    DT2->SetValue(QDate::currentDate());
    // 6.
    Text11->AddItem(QStringLiteral("男"));
    Text11->AddItem(QStringLiteral("女"));
    // Nothing can be printed or viewed yet; buttonYes_Click enables both buttons after a query has
    // delivered.
    CmdPrint->SetEnabled(false);
    buttnview->SetEnabled(false);
    ResetResultGrid();
    // 7. and 8.
    fillLists();
}

// Fills the section, body part and physician lists in that order, then loads the page setup. The
// first real read error ends the whole method: if the body parts fail, Text3 keeps its names,
// Text4 and Text13 get none, and the page setup is not loaded here.
void Frmfind::fillLists() {
    struct ListSource {
        platform::ComboBox* box;
        core::Result<std::vector<QString>> (*read)(core::NullCells);
    };
    const ListSource sources[] = {
        {Text3, &core::ReadSectionNames}, {Text4, &core::ReadBodyPartNames}, {Text13, &core::ReadUserNames}};
    for (const ListSource& s : sources) {
        // A row without a name gives no entry.
        const auto names = s.read(core::NullCells::LeftOut);
        // Tested before ok() so that an empty table just leaves its list empty, without an error
        // message, and the next list is still read.
        if (names.noRows()) continue;
        if (!names.ok()) {
            core::ShowQueryError(names, this, platform::kErrorTitle);
            return;
        }
        for (const QString& name : names.value) s.box->AddItem(name);
    }
    LoadGridPrintSettings(pageSetup_, this);
}

// Applies the current skin to everything but the tab buttons. The toolbar line and the frames come
// after the back colours because they are drawn onto the surfaces and must be made anew in the
// skin's colours.
void Frmfind::ApplySkin() {
    const core::SkinPalette& s = core::Skin();
    core::SetBackColor(this, s.FormBackColor);
    Pictool->SetBackColor(s.ToolbarBackColor);
    QPalette line = Linetool1->palette();
    line.setColor(QPalette::Window, platform::WinColor(s.FrameColor));
    Linetool1->setPalette(line);
    Pictiaojian->SetBackColor(s.PanelBackColor);
    Picturexm->SetBackColor(s.PanelBackColor);
    for (QCheckBox* box : xm) core::SetBackColor(box, s.PanelBackColor);
    layoutToolbar();
    drawPanelFrame(Pictiaojian, true);
    drawPanelFrame(Picturexm, false);
    for (platform::Qvbotton* b : {buttnview, CmdPrintSet, CmdPrint, ButtnQuit, buttonYes}) core::ToolbarButtonStyle(b);
}

// Shows one panel and colours the tabs to match. The active tab takes its first colour from the
// panel's own back colour, the inactive one from the accent colour. TabButtonStyle is applied
// first so that SetTabColors has the last word on the colours.
void Frmfind::ShowPanel(int tab) {
    if (tab != 1 && tab != 2) return;
    const core::SkinPalette& s = core::Skin();
    const auto style = [&s](platform::Qvbotton* b, bool active) {
        core::TabButtonStyle(b);
        if (active)
            core::SetTabColors(b, core::AdjustColor(s.PanelBackColor, 10), core::AdjustColor(s.AccentColor, -20));
        else
            core::SetTabColors(b, core::AdjustColor(s.AccentColor, 60), core::AdjustColor(s.AccentColor, 5));
    };
    platform::Qvbotton* inactive = tab == 1 ? Buttnxm : Buttntj;
    platform::Qvbotton* active = tab == 1 ? Buttntj : Buttnxm;
    style(inactive, false);
    style(active, true);
    Pictiaojian->setVisible(tab == 1);
    Picturexm->setVisible(tab == 2);
}

// Keeps the quit button 16 pixels from the right edge: with a toolbar 1000 pixels wide and a
// button of 58, it moves to x = 926. The other buttons stay where the constructor put them.
void Frmfind::layoutToolbar() {
    core::DrawToolbarLine(Pictool);
    ButtnQuit->move(Pictool->width() - ButtnQuit->width() - 16, ButtnQuit->y());
}

// Clears the panel and draws its left, bottom, right and top edges. With gapLeft the top line
// starts at x = 111 and runs to the right edge; otherwise it starts at 0 and stops 111 pixels
// before that edge.
void Frmfind::drawPanelFrame(platform::PictureBox* panel, bool gapLeft) {
    panel->Cls();
    const int w = panel->width(), h = panel->height();
    const platform::WinColorValue frame = core::Skin().FrameColor;
    {
        // The inner block ends the painter before Refresh is called, so the drawing on the surface
        // is finished by then.
        QPainter painter(&panel->Surface());
        core::DrawPixelLine(painter, 0, 0, 0, h - 1, frame);
        core::DrawPixelLine(painter, 0, h - 1, w, h - 1, frame);
        core::DrawPixelLine(painter, w - 1, 0, w - 1, h, frame);
        if (gapLeft)
            core::DrawPixelLine(painter, kTabGap, 0, w, 0, frame);
        else
            core::DrawPixelLine(painter, 0, 0, w - kTabGap, 0, frame);
    }
    panel->Refresh();
}

// Fits the toolbar, grid and panels to the window. The outer size decides whether a direction is
// adjusted, the inner size gives the measure: an inner width of 11880 twips makes the grid 11880 -
// 3420 - 180 = 8280 wide. At or below the limits the last sizes stay, which keeps the subtractions
// from reaching zero or less.
void Frmfind::resizeEvent(QResizeEvent* event) {
    core::DescribedWindow::resizeEvent(event);
    const int outerW = PixelsToTwips(frameGeometry().width()), outerH = PixelsToTwips(frameGeometry().height());
    const int innerW = PixelsToTwips(width()), innerH = PixelsToTwips(height());
    Pictool->setGeometry(0, 0, width(), TwipsToPixels(kToolbarHeight));
    if (outerW > 8000) MGrid->resize(TwipsToPixels(innerW - kPanelWidth - 180), MGrid->height());
    if (outerH > 6000) {
        MGrid->resize(MGrid->width(), TwipsToPixels(innerH - kToolbarHeight - 120));
        const int panelHeight = TwipsToPixels(innerH - kToolbarHeight - 440);
        Pictiaojian->resize(Pictiaojian->width(), panelHeight);
        Picturexm->resize(Picturexm->width(), panelHeight);
    }
    // Comes last because the single column is made as wide as the grid now is. It also means that
    // a resize drops the rows shown, and a new query is needed to list them again.
    ResetResultGrid();
}

// Takes the fixed row away before the row count goes to zero, and sets it again only when two rows
// exist, so the heading row never outnumbers the rows. What remains is the heading and one blank
// row.
void Frmfind::ResetResultGrid() {
    MGrid->SetFixedRows(0);
    MGrid->SetRows(0);
    MGrid->SetCols(1);
    MGrid->SetRows(2);
    MGrid->SetFixedRows(1);
    MGrid->SetTextMatrix(0, 0, QStringLiteral("查询结果"));
    MGrid->SetColWidth(0, PixelsToTwips(MGrid->width() - 2 * MGrid->frameWidth()));
    MGrid->SetColAlignment(0, platform::MSHFlexGrid::AlignCenterCenter);
    MGrid->SetColAlignmentFixed(0, platform::MSHFlexGrid::AlignCenterCenter);
    MGrid->SetGridColor(0xFFFFFF);
    // This is what makes HasResults return false, so it must stay part of every reset.
    MGrid->SetHighLight(platform::MSHFlexGrid::HighLightNever);
    MGrid->setFocusPolicy(Qt::NoFocus);
    MGrid->SetRowSel(MGrid->Rows() - 1);
}

// Relies on the highlight mode alone, not on a row count, because the emptied grid also has two
// rows.
bool Frmfind::HasResults() const { return MGrid->HighLight() != platform::MSHFlexGrid::HighLightNever; }

// An empty box passes, as that age bound is optional. Other text must be accepted by
// ParseAgeBound, called here just for its verdict; if it is not, the message names the field and
// the text is selected for retyping.
bool Frmfind::checkAgeBox(QLineEdit* box, const QString& caption) {
    if (box->text().isEmpty() || core::ParseAgeBound(box->text(), nullptr)) return true;
    platform::ShowMessage(platform::MsgIcon::Error, platform::kErrorTitle,
                          caption + QStringLiteral("应该为数字，请重新输入"), platform::MsgButtons::Ok, this);
    box->setFocus();
    box->selectAll();
    return false;
}

// Checks the ages, collects the criteria and runs the query. The check stops at the first bad box,
// so one click gives at most one age message, and the grid is untouched in that case.
void Frmfind::buttonYes_Click() {
    if (!checkAgeBox(Text9, QStringLiteral("年龄上限")) || !checkAgeBox(Text10, QStringLiteral("年龄下限"))) return;
    core::ReportCriteria c;
    c.from = DT1->Value();
    c.to = DT2->Value();
    c.section = Text3->Text();
    c.part = Text4->Text();
    c.conclusion = Text5->text();
    c.name = Text6->text();
    c.examNumber = Text7->text();
    c.inpatient = Text8->text();
    c.ageMax = Text9->text();
    c.ageMin = Text10->text();
    c.sex = Text11->Text();
    c.symptom = Text12->text();
    c.physician = Text13->Text();
    c.diagnosis = Text14->text();
    c.outpatient = Text15->text();

    QString conditions;
    bool shown = false;  // the grid holds this query's rows
    QueryProgress progress(this);
    // Declared outside takeRows because it carries the last row's values and texts over from one
    // block to the next.
    ResultRowMaker rowTexts;
    const auto takeRows = [&](core::RecordSet& block) {
        std::vector<platform::GridRow> rows = rowTexts.Rows(block);
        if (!shown) {
            FillResultGrid(*MGrid, std::move(rows));
            // Follows the fill, which lays the grid out, so that the widths chosen with the boxes
            // are the ones that remain.
            showResultColumns();
            shown = true;
        } else {
            AppendResultRows(*MGrid, std::move(rows));
        }
        // The heading row is not counted: a grid of 501 rows reports 500 records. The answer goes
        // back to FindReportsInBlocks.
        return progress.Advance(MGrid->Rows() - 1);
    };
    const core::BlockQueryResult r = core::FindReportsInBlocks(c, takeRows, &conditions);
    // Stored before the result is checked, so Sql holds this query's conditions even when the
    // query failed.
    Sql = conditions;
    if (!r.result.ok()) {
        core::ShowQueryError(r.result, this, platform::kErrorTitle);
        // Rows read before a failure stay, as after a stop.
        if (!shown) return;
    }
    // Undoes the NoFocus of ResetResultGrid, so the keyboard can reach the rows again.
    MGrid->setFocusPolicy(Qt::StrongFocus);
    if (core::HasRight(core::UserRight::ViewAndPrint)) buttnview->SetEnabled(true);
    CmdPrint->SetEnabled(true);
    if (r.stopped)
        platform::ShowMessage(platform::MsgIcon::Information, platform::kNoticeTitle,
                              QStringLiteral("查询已停止，列表中是停止前读取的 %1 条记录").arg(MGrid->Rows() - 1),
                              platform::MsgButtons::Ok, this);
}

// Covers columns 0 to 20 only; the key column 21 has no box and keeps the width it got from the
// layout. Width 0 hides a column but leaves its cells readable.
void Frmfind::showResultColumns() {
    for (int k = 1; k <= kChooserBoxes; ++k)
        MGrid->SetColWidth(k - 1, xm[k - 1]->isChecked() ? ChooserWidth(k) : 0);
}

void Frmfind::applyChooserBox(int box) {
    // The emptied grid has one column, which carries the heading across the full width. Without
    // this test box 1 would resize it, and the other boxes would address columns that do not
    // exist.
    if (MGrid->Cols() == 1) return;
    MGrid->SetColWidth(box - 1, xm[box - 1]->isChecked() ? ChooserWidth(box) : 0);
}

// After a drag over several rows the selection ends on another row than the current one. The row
// where the drag ended becomes current, which is the row buttnview_Click reads, and the selection
// is extended to the last column.
void Frmfind::gridMouseUp() {
    if (MGrid->RowSel() == MGrid->Row()) return;
    MGrid->SetRow(MGrid->RowSel());
    MGrid->SetColSel(kKeyColumn);
}

void Frmfind::CmdPrint_Click() {
    if (!HasResults()) {
        platform::ShowMessage(platform::MsgIcon::Information, platform::kNoticeTitle,
                              QStringLiteral("当前没有查询数据"), platform::MsgButtons::Ok, this);
        return;
    }
    // The settings are read again for each print, so the copy loaded at opening is not relied on;
    // if reading fails, nothing is printed.
    if (LoadGridPrintSettings(pageSetup_, this)) PrintGrid(*MGrid, pageSetup_, this);
}

void Frmfind::CmdPrintSet_Click() { OpenGridPageSetup(this); }

void Frmfind::buttnview_Click() {
    // HasResults must be asked first, since the emptied grid has no column 21 to read. A current
    // row without a key ends in the same message as a missing result.
    const QString key = HasResults() ? MGrid->TextMatrix(MGrid->Row(), kKeyColumn) : QString();
    if (key.isEmpty()) {
        platform::ShowMessage(platform::MsgIcon::Information, platform::kNoticeTitle,
                              QStringLiteral("当前没有查询数据"), platform::MsgButtons::Ok, this);
        return;
    }
    editor::OpenReportInEditor(key, editor::EditorLoadMode::View, false, this);
}

void Frmfind::ButtnQuit_Click() { close(); }

// Prefers the opener's screen, so the window opens on the monitor in use, and falls back to the
// primary one. With no screen at all only showMaximized is called.
void FillScreenWhenMaximised(QWidget& window, QWidget* opener) {
    // Without a window manager to honour the maximised state, the window
    // still fills the screen.
    QScreen* screen = opener && opener->screen() ? opener->screen() : QGuiApplication::primaryScreen();
    if (screen) window.setGeometry(screen->availableGeometry());
    window.showMaximized();
}

void OpenReportQuery(QWidget* opener) { core::RunModal<Frmfind>(opener, &Frmfind::Load, FillScreenWhenMaximised); }

}  // namespace query
