/*
 * Builds and runs the main window. The constructor creates the controls, menus and pop-up and
 * hands the grid, picker and pop-up to the report commands; Load then adds what depends on the
 * session, such as skin, rights, user name and today's list. ShowMainWindow runs both steps and
 * registers the window as the current one. Switching the skin repaints through the same ApplySkin
 * that Load uses. Closing the window also closes the database, so Relogin has to open it again
 * before the next sign-in.
 */
#include "mainwindow/frmmain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QStyle>

#include "core/data/apperror.h"
#include "core/data/database.h"
#include "core/data/inifile.h"
#include "core/settings/databasemaintenance.h"
#include "mainwindow/daylist.h"
#include "mainwindow/reportcommands.h"
#include "catalogues/frmbgxm.h"
#include "catalogues/frmjcbgdc.h"
#include "catalogues/frmjcdoctor.h"
#include "catalogues/frmjcsection.h"
#include "catalogues/frmjcsmjs.h"
#include "core/session.h"
#include "core/settings/frmjcpz.h"
#include "core/settings/frmpassword.h"
#include "core/skin/skinboxes.h"
#include "core/skin/skinhelper.h"
#include "core/skin/skinpalette.h"
#include "core/startup/login.h"
#include "imaging/dicom/dicomsettings.h"
#include "imaging/frmcomset.h"
#include "platform/fonts.h"
#include "platform/dtpicker.h"
#include "platform/flexgrid.h"
#include "platform/menubar.h"
#include "platform/messagebox.h"
#include "platform/picturebox.h"
#include "platform/printers.h"
#include "printing/frmprintset.h"
#include "platform/programfolder.h"
#include "platform/qvbotton.h"
#include "platform/twips.h"
#include "templates/frmck.h"
#include "templates/frmmbassort.h"
#include "templates/frmmbmanager.h"
#include "templates/frmmbpart.h"

namespace mainwindow {

using core::ApplySkinPalette;
using core::CloseDatabase;
using core::Mmain;
using core::OpenDatabase;
using core::SetBackColor;
using core::Skin;
using core::SkinHelperObject;
using core::SkinPalette;
using core::StatusBarBox;
using core::ToolbarBox;
using core::ToolbarButtonStyle;
using core::UserRight;
using core::WindowDesc;
using core::WriteIniValue;

using platform::MSHFlexGrid;
using platform::TwipsToPixels;
using platform::ucQvmenuBarV3;

namespace {

// Returned by reference so that callers can assign it. As a guarded pointer it also becomes null
// by itself when the window is destroyed.
QPointer<FrmMain>& currentWindow() {
    static QPointer<FrmMain> w;
    return w;
}

using platform::SongTi;

constexpr int kToolbarTwips = 1000;
constexpr int kStatusBarTwips = 375;
// Equal to the tool bar height, so the list starts directly below the bar; the two values have to
// change together.
constexpr int kGridTopTwips = 1000;

constexpr WindowDesc kWindow{"FrmMain", "Sonvara", 13935, 7560, true};

}  // namespace

// The order of the steps matters: buildToolBar creates the picker and buildPopup the pop-up menu,
// and AttachDayList needs both at the end. layoutClient uses the tool bar, the grid and the status
// bar, so it runs after all three exist.
FrmMain::FrmMain(QWidget* parent) : Described<QMainWindow>(kWindow, parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(SongTi(10.5));

    menuBar_ = new ucQvmenuBarV3(this);
    menuBar_->setObjectName("ucQvmenuBarV31");
    menuBar_->SetMenuFlat(true);
    menuBar_->SetMenuBarGradient(true);
    setMenuBar(menuBar_);

    auto* client = new QWidget(this);
    client->setObjectName("FrmMainClient");
    client->setAutoFillBackground(true);
    setCentralWidget(client);
    // The layout follows the resizing of the central widget, not of the window, because the menu
    // bar takes part of the window's height.
    client->installEventFilter(this);

    buildToolBar();

    grid_ = new MSHFlexGrid(client);
    grid_->setObjectName("MSHFlexGrid1");
    // Only a starting size. layoutClient keeps this x and y and replaces the width and height once
    // the window is large enough.
    grid_->setGeometry(0, TwipsToPixels(kGridTopTwips), TwipsToPixels(13920), TwipsToPixels(5895));
    grid_->SetBackColorBkg(platform::Rgb(255, 255, 255));

    statusBar_ = new StatusBarBox(client);
    statusBar_->setObjectName("PicStatusBar");
    statusBar_->setFont(SongTi(9));
    image1_ = new QLabel(statusBar_);
    image1_->setObjectName("Image1");
    image1_->setGeometry(TwipsToPixels(120), TwipsToPixels(60), TwipsToPixels(240), TwipsToPixels(240));
    image1_->setPixmap(style()->standardIcon(QStyle::SP_DirHomeIcon).pixmap(16, 16));
    labUser_ = new QLabel(statusBar_);
    labUser_->setObjectName("LabUser");
    labUser_->setFont(SongTi(9));
    labUser_->move(TwipsToPixels(420), TwipsToPixels(90));
    labUser_->setAttribute(Qt::WA_TranslucentBackground);

    buildMenus();
    buildPopup();
    layoutClient();

    AttachDayList(this, grid_, picker_, popup_);
}

FrmMain::~FrmMain() {
    // ShowMainWindow closes the old window and registers the new one at once, while the old one is
    // deleted later from the event loop. The check keeps that late destructor from clearing the
    // pointer to the newer window.
    if (currentWindow() == this) currentWindow() = nullptr;
}

void FrmMain::buildToolBar() {
    QWidget* client = centralWidget();
    pictool_ = new ToolbarBox(client);
    pictool_->setObjectName("Pictool");

    using W = FrmMain;
    using R = UserRight;
    // clang-format off
    AddButtons<W>(this, pictool_, {
        {&W::ButtnNew, "ButtnNew", "新建报告", 120, 60, 870, 870, 0, nullptr, &W::NewReport_Click, R::EditOwnReports},
        {&W::buttnview, "buttnview", "查看报告", 1005, 60, 870, 870, 0, nullptr, &W::ViewReport_Click, R::ViewAndPrint},
        {&W::buttnfix, "buttnfix", "修改报告", 1890, 60, 870, 870, 0, nullptr, &W::ModifyReport_Click, R::EditOwnReports},
        {&W::ButtnDel, "ButtnDel", "删除报告", 2775, 60, 870, 870, 0, nullptr, &W::DeleteReport_Click, R::EditOwnReports},
        {&W::ButtnPrint, "ButtnPrint", "打印报告", 3660, 60, 870, 870, 0, nullptr, &W::PrintReport_Click, R::ViewAndPrint},
        {&W::ButtnFind, "ButtnFind", "查询报告", 4950, 60, 870, 870, 0, nullptr, &W::QueryReport_Click, R::QueryAndStatistics},
        {&W::ButtnGraph, "ButtnGraph", "统计报告", 5835, 60, 870, 870, 0, nullptr, &W::StatsReport_Click, R::QueryAndStatistics},
    });
    // clang-format on
    for (platform::Qvbotton* b : BuiltButtons()) b->setFont(SongTi(9));
    // Stands in the gap between the report buttons and the query buttons: ButtnPrint ends at 3660
    // + 870 = 4530 twips and ButtnFind starts at 4950, so the line at 4710 touches neither.
    linetool2_ = new platform::LineControl(pictool_);
    linetool2_->setObjectName("Linetool2");
    linetool2_->SetPoints(TwipsToPixels(4710), TwipsToPixels(120), TwipsToPixels(4710), TwipsToPixels(900));

    label1_ = new QLabel(QStringLiteral("列表日期："), pictool_);
    label1_->setObjectName("Label1");
    label1_->setFont(SongTi(9));
    label1_->setGeometry(TwipsToPixels(12720), TwipsToPixels(660), TwipsToPixels(1095), TwipsToPixels(255));

    picker_ = new platform::DTPicker(pictool_);
    picker_->setObjectName("DTPicker1");
    picker_->setFont(SongTi(9));
    picker_->setGeometry(TwipsToPixels(13590), TwipsToPixels(600), TwipsToPixels(1335), TwipsToPixels(300));
    label1_->setBuddy(picker_);
    connect(picker_, &platform::DTPicker::Change, this, [this] { LoadDayList(picker_->Value()); });
}

// The menus and their entries. Each entry row says what the entry runs: a
// command of this window, or the Open function of the window it opens over
// this one; and the right it needs (ApplyRights at load).
void FrmMain::buildMenus() {
    using W = FrmMain;
    using R = UserRight;
    // The skin row names systemMenu_ as its parent, so it comes after the row for that menu.
    AddMenus<W>(this, menuBar_,
                {
                    {&W::reportMenu_, nullptr, "报告(&R)", "报告"},
                    {&W::settingsMenu_, nullptr, "设置(&S)", "设置"},
                    {&W::templatesMenu_, nullptr, "模板(&M)", "模板"},
                    {&W::upkeepMenu_, nullptr, "维护(&F)", "维护"},
                    {&W::systemMenu_, nullptr, "系统(&Y)", "系统"},
                    {&W::skinMenu_, &W::systemMenu_, "皮肤选择", "皮肤选择"},
                });
    // These two fill the key and right columns of entries that have no shortcut or need no right.
    const QKeySequence none;
    const R any = core::kNoRight;
    // clang-format off
    AddMenuEntries<W>(this, {
        {&W::reportMenu_, "新建报告", "新建报告", Qt::Key_F2, &W::NewReport_Click, R::EditOwnReports},
        {&W::reportMenu_, "查看报告", "查看报告m", Qt::Key_F4, &W::ViewReport_Click, R::ViewAndPrint},
        {&W::reportMenu_, "修改报告", "修改报告m", Qt::Key_F3, &W::ModifyReport_Click, R::EditOwnReports},
        {&W::reportMenu_, "删除报告", "删除报告m", Qt::Key_Delete, &W::DeleteReport_Click, R::EditOwnReports},
        {&W::reportMenu_, "打印报告", "打印报告m", Qt::Key_F8, &W::PrintReport_Click, R::ViewAndPrint},

        {&W::settingsMenu_, "用户设置", "用户设置", Qt::CTRL | Qt::Key_U, catalogues::OpenFrmJCdoctor, R::BaseData},
        {&W::settingsMenu_, "科室设置", "科室设置", Qt::CTRL | Qt::Key_K, catalogues::OpenFrmJCsection, R::BaseData},
        {&W::settingsMenu_, "申请医师设置", "开单医师设置", Qt::CTRL | Qt::Key_M, catalogues::OpenFrmJCbgdc, R::BaseData},
        {&W::settingsMenu_, "临床诊断设置", "临床诊断设置", Qt::CTRL | Qt::Key_J, catalogues::OpenFrmJCsmjs, R::BaseData},
        {&W::settingsMenu_},
        {&W::settingsMenu_, "报告项目设置", "报告项目设置", none, catalogues::OpenFrmbgxm, R::BaseData},
        {&W::settingsMenu_, "打印选项设置", "打印纸张设置", none, &W::OpenPrintSettings, R::ViewAndPrint},
        {&W::settingsMenu_},
        {&W::settingsMenu_, "DICOM图像转换参数", "DICOM图像转换参数", none, imaging::OpenFrmdcmConv},
        {&W::settingsMenu_, "DICOM图像发送参数", "DICOM图像发送参数", none, imaging::OpenFrmdcmSend},
        {&W::settingsMenu_, "脚踏开关端口设置...", "脚踏开关端口设置", none, imaging::OpenFrmComset},
        {&W::settingsMenu_},
        {&W::settingsMenu_, "系统设置...", "系统设置", none, core::OpenFrmJCpz, R::BaseData},
        {&W::settingsMenu_, "密码设置...", "密码设置", none, core::OpenFrmPassword},

        {&W::templatesMenu_, "检查部位设置", "检查部位设置", Qt::CTRL | Qt::Key_B, templates::OpenFrmMBpart, R::BaseData},
        {&W::templatesMenu_, "部位分类设置", "部位分类设置", Qt::CTRL | Qt::Key_L, templates::OpenFrmMBassort, R::BaseData},
        {&W::templatesMenu_},
        {&W::templatesMenu_, "模板管理", "模板管理", none, templates::OpenTemplateManager, R::TemplatesAndWords},
        {&W::templatesMenu_, "词库维护", "词库维护", none, templates::OpenFrmck, R::TemplatesAndWords},

        {&W::upkeepMenu_, "查询报告", "查询报告", Qt::Key_F9, &W::QueryReport_Click, R::QueryAndStatistics},
        {&W::upkeepMenu_, "统计报告", "统计报告", Qt::Key_F12, &W::StatsReport_Click, R::QueryAndStatistics},
        {&W::upkeepMenu_},
        {&W::upkeepMenu_, "备份数据", "备份数据", none, &W::BackupData, R::DataMaintenance},
        {&W::upkeepMenu_, "还原数据", "还原数据", none, &W::RestoreData, R::DataMaintenance},
        {&W::upkeepMenu_, "清空数据", "清空数据", none, &W::ClearData, R::DataMaintenance},

        {&W::skinMenu_, "金属时代", "金属", none, nullptr, any, &W::metalSkin_, true},
        {&W::skinMenu_, "山野春色", "秋实", none, nullptr, any, &W::springSkin_, true},
        {&W::skinMenu_, "海洋世界", "海洋", none, nullptr, any, &W::oceanSkin_, true},
        {&W::systemMenu_},
        {&W::systemMenu_, "重新登录", "重新登录", none, &W::Relogin},
        {&W::systemMenu_, "退出", "退出", Qt::CTRL | Qt::Key_E, &W::Exit},
    });
    // clang-format on
    for (const auto& [entry, skinId] : skinEntries()) {
        // A structured binding cannot be captured by a lambda before C++20, so the id is copied
        // into an ordinary constant first.
        const int id = skinId;
        // The skin entries have no command in the table; this connection runs them. Qt toggles the
        // tick of a checkable entry before it emits triggered, so clicking the skin already in use
        // would leave it unticked. Both branches therefore end in checkSkinEntries, the first one
        // through SwitchSkin.
        connect(entry, &QAction::triggered, this, [this, id] {
            if (!core::BlockedByModal(this)) SwitchSkin(id);
            else checkSkinEntries();  // the entry's own tick goes back
        });
    }
}

// The day list's pop-up menu.
void FrmMain::buildPopup() {
    using W = FrmMain;
    using R = UserRight;
    // The pop-up is not among the AddMenus rows, so it is created here, before the entry rows
    // below refer to popup_.
    popup_ = new QMenu(this);
    popup_->setObjectName("popupmenut");
    // These names lack the trailing m of the matching menu bar entries, which lets Action tell the
    // two sets apart.
    AddMenuEntries<W>(this, {
                                {&W::popup_, "查看报告", "查看报告", {}, &W::ViewReport_Click, R::ViewAndPrint},
                                {&W::popup_, "修改报告", "修改报告", {}, &W::ModifyReport_Click, R::EditOwnReports},
                                {&W::popup_, "删除报告", "删除报告", {}, &W::DeleteReport_Click, R::EditOwnReports},
                                {&W::popup_, "打印报告", "打印报告", {}, &W::PrintReport_Click, R::ViewAndPrint},
                            });
}

// The ids do not follow the menu order: the second entry is skin 3 and the third is skin 2. The id
// is what SwitchSkin writes to the options file, so renumbering would make a saved choice select a
// different skin. The pointers are set by buildMenus, so the list is of use only after its entries
// exist.
QList<std::pair<QAction*, int>> FrmMain::skinEntries() const {
    return {{metalSkin_, 1}, {springSkin_, 3}, {oceanSkin_, 2}};
}

// The skin submenu is left out because it hangs under systemMenu_, and the pop-up because it is
// not on the bar. SwitchSkin relies on this when it hides and shows the menus.
QList<QMenu*> FrmMain::TopMenus() const { return {reportMenu_, settingsMenu_, templatesMenu_, upkeepMenu_, systemMenu_}; }

QAction* FrmMain::Action(const QString& name) const { return ActionNamed(name); }

platform::Qvbotton* FrmMain::ToolButton(const QString& name) const { return ButtonNamed(name); }

FrmMain* FrmMain::Current() { return currentWindow(); }

FrmMain* FrmMain::ShowMainWindow() {
    // After Relogin the pointer is already null, because closeEvent clears it, and this step is
    // skipped.
    if (FrmMain* old = currentWindow()) {
        old->close();
    }
    auto* w = new FrmMain;
    // Registered before Load, so that code running during the load already gets this window from
    // Current.
    currentWindow() = w;
    w->Load();
    // Without a window manager to honour the maximised state, the window
    // still fills the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) w->setGeometry(screen->availableGeometry());
    w->showMaximized();
    return w;
}

// --- load, resize, unload ----------------------------------------------------

void FrmMain::Load() {
    // Sets the state only; the window becomes visible later, in ShowMainWindow, when skin, rights
    // and list are in place.
    setWindowState(windowState() | Qt::WindowMaximized);
    ApplySkin();
    // Rights are applied before Build, so the menu bar is built from entries that already reflect
    // what the user may do.
    ApplyRights();
    menuBar_->Build(true, this);
    checkSkinEntries();
    labUser_->setText(QStringLiteral("用户: ") + Mmain().CurrentUserName);
    labUser_->adjustSize();
    picker_->SetValue(QDate::currentDate());
    // Called directly with the same date as the picker, so the first load does not depend on the
    // picker sending its Change signal.
    LoadDayList(QDate::currentDate());

    // closeEvent detaches the helper but does not delete it, so one from an earlier sign-in may
    // still exist. On the first load the pointer is null and delete does nothing.
    delete Mmain().SkinHelper;
    Mmain().SkinHelper = new SkinHelperObject;
    SkinHelperObject* helper = Mmain().SkinHelper;
    helper->SetFrameColor(Skin().FrameColor);
    helper->SetAccentColor(Skin().AccentColor);
    helper->SetAccentLightColor(Skin().AccentLightColor);
    helper->SetOption(0);
    // Attached last, when the colours and the option are already set.
    helper->Attach(this);
}

bool FrmMain::eventFilter(QObject* watched, QEvent* event) {
    // The event is only observed: it still goes on to the base class, so the central widget
    // handles its own resize as usual.
    if (watched == centralWidget() && event->type() == QEvent::Resize) layoutClient();
    return QMainWindow::eventFilter(watched, event);
}

void FrmMain::layoutClient() {
    QWidget* client = centralWidget();
    const int w = client->width(), h = client->height();
    const int toolbarHeight = TwipsToPixels(kToolbarTwips);
    const int statusHeight = TwipsToPixels(kStatusBarTwips);
    pictool_->setGeometry(0, 0, w, toolbarHeight);
    statusBar_->setGeometry(0, h - statusHeight, w, statusHeight);
    // The list follows the window only while the window is larger than
    // 5600 x 4000 twips.
    const QSize outer = frameGeometry().size();
    if (platform::PixelsToTwips(outer.width()) > 5600 && platform::PixelsToTwips(outer.height()) > 4000) {
        // The list gets the height left between its top and the status bar. For a client area 7000
        // twips high that is about 7000 - 1000 - 375 = 5625 twips. The limit above tests the outer
        // frame, not the client area, so qMax keeps the height from going below zero.
        const int top = grid_->y();
        grid_->setGeometry(grid_->x(), top, w, qMax(0, h - top - statusHeight));
    }
}

void FrmMain::closeEvent(QCloseEvent* event) {
    // The unload runs once per window. Without the flag a second close event would close the
    // database again, even after Relogin had reopened it.
    if (!unloaded_) {
        unloaded_ = true;
        if (SkinHelperObject* helper = Mmain().SkinHelper) helper->Detach(this);
        menuBar_->Release();
        CloseDatabase();
    }
    // Cleared here and not left to the destructor, because deletion waits for the event loop and
    // Current should stop returning a closed window at once.
    if (currentWindow() == this) currentWindow() = nullptr;
    event->accept();
}

// --- skin and rights -------------------------------------------------------

void FrmMain::ApplySkin() {
    // Everything below reads the current palette, so a new skin has to be put in place with
    // ApplySkinPalette before this method is called.
    const SkinPalette& s = Skin();
    SetBackColor(this, s.ToolbarBackColor);
    SetBackColor(centralWidget(), s.ToolbarBackColor);
    pictool_->back = s.ToolbarBackColor;
    pictool_->line = s.FrameColor;
    pictool_->update();
    PaintStatusBar();
    linetool2_->SetBorderColor(s.FrameColor);
    for (platform::Qvbotton* b : BuiltButtons()) ToolbarButtonStyle(b);

    menuBar_->SetColor(ucQvmenuBarV3::ColorHoverFrame, s.MenuBarColor1);
    menuBar_->SetColor(ucQvmenuBarV3::ColorPopupBack, s.MenuBarColor2);
    menuBar_->SetColor(ucQvmenuBarV3::ColorHoverFill, s.MenuBarColor3);
    menuBar_->SetColor(ucQvmenuBarV3::ColorText, s.ButtonColor5);
    menuBar_->SetColor(ucQvmenuBarV3::ColorTextHover, s.ButtonColor6);
    menuBar_->SetColor(ucQvmenuBarV3::ColorBarTop, s.AccentLightColor);
    menuBar_->SetColor(ucQvmenuBarV3::ColorBarBottom, s.AccentColor);
    menuBar_->SetColor(ucQvmenuBarV3::ColorPopupFrame, s.AccentColor);
    menuBar_->SetColor(ucQvmenuBarV3::ColorMark, s.MenuBarColor4);

    // BandHeight is in pixels while the grid takes row heights in twips, hence the conversion.
    // Without a fixed row, row 0 would not be a heading and keeps its height.
    if (grid_->FixedRows() > 0) grid_->SetRowHeight(0, platform::PixelsToTwips(s.BandHeight));
}

void FrmMain::PaintStatusBar() {
    const SkinPalette& s = Skin();
    statusBar_->top = s.StatusBarTopColor;
    statusBar_->bottom = s.StatusBarBottomColor;
    statusBar_->frame = s.FrameColor;
    statusBar_->update();
}

void FrmMain::checkSkinEntries() {
    // The ticks are derived from the session's skin id, not from the clicks. The three ids differ,
    // so at most one entry is ticked; an id outside the table leaves all three unticked.
    for (const auto& [entry, skinId] : skinEntries()) entry->setChecked(Mmain().CurrentSkinId == skinId);
}

void FrmMain::SwitchSkin(int skinId) {
    WriteIniValue("system", "skinid", QString::number(skinId).trimmed(), platform::OptionsFile());
    Mmain().CurrentSkinId = skinId;
    // Has to come before ApplySkin and the helper colours, which both read the palette it sets.
    ApplySkinPalette(skinId);
    ApplySkin();
    // The helper from Load stays attached and only gets the new colours. Its option does not
    // depend on the skin and is left alone.
    if (SkinHelperObject* helper = Mmain().SkinHelper) {
        helper->SetFrameColor(Skin().FrameColor);
        helper->SetAccentColor(Skin().AccentColor);
        helper->SetAccentLightColor(Skin().AccentLightColor);
    }
    grid_->Refresh();
    menuBar_->Release();
    const QList<QMenu*> menus = TopMenus();
    // Changing the visibility of a menu's action notifies the menu bar, so it lays out its entries
    // again. This happens between Release and Build, while the bar is not in its built state.
    for (QMenu* m : menus) m->menuAction()->setVisible(false);
    for (QMenu* m : menus) m->menuAction()->setVisible(true);
    menuBar_->Build(true, this);
    checkSkinEntries();
}

// --- commands ----------------------------------------------------------------

void FrmMain::BackupData() { BackupDatabase(this); }

void FrmMain::RestoreData() {
    // The signal is sent only when the restore reports success, so listeners are not told of a
    // replacement that did not happen.
    if (RestoreDatabase(this)) emit DatabaseReplaced();
}

void FrmMain::ClearData() {
    if (!ClearDatabase(this)) return;
    // Read again for the date in the picker, and before the signal, so a listener finds the list
    // already matching the emptied database.
    LoadDayList(picker_->Value());
    emit DatabaseReplaced();
}

void FrmMain::OpenPrintSettings() {
    if (platform::InstalledPrinters().isEmpty()) {
        platform::ShowMessage(platform::MsgIcon::Error, platform::kErrorTitle,
                              QStringLiteral("未打印机，安装打印机后才能使用打印设置功能。"), platform::MsgButtons::Ok,
                              this);
        return;
    }
    // The namespace is needed: the bare name would find this member function, which takes no
    // argument.
    printing::OpenPrintSettings(this);
}

void FrmMain::Relogin() {
    // closeEvent closes the database, which is why it is opened again below. WA_DeleteOnClose
    // defers the deletion to the event loop, so this method can go on running, but from here on it
    // uses no member of the window.
    close();
    try {
        OpenDatabase();
    } catch (const core::AppError& e) {
        // Without the database nobody can sign in: the program ends as at start.
        platform::ShowMessage(platform::MsgIcon::Error, platform::kErrorTitle, e.description());
        // Makes the event loop in main return 1, the same exit code as a failed start.
        QCoreApplication::exit(1);
        return;
    }
    // The sign-in gets the function that creates the next main window; this window is not shown
    // again.
    ShowLogin(ShowMainWindow);
}

}  // namespace mainwindow
