/*
 * Builds the statistics window and turns one workload query at a time into a printable
 * three-column table. The constructor creates the controls, Load gives them their skin and
 * starting values, and the report buttons only change reportType_. CmdTJ_Click reads the lines for
 * that type and the two picker dates and passes them to FillTable, which rebuilds MGrid from
 * nothing. CmdPrint_Click then prints whatever MGrid holds, with setup_ read afresh. Resizing
 * starts in resizeEvent, and the picture boxes answer through their Resized signals by redrawing
 * or moving what depends on their size.
 */
#include "query/frmtj.h"

#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <cmath>

#include "core/data/queryerror.h"
#include "core/skin/skinpalette.h"
#include "core/tables/workload.h"
#include "platform/fonts.h"
#include "platform/dtpicker.h"
#include "platform/flexgrid.h"
#include "platform/gbk.h"
#include "platform/messagebox.h"
#include "platform/picturebox.h"
#include "platform/qvbotton.h"
#include "platform/twips.h"
#include "query/frmfind.h"
#include "query/frmfindgrid.h"

namespace query {
namespace {

using platform::PixelsToTwips;
using platform::TwipsToPixels;

const core::WindowDesc kWindow = {"FrmTJ", "统计报表", 11880, 8490};

struct StatisticDesc {
    const char* title;
    const char* headers[3];
};
// Title (button caption and row 0) and the headers of row 2, by ReportType.
const StatisticDesc kStatistics[core::kWorkloadStatisticCount] = {
    {"工作量明细统计", {"检查号", "姓名", "金额"}},
    {"工作量日分类统计", {"日期", "人次", "金额"}},
    {"工作量月分类统计", {"月份", "人次", "金额"}},
    {"申请医师分类统计", {"申请医师", "人次", "金额"}},
    {"检查医师分类统计", {"检查医师", "人次", "金额"}},
    {"开单科室分类统计", {"开单科室", "人次", "金额"}},
};

constexpr int kColumnWidth = 2000;      // twips, each of the three columns
constexpr int kTitleRowHeight = 450;    // twips
constexpr int kQuitGap = 16;            // pixels from the tool bar's right end
constexpr int kMinWidthTwips = 8000;    // outer width above which the right column follows
constexpr int kMinHeightTwips = 6000;   // outer height above which the panels follow
// Also the gap kept at the right of the title strip and the grid, not only below the panels.
constexpr int kBottomGapTwips = 60;

// A title band across the top of a picture surface: frame-colour top and
// band-bottom lines, the gradient rows 1 to h - 1, the frame edges asked
// for, then the caption in black centred on the band.
void PaintPanelBand(platform::PictureBox* box, const QString& caption, bool bottomEdge) {
    const core::SkinPalette& s = core::Skin();
    QImage& surface = box->Surface();
    QPainter p(&surface);
    const int W = box->width(), H = box->height(), h = s.BandHeight;
    core::DrawPixelLine(p, 0, 0, W, 0, s.FrameColor);
    core::DrawPixelLine(p, 0, h, W, h, s.FrameColor);
    core::PaintGradientBand(p, W, s.AccentLightColor, s.AccentColor, 0, 1, h - 1);
    core::DrawPixelLine(p, 0, 0, 0, H, s.FrameColor);
    core::DrawPixelLine(p, W - 1, 0, W - 1, H, s.FrameColor);
    if (bottomEdge) core::DrawPixelLine(p, 0, H - 1, W, H - 1, s.FrameColor);
    p.setFont(box->font());
    p.setPen(Qt::black);
    const QFontMetricsF fm(box->font());
    // drawText takes the baseline, so the ascent is added to the top of the centred text. With a
    // band of 20, a font height of 14 and an ascent of 11, the top is 3 and the baseline 14.
    const double x = (W - fm.horizontalAdvance(caption)) / 2, y = (h - fm.height()) / 2;
    p.drawText(QPointF(x, y + fm.ascent()), caption);
    // The painter is closed before Refresh, so none is still open on the image when the control is
    // told to show it.
    p.end();
    box->Refresh();
}

}  // namespace

QString FrmTJ::StatisticTitle(int statistic) {
    if (statistic < 0 || statistic >= core::kWorkloadStatisticCount) return {};
    return QString::fromUtf8(kStatistics[statistic].title);
}

QString FrmTJ::StatisticCaption(int statistic) {
    const QString title = StatisticTitle(statistic);
    // Blanks are counted in GBK bytes, two for a Chinese character: the 7 characters of 工作量明细统计
    // make 14 bytes and get 12 blanks. A title over 26 bytes gets none, and a number out of range
    // gives 26 blanks, since its title is empty.
    return title + QString(qMax(0, 26 - int(platform::ToGbk(title).size())), QChar(' '));
}

FrmTJ::FrmTJ(QWidget* parent) : core::DescribedWindow(kWindow, parent) {
    // A sizeable window that opens maximised.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    // Qt holds back the resize event of a hidden window until it is shown. resizeEvent uses the
    // controls without null checks, so the window must not be shown before the constructor has
    // built them.
    resize(TwipsToPixels(kWindow.width), TwipsToPixels(kWindow.height));
    CentreOnScreen();  // its place when it is not maximised

    // Takes places and sizes in twips relative to the parent, which also owns the new box.
    const auto box = [](QWidget* parent, const char* name, int left, int top, int width, int height) {
        auto* b = new platform::PictureBox(parent);
        b->setObjectName(QString::fromUtf8(name));
        b->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
        return b;
    };
    Pictool = box(this, "Pictool", 0, 0, kWindow.width, 1008);
    // Fills the button members through the member pointers, so it must run before the tab order
    // and SetEnabled below use them. The left position of ButtnQuit holds only until
    // Pictool_Resize moves the button to the right end.
    AddButtons<FrmTJ>(this, Pictool,
                      {
                          {&FrmTJ::CmdTJ, "CmdTJ", "统 计", 1440, 60, 870, 870, 'T', "统计(T)", &FrmTJ::CmdTJ_Click},
                          {&FrmTJ::CmdPrintSet, "CmdPrintSet", "打印设置", 3720, 60, 870, 870, 'S', "打印设置(S)",
                           &FrmTJ::CmdPrintSet_Click},
                          {&FrmTJ::CmdPrint, "CmdPrint", "打印报表", 4605, 60, 870, 870, 'P', "打印报表(P)",
                           &FrmTJ::CmdPrint_Click},
                          {&FrmTJ::ButtnQuit, "ButtnQuit", "退 出", 10800, 60, 870, 870, 'Q', "退出(Q)",
                           &FrmTJ::reject},
                      });
    Linetool1 = new platform::LineControl(Pictool);
    Linetool1->setObjectName("Linetool1");
    // The extra pixel is added after the conversion, so the two ends differ by exactly one pixel
    // at any screen scale.
    Linetool1->SetPoints(TwipsToPixels(3585), TwipsToPixels(120), TwipsToPixels(3585) + 1, TwipsToPixels(930));

    Picrptsel = box(this, "Picrptsel", 60, 1067, 3420, 2940);
    // The buttons stand below the title band, 360 twips apart: k = 5 starts at 2160 and ends at
    // 2520, inside the 2940 of the panel. BtnList has 6 places, so the statistic count must not
    // grow past that without it.
    for (int k = 0; k < core::kWorkloadStatisticCount; ++k) {
        auto* b = new platform::Qvbotton(Picrptsel);
        b->setObjectName(QStringLiteral("BtnList%1").arg(k));
        b->SetCaption(StatisticCaption(k));
        const QFont f = platform::SongTi(10.5);
        b->setFont(f);
        b->setGeometry(TwipsToPixels(45), TwipsToPixels(360 + 360 * k), TwipsToPixels(3330), TwipsToPixels(360));
        // The designed look: white faces and no border in any state.
        for (auto state : {platform::Qvbotton::BorderOut, platform::Qvbotton::BorderMove,
                           platform::Qvbotton::BorderDown})
            b->SetBorderStyle(state, 0);
        core::SetTabColors(b, 0xFFFFFF, 0xFFFFFF);
        // k is captured by value, so each button keeps its own index after the loop has moved on.
        connect(b, &QAbstractButton::clicked, this, [this, k] { BtnList_Click(k); });
        BtnList[k] = b;
    }

    Pictj = box(this, "Pictj", 60, 4080, 3420, 4260);
    const QFont labelFont = platform::SongTi(10.5);
    const auto dateField = [&](const char* labelName, const char* caption, int labelTop, const char* name,
                               int top) {
        auto* picker = new platform::DTPicker(Pictj);
        picker->setObjectName(QString::fromUtf8(name));
        picker->setGeometry(TwipsToPixels(1200), TwipsToPixels(top), TwipsToPixels(1935), TwipsToPixels(375));
        auto* label = new QLabel(QString::fromUtf8(caption), Pictj);
        label->setObjectName(QString::fromUtf8(labelName));
        label->setFont(labelFont);
        label->setGeometry(TwipsToPixels(240), TwipsToPixels(labelTop), TwipsToPixels(1215), TwipsToPixels(255));
        label->setBuddy(picker);
        return picker;
    };
    DTPicker1 = dateField("Label6", "开始日期：", 555, "DTPicker1", 480);
    DTPicker2 = dateField("Label7", "结束日期：", 1035, "DTPicker2", 960);
    Pictjline = new platform::LineControl(Pictj);
    Pictjline->setObjectName("Pictjline");

    Pictitle = box(this, "Pictitle", 3520, 1067, 8175, 326);
    // Starts at 1383 while Pictitle ends at 1067 + 326 = 1393, so the two overlap slightly instead
    // of leaving a gap.
    Picgrid = box(this, "Picgrid", 3520, 1383, 8175, 6855);
    MGrid = new platform::MSHFlexGrid(Picgrid);
    MGrid->setObjectName("MGrid");
    // One pixel of Picgrid stays visible on each side. ApplySkin gives Picgrid the frame colour,
    // so that strip is the border of the table, and resizeEvent keeps it by the same subtraction
    // of 2.
    MGrid->setGeometry(1, 1, Picgrid->width() - 2, Picgrid->height() - 2);
    MGrid->SetFixedRows(0);
    // A table to read, not to pick from: no cell is shown selected.
    MGrid->SetHighLight(platform::MSHFlexGrid::HighLightNever);
    // No rows and no columns is the state that CmdPrint_Click reports as having no data.
    MGrid->SetRows(0);
    MGrid->SetCols(0);
    const QFont gridFont = platform::SongTi(11.25);
    MGrid->SetFont(gridFont);

    for (platform::PictureBox* b : {Picrptsel, Pictj, Pictitle}) b->SetBackColor(platform::kSysWindow);
    // Connected last, when ButtnQuit and Pictjline, which the handlers use, exist. Picrptsel needs
    // no handler because resizeEvent leaves its size alone.
    connect(Pictool, &platform::PictureBox::Resized, this, [this] { Pictool_Resize(); });
    connect(Pictitle, &platform::PictureBox::Resized, this, [this] { DrawGridTitleBar(); });
    connect(Pictj, &platform::PictureBox::Resized, this, [this] { Pictj_Resize(); });

    setTabOrder(CmdTJ, CmdPrintSet);
    setTabOrder(CmdPrintSet, CmdPrint);
    setTabOrder(CmdPrint, ButtnQuit);
    // Stays off until CmdTJ_Click has read a result without an error.
    CmdPrint->SetEnabled(false);
}

void FrmTJ::Load() {
    ApplySkin();
    setWindowState(windowState() | Qt::WindowMaximized);
    DTPicker1->SetValue(QDate::currentDate());
    DTPicker2->SetValue(QDate::currentDate());
    // Comes after ApplySkin, which styles all the report buttons, so that the mark of the chosen
    // one is applied last.
    SelectReportType(0);
    // The result is not needed here: a failure has shown its message, and CmdPrint_Click loads
    // again before it prints.
    LoadGridPrintSettings(setup_, this);
}

// --- painting -----------------------------------------------------------------

void FrmTJ::ApplySkin() {
    const core::SkinPalette& s = core::Skin();
    core::SetBackColor(this, s.FormBackColor);
    Pictool->SetBackColor(s.ToolbarBackColor);
    Picgrid->SetBackColor(s.FrameColor);
    core::DrawToolbarLine(Pictool);
    DrawReportListPanel();
    DrawConditionPanel();
    Pictjline->SetBorderColor(s.FrameColor);
    Linetool1->SetBorderColor(s.FrameColor);
    for (platform::Qvbotton* b : {CmdPrintSet, CmdPrint, ButtnQuit, CmdTJ}) core::ToolbarButtonStyle(b);
    for (platform::Qvbotton* b : BtnList) core::TabButtonStyle(b);
    for (platform::Qvbotton* b : BtnList) core::TabButtonStyle(b, true);
}

void FrmTJ::DrawReportListPanel() { PaintPanelBand(Picrptsel, QStringLiteral("选择报表"), true); }

// The bottom edge is left to the Pictjline control, which Pictj_Resize moves to the last pixel row
// whenever the height changes.
void FrmTJ::DrawConditionPanel() { PaintPanelBand(Pictj, QStringLiteral("统计条件"), false); }

// Runs from the Resized signal of Pictitle, not from ApplySkin, and repaints the whole strip, so
// nothing of an earlier width remains.
void FrmTJ::DrawGridTitleBar() {
    const core::SkinPalette& s = core::Skin();
    QImage& surface = Pictitle->Surface();
    QPainter p(&surface);
    const int W = Pictitle->width(), H = Pictitle->height();
    // Shaded over the whole height: row 0 the light end, row H - 1 the dark end.
    core::PaintGradientBand(p, W, s.AccentLightColor, s.AccentColor, 0, 0, H - 1);
    // The frame follows the gradient, which here covers the edge rows too and would otherwise
    // paint over it.
    core::DrawPixelLine(p, 0, 0, W, 0, s.FrameColor);
    core::DrawPixelLine(p, 0, 0, 0, H, s.FrameColor);
    core::DrawPixelLine(p, W - 1, 0, W - 1, H, s.FrameColor);
    core::DrawPixelLine(p, 0, H - 1, W, H - 1, s.FrameColor);
    const QString caption = QStringLiteral("报表浏览");
    const QFontMetricsF fm(Pictitle->font());
    p.setFont(Pictitle->font());
    p.setPen(Qt::black);
    // Centred on the skin's band height, not on H, so the caption has the same vertical offset as
    // those of the side panels.
    const double x = (W - fm.horizontalAdvance(caption)) / 2, y = (s.BandHeight - fm.height()) / 2;
    p.drawText(QPointF(x, y + fm.ascent()), caption);
    p.end();
    Pictitle->Refresh();
}

void FrmTJ::Pictool_Resize() {
    core::DrawToolbarLine(Pictool);
    // Measured in pixels: on a bar 1000 wide, a button 58 wide goes to x = 1000 - 58 - 16 = 926.
    ButtnQuit->move(Pictool->width() - ButtnQuit->width() - kQuitGap, ButtnQuit->y());
}

// Only the height of Pictj changes in resizeEvent, so the band and caption from DrawConditionPanel
// are not drawn again, just the side lines over the new height.
void FrmTJ::Pictj_Resize() {
    const core::SkinPalette& s = core::Skin();
    const int W = Pictj->width(), H = Pictj->height();
    {
        // The inner block ends the painter before Refresh is called.
        QPainter p(&Pictj->Surface());
        core::DrawPixelLine(p, 0, 0, 0, H, s.FrameColor);
        core::DrawPixelLine(p, W - 1, 0, W - 1, H, s.FrameColor);
    }
    Pictj->Refresh();
    Pictjline->SetPoints(0, H - 1, W, H - 1);
}

void FrmTJ::resizeEvent(QResizeEvent* event) {
    core::DescribedWindow::resizeEvent(event);
    // The tool bar is docked at the top.
    Pictool->setGeometry(0, 0, width(), Pictool->height());
    const int clientW = PixelsToTwips(width()), clientH = PixelsToTwips(height());
    // The test uses the outer size, the new sizes the client size. Below the limit the controls
    // keep their last width, so the subtraction cannot reach zero or less. A client width of 15000
    // twips gives about 15000 - 3520 - 60 = 11420.
    if (PixelsToTwips(frameGeometry().width()) > kMinWidthTwips) {
        const int w = clientW - PixelsToTwips(Pictitle->x()) - kBottomGapTwips;
        Pictitle->resize(TwipsToPixels(w), Pictitle->height());
        Picgrid->resize(TwipsToPixels(w), Picgrid->height());
        // Must follow the resize of Picgrid, whose new width it reads.
        MGrid->resize(Picgrid->width() - 2, MGrid->height());
    }
    if (PixelsToTwips(frameGeometry().height()) > kMinHeightTwips) {
        // Pictj and Picgrid both end the same gap above the window's bottom, so their lower edges
        // stay level.
        Pictj->resize(Pictj->width(), TwipsToPixels(clientH - PixelsToTwips(Pictj->y()) - kBottomGapTwips));
        Picgrid->resize(Picgrid->width(), TwipsToPixels(clientH - PixelsToTwips(Picgrid->y()) - kBottomGapTwips));
        MGrid->resize(MGrid->width(), Picgrid->height() - 2);
    }
}

// --- statistic choice ------------------------------------------------------------

void FrmTJ::SelectReportType(std::int16_t t) {
    if (t < 0 || t >= core::kWorkloadStatisticCount) return;
    using B = platform::Qvbotton;
    // Gives the three button states one look, so hovering or pressing does not hide which report
    // is chosen.
    const auto mark = [](B* b, int border, platform::WinColorValue fill) {
        for (auto state : {B::BorderOut, B::BorderMove, B::BorderDown}) b->SetBorderStyle(state, border);
        core::SetTabColors(b, fill, fill);
    };
    // The old mark is cleared before the new one is set. When t is already the chosen type, as
    // with 0 in Load, the reverse order would leave no button marked.
    mark(BtnList[reportType_], 0, 0xFFFFFF);
    reportType_ = t;
    mark(BtnList[reportType_], 1, core::Skin().SelectedFillColor);
}

void FrmTJ::BtnList_Click(int index) {
    // Choosing a report does not query: the table keeps the previous result until CmdTJ_Click
    // runs.
    if (index != reportType_) SelectReportType(static_cast<std::int16_t>(index));
}

// --- running, printing ------------------------------------------------------------

void FrmTJ::CmdTJ_Click() {
    // Taken once, so the query and the table's headers are for the same statistic.
    const int statistic = reportType_;
    const auto result = core::ReadWorkload(statistic, DTPicker1->Value(), DTPicker2->Value());
    // On an error the earlier table and the state of the print button stay as they were.
    if (result.errorNumber != 0) {
        core::ShowQueryError(result, this, platform::kErrorTitle);
        return;
    }
    CmdPrint->SetEnabled(true);
    FillTable(statistic, result.value);
}

// Rows are title, dates, headers, n lines and totals: 5 lines make 9 rows, with data in rows 3 to
// 7 and totals in row 8. No lines still give 4 rows. statistic indexes kStatistics unchecked, so
// it must be 0 to 5, which SelectReportType ensures for reportType_. The date row is read from the
// pickers, so the call belongs directly after the query.
void FrmTJ::FillTable(int statistic, const QVector<core::WorkloadLine>& lines) {
    const int n = static_cast<int>(lines.size());
    platform::MSHFlexGrid& g = *MGrid;
    // Nothing of the previous table stays: texts, cell formats, merges, heights.
    g.SetRows(0);
    g.ClearCellFormatting();
    g.SetCols(3);
    g.SetRows(n + 4);
    for (int c = 0; c < 3; ++c) g.SetColWidth(c, kColumnWidth);
    // Merging joins neighbouring cells with equal text, so the text goes into all three. DrawCell
    // in printing likewise shows it once across the run. Line rows are not marked, so equal values
    // there stay apart.
    const auto wholeRow = [&g](int row, const QString& text) {
        for (int c = 0; c < 3; ++c) g.SetTextMatrix(row, c, text);
        g.SetMergeRow(row, true);
    };

    const QString dateFormat = QStringLiteral("yyyy年MM月dd日");
    wholeRow(1, QStringLiteral("统计日期: ") + DTPicker1->Value().toString(dateFormat) + QStringLiteral(" - ") +
                    DTPicker2->Value().toString(dateFormat));
    // Cell formatting acts on the current cell, which has to be set first. Column 0 is enough for
    // print, where rows 0 to 2 take their font and alignment from it.
    g.SetRow(1);
    g.SetCol(0);
    g.SetCellFontSize(9);
    // In print, the rows below also take their alignment from column 0 of this row, so aligning
    // that cell changes them too.
    for (int c = 0; c < 3; ++c) g.SetTextMatrix(2, c, QString::fromUtf8(kStatistics[statistic].headers[c]));
    wholeRow(0, StatisticTitle(statistic));
    g.SetRowHeight(0, kTitleRowHeight);
    g.SetRow(0);
    g.SetCol(0);
    g.SetCellAlignment(platform::MSHFlexGrid::AlignCenterCenter);
    g.SetCellFontSize(18);

    // The totals are summed exactly in fee units and rounded once, so every
    // statistic over one range shows the same total; a line without a fee
    // shows no amount and adds nothing.
    qlonglong amountTotal = 0;
    qlonglong countTotal = 0;
    for (int k = 0; k < n; ++k) {
        const core::WorkloadLine& line = lines[k];
        g.SetTextMatrix(k + 3, 0, line.key);
        g.SetTextMatrix(k + 3, 1, statistic == core::kWorkloadDetail ? line.second : QString::number(line.count));
        g.SetTextMatrix(k + 3, 2, line.amount ? core::FeeText(*line.amount) : QString());
        if (line.amount) amountTotal += *line.amount;
        if (statistic != core::kWorkloadDetail) countTotal += line.count;
    }
    // Each detail line counts as one, so 3 lines give 3. The other statistics add up the counts of
    // their lines, so 4 and 6 give 10.
    if (statistic == core::kWorkloadDetail) countTotal = n;
    wholeRow(n + 3, QStringLiteral("金额合计：") + core::FeeText(amountTotal) + QStringLiteral("   人次合计：") +
                        QString::number(countTotal));
}

void FrmTJ::CmdPrint_Click() {
    if (MGrid->Rows() == 0 || MGrid->Cols() == 0) {
        platform::ShowMessage(platform::MsgIcon::Information, platform::kNoticeTitle,
                              QStringLiteral("当前没有报表数据"), platform::MsgButtons::Ok, this);
        return;
    }
    // A page setup that did not load has shown its message; nothing is printed with it.
    if (!LoadGridPrintSettings(setup_, this)) return;
    // The load just before has also selected the saved printer, and PrintGrid prints on the
    // current one. PrintGrid shows its own failures, so its result is not used.
    PrintGrid(*MGrid, setup_, this);
}

// setup_ is not handed over, so it changes only at the next load, which CmdPrint_Click makes
// before each print.
void FrmTJ::CmdPrintSet_Click() { OpenGridPageSetup(this); }

// The constructor does not call Load, so it is passed along here. A window made in another way
// needs that call too, or it has no skin, no marked report and no page setup.
void OpenStatistics(QWidget* opener) { core::RunModal<FrmTJ>(opener, &FrmTJ::Load, FillScreenWhenMaximised); }

}  // namespace query
