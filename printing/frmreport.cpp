/*
 * Shows one stored report as a sheet on screen, lets the user page, zoom and scroll through it,
 * and prints it. OpenReportPreview creates the window and calls Load, which fills the sheet object
 * with texts, picture files, item names and the layout, in that order, before the first render.
 * The sheet object holds the state shared by the handlers: its counters drive the page buttons and
 * labels, its layout carries the zoom. Anything that can change the size of the sheet renders
 * first and then calls LayoutScrollBars, because the scroll ranges are measured from the rendered
 * frame. Scrolling only moves that frame inside the preview area and draws nothing anew.
 */
#include "printing/frmreport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "core/data/recordset.h"
#include "core/data/queryerror.h"
#include "core/skin/skinpalette.h"
#include "core/tables/bgxm.h"
#include "core/tables/reports.h"
#include "platform/combobox.h"
#include "platform/messagebox.h"
#include "platform/picturebox.h"
#include "platform/programfolder.h"
#include "platform/qvbotton.h"
#include "platform/scrollbar.h"
#include "platform/twips.h"
#include "printing/frmprintset.h"
#include "printing/picturesurface.h"
#include "printing/printer.h"

namespace printing {

using platform::TwipsToPixels;

namespace {

using platform::kErrorTitle;
const core::WindowDesc kWindow{"Frmreport", "打印预览", 15360, 11520};
constexpr int kToolbarHeight = 1020;    // twips
// 255 twips at 1440 to the inch are 4.498 mm, or 17 pixels at 96 an inch. LayoutScrollBars places
// the bars with the millimetre figure and sizes them with this one, so the two constants have to
// change together.
constexpr int kBarThickness = 255;      // twips, the scroll bars and the corner square
constexpr double kBarMillimetres = 4.498;  // the same in millimetres
constexpr int kMinimumLayoutHeight = 4000;  // twips: lower windows leave the preview area as it is
constexpr int kFileAccessError = 75;
// Each entry ends in exactly one character after the number, because ZoomPercent cuts off the last
// character before it parses the text.
const char* const kZoomList[] = {"150%", "120%", "100%", "80%", "65%", "55%"};

// Millimetres of the preview's surfaces (96 pixels an inch) and back.
double ToMillimetres(int pixels) { return pixels * 25.4 / PictureSurface::kScreenDpi; }
// Rounds to the nearest pixel: 10 mm is 37.8 pixels and becomes 38, and -30 mm is -113.4 and
// becomes -113.
int ToPixels(double mm) { return int(std::lround(mm * PictureSurface::kScreenDpi / 25.4)); }

// A whole number, a half going to the even one.
int RoundHalfEven(double value) { return int(std::nearbyint(value)); }

// Takes its position and size in twips and its text as UTF-8. The parent owns the label and
// deletes it.
QLabel* AddLabel(QWidget* parent, const char* name, const char* text, int left, int top, int width, int height) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(QString::fromUtf8(name));
    label->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
    return label;
}

// A rounded frame placed in twips like the labels, and owned by its parent.
platform::ShapeFrame* AddShape(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* shape = new platform::ShapeFrame(parent);
    shape->setObjectName(QString::fromUtf8(name));
    shape->SetRounded(true);
    shape->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
    return shape;
}

}  // namespace

// Builds the whole control tree but reads no data; that is left to Load, which can fail and report
// it.
Frmreport::Frmreport(QWidget* parent) : DescribedWindow(kWindow, parent) {
    // A window that fills the screen: sizeable and maximisable, unlike the
    // fixed dialogs.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Replaces the whole set of window flags, so each title bar button wanted has to be named
    // here. The maximise button matches the maximised state that OpenReportPreview asks for.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);

    Pictool = new platform::PictureBox(this);
    Pictool->setObjectName(QStringLiteral("Pictool"));
    Pictool->setGeometry(0, 0, width(), TwipsToPixels(kToolbarHeight));
    // The two frames are created before the controls they surround, since later siblings are
    // stacked above earlier ones. The first encloses the page labels and page buttons, the second
    // the zoom box and zoom buttons.
    Shape1 = AddShape(Pictool, "Shape1", 5520, 60, 2055, 855);
    Shape2 = AddShape(Pictool, "Shape2", 7680, 60, 2055, 855);
    Labelpagedq = AddLabel(Pictool, "Labelpagedq", "第   页", 5640, 240, 975, 255);
    Line1 = new platform::LineControl(Pictool);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->SetPoints(TwipsToPixels(5595), TwipsToPixels(480), TwipsToPixels(6285), TwipsToPixels(480));
    Labelpagecount = AddLabel(Pictool, "Labelpagecount", "共   页", 5640, 570, 975, 255);
    Combosf = new platform::ComboBox(Pictool);
    Combosf->setObjectName(QStringLiteral("Combosf"));
    Combosf->setGeometry(TwipsToPixels(7800), TwipsToPixels(360), TwipsToPixels(900), TwipsToPixels(300));
    // The page buttons get no click handler in this table because they are wired to MouseDown
    // below; a handler in both places would turn two pages per click. The quit button's left
    // position of 0 is provisional: PictoolResized moves it to the right edge.
    AddButtons(this, Pictool,
               {{&Frmreport::CmdPrintSet, "CmdPrintSet", "打印设置", 240, 60, 870, 870, 'S', "打印设置(S)",
                 &Frmreport::CmdPrintSet_Click},
                {&Frmreport::CmdPrint, "CmdPrint", "打印报告", 1155, 60, 870, 870, 'P', "打印报告(P)",
                 &Frmreport::CmdPrint_Click},
                {&Frmreport::Cpageup, "Cpageup", "上一页", 6480, 150, 930, 330},
                {&Frmreport::Cpagedown, "Cpagedown", "下一页", 6480, 510, 930, 330},
                {&Frmreport::Cmdup, "Cmdup", "放大", 8925, 150, 690, 330, 0, nullptr, &Frmreport::Cmdup_Click},
                {&Frmreport::Cmddown, "Cmddown", "缩小", 8925, 510, 690, 330, 0, nullptr, &Frmreport::Cmddown_Click},
                {&Frmreport::ButtnQuit, "ButtnQuit", "退 出", 0, 60, 870, 870, 'Q', "退出(Q)", nullptr}});
    connect(ButtnQuit, &QAbstractButton::clicked, this, &QDialog::reject);
    // The page buttons act on the left mouse button going down.
    connect(Cpageup, &platform::Qvbotton::MouseDown, this, &Frmreport::Cpageup_MouseDown);
    connect(Cpagedown, &platform::Qvbotton::MouseDown, this, &Frmreport::Cpagedown_MouseDown);
    connect(Combosf, &platform::ComboBox::Click, this, &Frmreport::Combosf_Click);
    connect(Pictool, &platform::PictureBox::Resized, this, &Frmreport::PictoolResized);

    // Three nested boxes: the outer one is the visible area and clips its children, the frame
    // inside it is what scrolling and centring move, and the paper rides along within the frame.
    Picprview = new platform::PictureBox(this);
    Picprview->setObjectName(QStringLiteral("Picprview"));
    Picprview->SetBackColor(0x8000000C);  // application workspace
    PicpaperFrame = new platform::PictureBox(Picprview);
    PicpaperFrame->setObjectName(QStringLiteral("PicpaperFrame"));
    PicpaperFrame->SetBackColor(platform::Rgb(255, 255, 255));
    Picpaper = new platform::PictureBox(PicpaperFrame);
    Picpaper->setObjectName(QStringLiteral("Picpaper"));
    Picpaper->SetBackColor(platform::Rgb(255, 255, 255));
    const int bar = TwipsToPixels(kBarThickness);
    HScroll1 = new platform::ucQvScrollbar(Qt::Horizontal, Picprview);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    HScroll1->resize(bar * 4, bar);
    VScroll1 = new platform::ucQvScrollbar(Qt::Vertical, Picprview);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->resize(bar, bar * 4);
    // Starting values only; LayoutScrollBars works out the real maximum from the sheet and the
    // visible area.
    for (platform::ucQvScrollbar* b : {HScroll1, VScroll1}) {
        b->SetMax(10);
        b->SetLargeChange(1);
    }
    ShapeJ = new platform::PictureBox(Picprview);
    ShapeJ->setObjectName(QStringLiteral("ShapeJ"));
    ShapeJ->resize(bar, bar);
    // One unit of a scroll bar is 10 mm of sheet, so value 3 puts the frame's top at -30 mm, which
    // is -113 pixels. Each handler keeps the other coordinate, so the two directions stay
    // independent.
    connect(VScroll1, &platform::ucQvScrollbar::Change, this,
            [this](int value) { PicpaperFrame->move(PicpaperFrame->x(), ToPixels(-10.0 * value)); });
    connect(HScroll1, &platform::ucQvScrollbar::Change, this,
            [this](int value) { PicpaperFrame->move(ToPixels(-10.0 * value), PicpaperFrame->y()); });

    // The renders in Load draw into these boxes, so they are handed over while the window is being
    // built.
    sheet_.SetPreviewBoxes(PicpaperFrame, Picpaper);
    // Called once by hand so that the quit button leaves its provisional place without waiting for
    // a resize.
    PictoolResized();
}

// After a successful Load the application-wide filter stays installed until the window is
// destroyed here.
Frmreport::~Frmreport() { UnhookWheel(); }

// Pictures are numbered from 1, so picture 2 is img/preview2.jpg under the program folder. Writing
// and clearing both take the name from here and so always mean the same files.
QString Frmreport::PreviewImageFile(int j) { return platform::ProgramPath(QStringLiteral("img/preview%1.jpg").arg(j)); }

// ---------------------------------------------------------------------------
// Opening
// ---------------------------------------------------------------------------

bool Frmreport::Load(const QString& key) {
    // The wheel filter goes in first, so every failing exit below has to take it out again before
    // it returns false. A new early return needs the same UnhookWheel call.
    HookWheel();
    ApplySkin();

    // Carries the values out of the record set, so that nothing after the read depends on the row
    // still being open.
    struct ShownReport {
        std::array<QString, kSheetFieldCount> texts;
        std::array<QByteArray, kSheetPictureCount> pictures;
    };
    // The row is converted inside the callback. Picture numbers run from 1 while the array starts
    // at 0, hence j - 1.
    const auto report = core::ReadFirstRow<ShownReport>(core::QueryReport(key), [](const core::RecordSet& rs) {
        ShownReport shown{SheetFieldTextsOf(rs), {}};
        for (int j = 1; j <= kSheetPictureCount; ++j) shown.pictures[std::size_t(j - 1)] = core::ReportPicture(rs, j);
        return shown;
    });
    if (!report.ok()) {
        core::ShowQueryError(report, this, kErrorTitle);
        UnhookWheel();
        return false;
    }
    sheet_.SheetFieldTexts = report.value.texts;

    // Paths and files of an earlier report are both cleared before new ones are written. Otherwise
    // a report with fewer pictures could show one left over from the report before.
    sheet_.SheetPicturePaths = {};
    if (!ClearPrintImageFiles()) {
        UnhookWheel();
        return false;
    }
    // A picture without bytes is skipped: its path stays empty, and its file is already gone
    // through the clearing above.
    for (int j = 1; j <= kSheetPictureCount; ++j) {
        const QByteArray& bytes = report.value.pictures[std::size_t(j - 1)];
        if (bytes.isEmpty()) continue;
        QFile file(PreviewImageFile(j));
        // A short write counts as a failure, and the flush brings out an error still held in the
        // buffer. The path is stored only after all three steps succeed, so the sheet is not
        // pointed at a half-written file.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
            platform::ShowError(QStringLiteral("%1: 文件 %2 无法写入").arg(kFileAccessError).arg(file.fileName()), this);
            UnhookWheel();
            return false;
        }
        sheet_.SheetPicturePaths[std::size_t(j - 1)] = file.fileName();
    }

    const core::Result<QStringList> items = core::ReadReportItemNames();
    if (items.failed()) {
        core::ShowQueryError(items, this, kErrorTitle);
        UnhookWheel();
        return false;
    }
    // Takes at most kSheetItemNameCount names. A shorter list stays short and is not padded.
    // CmdPrintSet_Click later hands these same names to the layout load.
    sheet_.SheetItemNames = items.value.mid(0, kSheetItemNameCount);

    if (const auto failure = sheet_.LoadPrintLayout()) {
        platform::ShowError(LoadFailureText(*failure), this);
        UnhookWheel();
        return false;
    }
    // Needs texts, pictures, item names and layout all in place, which is why it follows every
    // load step.
    RenderFirstPage();
    // The list is filled first and the text set last, so that the box ends up showing the layout's
    // zoom, which need not be one of the list entries.
    Combosf->Clear();
    for (const char* item : kZoomList) Combosf->AddItem(QString::fromUtf8(item));
    ShowZoomText();
    return true;
}

// Makes sure the picture folder exists and removes the preview files in it. A file that is not
// there is no error. It stops at the first file that cannot be removed, with lower-numbered ones
// already deleted.
bool Frmreport::ClearPrintImageFiles() {
    const QString folder = platform::ProgramPath(QStringLiteral("img"));
    if (!QDir().mkpath(folder)) {
        platform::ShowError(QStringLiteral("%1: 文件夹 %2 无法建立").arg(kFileAccessError).arg(folder), this);
        return false;
    }
    for (int j = 1; j <= kSheetPictureCount; ++j) {
        const QString file = PreviewImageFile(j);
        if (QFile::exists(file) && !QFile::remove(file)) {
            platform::ShowError(QStringLiteral("%1: 文件 %2 无法删除").arg(kFileAccessError).arg(file), this);
            return false;
        }
    }
    return true;
}

// The render with page 0 comes first because PageCount is read straight after it. Only a report of
// more than one page is rendered again as page 1; for a single page the first render is what stays
// on screen.
void Frmreport::RenderFirstPage() {
    sheet_.RenderReport(RenderMode::Preview, 0);
    if (sheet_.Counters.PageCount > 1) sheet_.RenderReport(RenderMode::Preview, 1);
    Cpageup->SetEnabled(false);
    // A count of 0 leaves the button enabled, matching Cpagedown_MouseDown, which lets the user
    // page on while the count is unknown.
    Cpagedown->SetEnabled(sheet_.Counters.PageCount != 1);
    ShowPageLabels();
}

void Frmreport::ShowPageLabels() {
    Labelpagecount->setText(QStringLiteral("共 %1 页").arg(sheet_.Counters.PageCount));
    Labelpagedq->setText(QStringLiteral("第 %1 页").arg(sheet_.Counters.PreviewPage));
}

void Frmreport::ShowZoomText() {
    // Seven significant digits hide the rounding of the float, so a zoom of 0.65 reads "65%" and
    // 0.655 reads "65.5%". The percent sign is the character ZoomPercent cuts off again.
    Combosf->SetText(QString::number(double(sheet_.Layout.Zoom * 100.0f), 'g', 7) + QStringLiteral("%"));
}

// ---------------------------------------------------------------------------
// Look and layout
// ---------------------------------------------------------------------------

void Frmreport::ApplySkin() {
    const core::SkinPalette& pal = core::Skin();
    core::SetBackColor(this, pal.PanelBackColor);
    Pictool->SetBackColor(pal.ToolbarBackColor);
    HScroll1->SetBackColor(pal.ToolbarBackColor);
    VScroll1->SetBackColor(pal.ToolbarBackColor);
    ShapeJ->SetBackColor(pal.ToolbarBackColor);
    Shape1->SetBorderColor(pal.FrameColor);
    Shape2->SetBorderColor(pal.FrameColor);
    Line1->SetBorderColor(pal.FrameColor);
    for (platform::Qvbotton* b : {CmdPrintSet, CmdPrint, ButtnQuit}) core::ToolbarButtonStyle(b);
    for (platform::Qvbotton* b : {Cpageup, Cpagedown, Cmdup, Cmddown}) core::DialogButtonStyle(b);
    DrawToolbarLine();
}

void Frmreport::DrawToolbarLine() {
    core::DrawToolbarLine(Pictool);
}

void Frmreport::PictoolResized() {
    DrawToolbarLine();
    // Keeps the button 16 pixels from the right edge: a toolbar 1024 pixels wide and a button of
    // 58 give x = 950.
    ButtnQuit->move(Pictool->width() - ButtnQuit->width() - 16, ButtnQuit->y());
}

void Frmreport::resizeEvent(QResizeEvent* event) {
    DescribedWindow::resizeEvent(event);
    Pictool->resize(width(), Pictool->height());
    // Below the limit the preview area keeps its last geometry, so its height cannot shrink to
    // nothing under the toolbar. LayoutScrollBars follows because it measures this area.
    if (height() > TwipsToPixels(kMinimumLayoutHeight))
        Picprview->setGeometry(0, Pictool->height(), width(), height() - Pictool->height());
    LayoutScrollBars();
}

// Decides each direction by itself: a sheet at least as large as the visible area starts at 0 and
// gets a bar, a smaller one is centred without a bar. With an area 200 mm wide, a sheet of 150 mm
// is put at 25 mm. It also sends the view back to the start, so every zoom step or window resize
// loses the scroll position.
void Frmreport::LayoutScrollBars() {
    const double B = kBarMillimetres;
    const double W = ToMillimetres(Picprview->width()), H = ToMillimetres(Picprview->height());
    const double sheetWidth = ToMillimetres(PicpaperFrame->width());
    const double sheetHeight = ToMillimetres(PicpaperFrame->height());
    const int thickness = TwipsToPixels(kBarThickness);
    int left = PicpaperFrame->x(), top = PicpaperFrame->y();
    int hWidth = ToPixels(W - B), vHeight = ToPixels(H - B);
    HScroll1->move(0, ToPixels(H - B));
    ShapeJ->move(ToPixels(W - B), ToPixels(H - B));
    VScroll1->move(ToPixels(W - B), 0);

    bool hShown = false, vShown = false;
    if (sheetWidth >= W) {
        hShown = true;
        // With the horizontal bar showing, the vertical one stops short by one bar thickness to
        // leave room for it and the corner square; otherwise it runs the full height. The width
        // below is handled the same way.
        vHeight = ToPixels(H - B);
        left = 0;
    } else {
        vHeight = ToPixels(H);
        left = ToPixels((W - sheetWidth) / 2);
    }
    if (sheetHeight >= H) {
        hWidth = ToPixels(W - B);
        vShown = true;
        top = 0;
    } else {
        hWidth = ToPixels(W);
        top = ToPixels((H - sheetHeight) / 2);
    }
    HScroll1->resize(hWidth, thickness);
    VScroll1->resize(thickness, vHeight);
    HScroll1->setVisible(hShown);
    VScroll1->setVisible(vShown);
    ShapeJ->setVisible(hShown && vShown);
    PicpaperFrame->move(left, top);

    // The extra step lets the sheet scroll past its end. A sheet of 297 mm in an area of 200 gives
    // 9.7 + 1 = 10.7, rounded to 11, so the sheet can move up 110 mm although only 97 are hidden.
    // Even after rounding down at least 5 mm are spare, more than the 4.498 mm a bar covers.
    HScroll1->SetMax(RoundHalfEven((sheetWidth - W) / 10 + 1));
    VScroll1->SetMax(RoundHalfEven((sheetHeight - H) / 10 + 1));
    // Back to the start without moving the sheet from where it was put.
    for (platform::ucQvScrollbar* b : {HScroll1, VScroll1}) {
        // An unblocked Change would run the handlers from the constructor, which place the frame
        // at 0 and so undo the centring. The block ends with each turn of the loop.
        const QSignalBlocker block(b);
        b->SetValue(0);
    }
    // The bars are siblings of the sheet's frame and lie over its edge, so they have to be on top
    // to stay visible and usable.
    HScroll1->raise();
    VScroll1->raise();
    ShapeJ->raise();
}

// ---------------------------------------------------------------------------
// Mouse wheel
// ---------------------------------------------------------------------------

void Frmreport::HookWheel() {
    // The filter sits on the application object, so it sees an event before the control it is
    // meant for. The flag makes repeated calls harmless.
    if (hooked_) return;
    qApp->installEventFilter(this);
    hooked_ = true;
}

void Frmreport::UnhookWheel() {
    // Can be called any number of times, as happens when Load fails and the destructor runs
    // afterwards.
    if (!hooked_) return;
    qApp->removeEventFilter(this);
    hooked_ = false;
}

bool Frmreport::eventFilter(QObject* watched, QEvent* event) {
    // Every wheel turn over the window scrolls the sheet, whatever control
    // is under the pointer; nothing else sees it.
    if (event->type() == QEvent::Wheel) {
        // The application filter is also offered events for objects that are not widgets and for
        // other windows. Comparing the top-level window leaves the wheel to the print settings
        // window and to message boxes while they are open.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == this) {
            OnMouseWheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
            return true;
        }
    }
    return DescribedWindow::eventFilter(watched, event);
}

void Frmreport::OnMouseWheel(int delta) {
    // Truncated toward zero: a turn of less than a notch moves nothing.
    VScroll1->SetValue(VScroll1->Value() - delta / 120);
}

// ---------------------------------------------------------------------------
// Zoom
// ---------------------------------------------------------------------------

bool Frmreport::ZoomPercent(double* percent) const {
    // The text in the box, not the layout, is where the zoom commands read the current zoom. The
    // last character is dropped unread, so "80%" gives 80. Callers use the number only when the
    // result is true.
    QString text = Combosf->Text();
    if (text.isEmpty()) return false;
    text.chop(1);
    if (!ParseSettingNumber(text, percent)) return false;
    // A typed zoom is held to what the zoom buttons reach, so that no
    // command draws the sheet at a zoom of nothing, below it or past memory.
    *percent = std::clamp(*percent, double(kZoomMinPercent), double(kZoomMaxPercent));
    return true;
}

void Frmreport::Combosf_Click() {
    double p = 0;
    if (!ZoomPercent(&p)) return;
    // Fractions of a percent are cut off, so "65.5%" is drawn at 65. The current page is then
    // rendered again and the bars are fitted to its new size.
    sheet_.Layout.Zoom = float(std::trunc(p)) / 100.0f;
    sheet_.RenderReport(RenderMode::Preview, sheet_.Counters.PreviewPage);
    LayoutScrollBars();
}

void Frmreport::ZoomTo(int percent) {
    sheet_.Layout.Zoom = float(percent) / 100.0f;
    // The box has to be updated with the layout, because the next press of a zoom button works out
    // its step from this text.
    Combosf->SetText(QStringLiteral("%1%").arg(percent));
    sheet_.RenderReport(RenderMode::Preview, sheet_.Counters.PreviewPage);
    LayoutScrollBars();
}

void Frmreport::Cmdup_Click() {
    double p = 0;
    if (!ZoomPercent(&p)) return;  // a typed text that is no number changes nothing
    // Goes to the next multiple of 5 above: both 65 and 67 give 70.
    const int v = 5 * int(std::floor(p / 5)) + 5;
    // The limit is tested before anything changes. A step that lands exactly on the maximum is
    // still carried out and leaves the button enabled; the press after that one disables it.
    if (v > kZoomMaxPercent) {
        Cmdup->SetEnabled(false);
        return;
    }
    // Moving up off the minimum makes zooming out possible again.
    if (v > kZoomMinPercent) Cmddown->SetEnabled(true);
    ZoomTo(v);
}

void Frmreport::Cmddown_Click() {
    double p = 0;
    if (!ZoomPercent(&p)) return;
    // Takes the multiple of 5 at or below the zoom and goes 5 lower, so 65 and 67 both give 60.
    const int v = 5 * int(std::floor(p / 5)) - 5;
    if (v < kZoomMinPercent) {
        Cmddown->SetEnabled(false);
        return;
    }
    if (v < kZoomMaxPercent) Cmdup->SetEnabled(true);
    ZoomTo(v);
}

// ---------------------------------------------------------------------------
// Pages
// ---------------------------------------------------------------------------

void Frmreport::Cpagedown_MouseDown(int button) {
    if (button != 1) return;
    // A reference to the live counters, so the tests after the render see whatever the render left
    // in them.
    PageCounters& c = sheet_.Counters;
    // With 3 pages the step is allowed from pages 1 and 2. A count of 0 means the pages were not
    // counted, and then there is no upper limit.
    if (c.PageCount == 0 || (c.PreviewPage > 0 && c.PreviewPage < c.PageCount)) {
        ++c.PreviewPage;
        Cpageup->SetEnabled(true);
        sheet_.RenderReport(RenderMode::Preview, c.PreviewPage);
    }
    // Tested after the step, so arriving at page 3 of 3 disables the button at once.
    if (c.PreviewPage == c.PageCount) Cpagedown->SetEnabled(false);
    ShowPageLabels();
}

void Frmreport::Cpageup_MouseDown(int button) {
    if (button != 1) return;
    PageCounters& c = sheet_.Counters;
    // Uncounted pages (a counting render that failed) go back down to page 1.
    const bool counted = c.PageCount != 0 && c.PreviewPage >= 2 && c.PreviewPage <= c.PageCount;
    const bool uncounted = c.PageCount == 0 && c.PreviewPage >= 2;
    if (counted || uncounted) {
        --c.PreviewPage;
        // One page back there is always a later page to return to, so the other button comes back
        // on.
        Cpagedown->SetEnabled(true);
        sheet_.RenderReport(RenderMode::Preview, c.PreviewPage);
    }
    if (c.PreviewPage == 1) Cpageup->SetEnabled(false);
    ShowPageLabels();
}

// ---------------------------------------------------------------------------
// Print and print settings
// ---------------------------------------------------------------------------

void Frmreport::CmdPrint_Click() {
    // Gives the printer the layout the preview is using, not a fresh read of the stored settings,
    // and does so before the render that prints.
    ApplyLayoutToPrinter(sheet_.Layout);
    sheet_.RenderReport(RenderMode::Print, 1);
}

void Frmreport::CmdPrintSet_Click() {
    // The preview's controls rest while the settings window is open.
    Pictool->setEnabled(false);
    Picprview->setEnabled(false);
    const bool saved = OpenPrintSettings(this);
    // Enabled again before the answer is looked at, so that leaving without saving also gives back
    // a working preview.
    Pictool->setEnabled(true);
    Picprview->setEnabled(true);
    if (!saved) return;
    // The new settings load into a copy: a load that fails keeps the layout
    // the preview shows.
    ReportLayout layout = sheet_.Layout;
    // The counters are copied along with the layout because the load is given both. They are taken
    // over together below, so a failed load changes neither.
    PageCounters counters = sheet_.Counters;
    if (const auto failure = LoadPrintLayout(layout, sheet_.SheetItemNames, counters)) {
        platform::ShowError(LoadFailureText(*failure), this);
        return;
    }
    sheet_.Layout = layout;
    sheet_.Counters = counters;
    // New settings can change how many pages there are, so the preview starts over at page 1 and
    // counts again instead of keeping the old page number.
    RenderFirstPage();
    ShowZoomText();
    LayoutScrollBars();
}

void OpenReportPreview(QWidget* opener, PreviewSource source, const QString& key) {
    core::RunModal<Frmreport>(
        opener,
        [&](Frmreport& window) {
            // Set before Load is called. Any source other than the main window is recorded as
            // "datarecord".
            window.OpenStatus =
                source == PreviewSource::MainWindow ? QStringLiteral("frmmain") : QStringLiteral("datarecord");
            return window.Load(key);
        },
        [](Frmreport& window) { window.setWindowState(window.windowState() | Qt::WindowMaximized); });
}

}  // namespace printing
