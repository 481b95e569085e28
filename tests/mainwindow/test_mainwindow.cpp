// The main window: its menus with their keys and rights, the tool buttons,
// the empty day list, the skin switch, the status bar, resizing, unloading,
// the printer check, clearing the data and re-login.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "core/data/database.h"
#include "core/data/datasource.h"
#include "core/data/inifile.h"
#include "mainwindow/frmmain.h"
#include "core/session.h"
#include "core/skin/skinhelper.h"
#include "core/skin/skinpalette.h"
#include "core/startup/login.h"
#include "platform/ctltext.h"
#include "platform/dtpicker.h"
#include "platform/folderlayout.h"
#include "platform/flexgrid.h"
#include "platform/menubar.h"
#include "platform/printers.h"
#include "platform/programfolder.h"
#include "platform/qvbotton.h"
#include "printing/printer.h"
#include "tests/support/reportfixture.h"
#include "tests/support/sessiontest.h"
#include "tests/support/testenv.h"

using mainwindow::FrmMain;
using core::Mmain;

namespace {

// Every entry and button that a right can disable.
const QStringList kRightControls = {
    "新建报告", "查看报告m", "修改报告m", "删除报告m", "打印报告m", "用户设置", "科室设置", "开单医师设置",
    "临床诊断设置", "报告项目设置", "打印纸张设置", "系统设置", "检查部位设置", "部位分类设置", "模板管理",
    "词库维护", "查询报告", "统计报告", "备份数据", "还原数据", "清空数据", "查看报告", "修改报告", "删除报告",
    "打印报告", "ButtnNew", "buttnview", "buttnfix", "ButtnDel", "ButtnPrint", "ButtnFind", "ButtnGraph",
};

// Fills the session directly instead of going through the sign-in window. Rights are numbered from
// 1 as in qx1 to qx8 but stored from index 0, so right 5 is qx[4]. Resetting UserRights first
// stops rights of an earlier test from remaining.
void signIn(const QString& id, const QString& name, const QList<int>& rights) {
    Mmain().CurrentUserId = id;
    Mmain().CurrentUserName = name;
    Mmain().UserRights = {};
    for (int r : rights) Mmain().UserRights.qx[r - 1] = true;
}

// Gives the rights 1 to 8 without the listed ones: {1, 2} yields 3, 4, 5, 6, 7, 8, and an empty
// list yields all eight.
QList<int> allRightsBut(const QList<int>& missing) {
    QList<int> rights;
    for (int r = 1; r <= 8; ++r)
        if (!missing.contains(r)) rights << r;
    return rights;
}

// Looks for a menu entry first and then for a tool button, since kRightControls mixes the names of
// both. An unknown name aborts the run, so a misspelt one cannot pass as enabled or disabled.
bool isEnabled(FrmMain* w, const QString& name) {
    if (QAction* a = w->Action(name)) return a->isEnabled();
    if (auto* b = w->findChild<platform::Qvbotton*>(name)) return b->isEnabled();
    qFatal("no control %s", qPrintable(name));
}

// Sorted so that callers can compare it with an expected list whatever the order of
// kRightControls. The expected list has to be sorted in the same way.
QStringList disabledControls(FrmMain* w) {
    QStringList out;
    for (const QString& n : kRightControls)
        if (!isEnabled(w, n)) out << n;
    out.sort();
    return out;
}

// Renders the widget into an image and reads one point of it, so the colour tests check what is
// really painted and not just what a property says.
QColor pixel(QWidget* widget, int x, int y) { return widget->grab().toImage().pixelColor(x, y); }

}  // namespace

class TestMainWindow : public SessionTest {
    Q_OBJECT

    FrmMain* openMain(const QList<int>& rights, const QString& name = QStringLiteral("张三")) {
        // The session has to be filled before the window is made, because the window takes its
        // user label and its disabled entries from it.
        signIn("zs", name, rights);
        FrmMain* w = FrmMain::ShowMainWindow();
        return w;
    }

public:
    // One printer, "PDF", is present from the start. The test for the print settings replaces this
    // list with its own.
    TestMainWindow() : SessionTest({.signIn = false, .skin = true, .printers = {"PDF"}}) {}

protected:
    void setUp() override {
        // Several tests change the skin in the session, so each one starts again from skin 1.
        Mmain().CurrentSkinId = 1;
    }

private slots:
    void rightsDisableTheirEntries_data() {
        QTest::addColumn<QList<int>>("missing");
        QTest::addColumn<QStringList>("disabled");
        QTest::newRow("all rights") << QList<int>{} << QStringList{};
        // A right covers the same command wherever it appears: the tool button, the menu entry
        // whose name ends in m, and the popup entry without it. Right 1 also covers the print
        // options, which makes seven names.
        QTest::newRow("no qx1") << QList<int>{1}
                                << QStringList{"buttnview", "ButtnPrint", "查看报告m", "打印报告m", "查看报告",
                                               "打印报告", "打印纸张设置"};
        QTest::newRow("no qx2") << QList<int>{2}
                                << QStringList{"buttnfix", "ButtnDel", "ButtnNew", "新建报告", "修改报告m",
                                               "删除报告m", "修改报告", "删除报告"};
        // The two rights add up without affecting each other: seven names from right 1 and eight
        // from right 2 give fifteen.
        QTest::newRow("no qx1, qx2")
            << QList<int>{1, 2}
            << QStringList{"buttnview", "ButtnPrint", "查看报告m", "打印报告m", "查看报告", "打印报告", "打印纸张设置",
                           "buttnfix", "ButtnDel", "ButtnNew", "新建报告", "修改报告m", "删除报告m", "修改报告",
                           "删除报告"};
        // These two rights disable nothing in the main window, so the expected list is empty
        // although both are missing.
        QTest::newRow("no qx3, qx4") << QList<int>{3, 4} << QStringList{};
        QTest::newRow("no qx5") << QList<int>{5}
                                << QStringList{"用户设置", "科室设置", "开单医师设置", "临床诊断设置", "系统设置",
                                               "报告项目设置", "检查部位设置", "部位分类设置"};
        QTest::newRow("no qx6") << QList<int>{6} << QStringList{"词库维护", "模板管理"};
        QTest::newRow("no qx7") << QList<int>{7} << QStringList{"查询报告", "统计报告", "ButtnGraph", "ButtnFind"};
        QTest::newRow("no qx8") << QList<int>{8} << QStringList{"备份数据", "还原数据", "清空数据"};
    }
    void rightsDisableTheirEntries() {
        QFETCH(QList<int>, missing);
        QFETCH(QStringList, disabled);
        // Only the listed rights are withheld, so any other disabled name in the result points to
        // an entry tied to the wrong right.
        FrmMain* w = openMain(allRightsBut(missing));
        disabled.sort();
        QCOMPARE(disabledControls(w), disabled);
        // The rights hold after a skin switch, and nothing is enabled again.
        w->Action("海洋")->trigger();
        QCOMPARE(disabledControls(w), disabled);
        // Entries that no right governs stay enabled.
        for (const char* free : {"DICOM图像转换参数", "DICOM图像发送参数", "脚踏开关端口设置", "密码设置", "金属",
                                 "秋实", "海洋", "重新登录", "退出"})
            QVERIFY2(w->Action(QString::fromUtf8(free))->isEnabled(), free);
    }

    void entriesHaveTheirCaptionsAndKeys_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QKeySequence>("key");
        // The entry's name doubles as the name of the data row. An empty key, written {}, means
        // that the entry must have no shortcut, so one added by accident fails the comparison.
        const auto row = [](const char* menu, const char* name, const char* caption, QKeySequence key) {
            QTest::newRow(name) << QString::fromUtf8(menu) << QString::fromUtf8(name) << QString::fromUtf8(caption)
                                << key;
        };
        row("报告", "新建报告", "新建报告", QKeySequence(Qt::Key_F2));
        // The names ending in m belong to the menu bar and carry the keys. The popup has entries
        // of the same captions under the names without m.
        row("报告", "查看报告m", "查看报告", QKeySequence(Qt::Key_F4));
        row("报告", "修改报告m", "修改报告", QKeySequence(Qt::Key_F3));
        row("报告", "删除报告m", "删除报告", QKeySequence(Qt::Key_Delete));
        row("报告", "打印报告m", "打印报告", QKeySequence(Qt::Key_F8));
        row("设置", "用户设置", "用户设置", QKeySequence(Qt::CTRL | Qt::Key_U));
        row("设置", "科室设置", "科室设置", QKeySequence(Qt::CTRL | Qt::Key_K));
        // Name and caption differ here, and the lookup goes by name. Changing the caption must
        // therefore not change the name that the rights and the tests use.
        row("设置", "开单医师设置", "申请医师设置", QKeySequence(Qt::CTRL | Qt::Key_M));
        row("设置", "临床诊断设置", "临床诊断设置", QKeySequence(Qt::CTRL | Qt::Key_J));
        row("设置", "报告项目设置", "报告项目设置", {});
        row("设置", "打印纸张设置", "打印选项设置", {});
        row("设置", "DICOM图像转换参数", "DICOM图像转换参数", {});
        row("设置", "DICOM图像发送参数", "DICOM图像发送参数", {});
        row("设置", "脚踏开关端口设置", "脚踏开关端口设置...", {});
        row("设置", "系统设置", "系统设置...", {});
        row("设置", "密码设置", "密码设置...", {});
        row("模板", "检查部位设置", "检查部位设置", QKeySequence(Qt::CTRL | Qt::Key_B));
        row("模板", "部位分类设置", "部位分类设置", QKeySequence(Qt::CTRL | Qt::Key_L));
        row("模板", "模板管理", "模板管理", {});
        row("模板", "词库维护", "词库维护", {});
        row("维护", "查询报告", "查询报告", QKeySequence(Qt::Key_F9));
        row("维护", "统计报告", "统计报告", QKeySequence(Qt::Key_F12));
        row("维护", "备份数据", "备份数据", {});
        row("维护", "还原数据", "还原数据", {});
        row("维护", "清空数据", "清空数据", {});
        row("系统", "皮肤选择", "皮肤选择", {});
        // 皮肤选择 is used twice: as an entry of the 系统 menu in the row above, and as the submenu that
        // owns the three skins.
        row("皮肤选择", "金属", "金属时代", {});
        row("皮肤选择", "秋实", "山野春色", {});
        row("皮肤选择", "海洋", "海洋世界", {});
        row("系统", "重新登录", "重新登录", {});
        row("系统", "退出", "退出", QKeySequence(Qt::CTRL | Qt::Key_E));
    }
    void entriesHaveTheirCaptionsAndKeys() {
        QFETCH(QString, menu);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QKeySequence, key);
        FrmMain* w = openMain(allRightsBut({}));
        QAction* a = w->Action(name);
        QVERIFY(a);
        QCOMPARE(a->text(), caption);
        QCOMPARE(a->shortcut(), key);
        // The entry has to be in the named menu itself. Finding it by name alone would not show
        // which menu it sits in.
        auto* owner = w->findChild<QMenu*>(menu);
        QVERIFY(owner);
        QVERIFY(owner->actions().contains(a));
    }

    // Each entry that opens another window is found by its name and opens
    // that window modally over the main window.
    void entriesOpenTheirWindows_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("window");
        for (const auto& [name, window] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"用户设置", "FrmJCdoctor"},       {"科室设置", "FrmJCsection"},
                 {"开单医师设置", "FrmJCbgdc"},     {"临床诊断设置", "FrmJCsmjs"},
                 {"报告项目设置", "Frmbgxm"},       {"DICOM图像转换参数", "FrmdcmConv"},
                 {"DICOM图像发送参数", "FrmdcmSend"}, {"脚踏开关端口设置", "FrmComset"},
                 {"系统设置", "FrmJCpz"},           {"密码设置", "FrmPassword"},
                 {"检查部位设置", "FrmMBpart"},     {"部位分类设置", "FrmMBassort"},
                 {"模板管理", "FrmMBmanager"},      {"词库维护", "Frmck"},
             })
            QTest::newRow(name) << QString::fromUtf8(name) << QString::fromUtf8(window);
    }
    void entriesOpenTheirWindows() {
        QFETCH(QString, name);
        QFETCH(QString, window);
        FrmMain* w = openMain(allRightsBut({}));
        QAction* entry = w->Action(name);
        QVERIFY(entry);
        // Stays null if no window of the expected name appears, so the final comparison with the
        // main window fails in that case too.
        QWidget* opened = nullptr;
        // Registered before the trigger, because the modal window runs inside trigger(). The
        // handler notes the parent first and then closes the window, which lets trigger() return.
        OnModal(window, [&](QWidget* modal) {
            opened = modal->parentWidget();
            modal->close();
        });
        entry->trigger();
        QCOMPARE(opened, static_cast<QWidget*>(w));
    }

    void menusInTheirOrder() {
        FrmMain* w = openMain(allRightsBut({}));
        QStringList titles;
        for (QAction* a : w->menuBar()->actions()) titles << a->text();
        QCOMPARE(titles, (QStringList{"报告(&R)", "设置(&S)", "模板(&M)", "维护(&F)", "系统(&Y)"}));
        // Separators become "-", so the comparisons check the grouping of the entries as well as
        // their order.
        const auto captions = [](QMenu* m) {
            QStringList out;
            for (QAction* a : m->actions()) out << (a->isSeparator() ? QStringLiteral("-") : a->text());
            return out;
        };
        QCOMPARE(captions(w->findChild<QMenu*>("设置")),
                 (QStringList{"用户设置", "科室设置", "申请医师设置", "临床诊断设置", "-", "报告项目设置",
                              "打印选项设置", "-", "DICOM图像转换参数", "DICOM图像发送参数", "脚踏开关端口设置...", "-",
                              "系统设置...", "密码设置..."}));
        QCOMPARE(captions(w->findChild<QMenu*>("模板")),
                 (QStringList{"检查部位设置", "部位分类设置", "-", "模板管理", "词库维护"}));
        QCOMPARE(captions(w->findChild<QMenu*>("维护")),
                 (QStringList{"查询报告", "统计报告", "-", "备份数据", "还原数据", "清空数据"}));
        QCOMPARE(captions(w->findChild<QMenu*>("系统")), (QStringList{"皮肤选择", "-", "重新登录", "退出"}));
        QCOMPARE(captions(w->findChild<QMenu*>("皮肤选择")), (QStringList{"金属时代", "山野春色", "海洋世界"}));
        // The popup is a menu of its own with four entries, so it is checked apart from the menus
        // of the bar.
        QCOMPARE(captions(w->PopupMenu()), (QStringList{"查看报告", "修改报告", "删除报告", "打印报告"}));
    }

    void windowShell() {
        FrmMain* w = openMain(allRightsBut({}), "王五");
        QCOMPARE(w->objectName(), QString("FrmMain"));
        QCOMPARE(w->windowTitle(), QString("Sonvara"));
        QVERIFY(w->isMaximized());
        QCOMPARE(w->findChild<QLabel*>("LabUser")->text(), QString("用户: 王五"));
        auto* label1 = w->findChild<QLabel*>("Label1");
        QCOMPARE(label1->text(), QString("列表日期："));
        QCOMPARE(label1->buddy(), w->ListDatePicker());
        QCOMPARE(w->ListDatePicker()->Value(), QDate::currentDate());
        QCOMPARE(w->ListDatePicker()->displayFormat(), QString("yyyy-MM-dd"));
        QStringList captions;
        for (const char* n : {"ButtnNew", "buttnview", "buttnfix", "ButtnDel", "ButtnPrint", "ButtnFind", "ButtnGraph"})
            captions << w->findChild<platform::Qvbotton*>(n)->Caption();
        QCOMPARE(captions, (QStringList{"新建报告", "查看报告", "修改报告", "删除报告", "打印报告", "查询报告",
                                        "统计报告"}));
        // The tool bar's 66 and the status bar's 25 pixels frame the day list: it starts at y =
        // 66, and the resizing test subtracts both from the client height.
        QCOMPARE(w->findChild<QWidget*>("Pictool")->height(), 66);
        QCOMPARE(w->findChild<QWidget*>("PicStatusBar")->height(), 25);
        QCOMPARE(w->DayList()->objectName(), QString("MSHFlexGrid1"));
        QCOMPARE(w->DayList()->y(), 66);
        // The skin helper was made anew, coloured and attached.
        core::SkinHelperObject* helper = Mmain().SkinHelper;
        QVERIFY(helper);
        QVERIFY(helper->IsAttached(w));
        QCOMPARE(helper->FrameColor(), core::Skin().FrameColor);
        QCOMPARE(helper->AccentLightColor(), core::Skin().AccentLightColor);
        // The helper is taken from the session, not from the window, since it is shared state that
        // each load of the main window replaces.
        QCOMPARE(helper->Option(), 0);
        QVERIFY(w->MenuBarControl()->IsBuilt());
    }

    void emptyDayList() {
        FrmMain* w = openMain(allRightsBut({}));
        platform::MSHFlexGrid* g = w->DayList();
        // One heading row and one blank row. The blank row is what the first report fills, so a
        // list without reports still counts 2 rows.
        QCOMPARE(g->Rows(), 2);
        QCOMPARE(g->FixedRows(), 1);
        QCOMPARE(g->Cols(), 12);
        const QStringList headings = {"检查号", "病人姓名", "性别", "年龄", "科室", "住院号",
                                      "门诊号", "申请医师", "报告日期", "检查医师", "诊断意见", "序号"};
        // Widths in twips for the first ten columns only. The last two are checked separately,
        // since one depends on the screen and the other is hidden.
        const QList<int> widths = {1100, 1000, 660, 660, 1400, 1400, 1400, 1200, 1310, 1200};
        for (int c = 0; c < 12; ++c) {
            QCOMPARE(g->TextMatrix(0, c), headings[c]);
            QCOMPARE(g->TextMatrix(1, c), QString());
            QCOMPARE(g->ColAlignmentFixed(c), 4);
            // Column 10, 诊断意见, is the only one whose cells are aligned differently from its
            // heading; the rest use the same alignment for both.
            QCOMPARE(g->ColAlignment(c), c == 10 ? 1 : 4);
            if (c < 10) QCOMPARE(g->ColWidth(c), widths[c]);
        }
        const int screen = QGuiApplication::primaryScreen()->geometry().width();
        // Screen pixels beyond 1024 go to this column at 15 twips each. A screen 1920 wide gives
        // 4000 + 896 * 15 = 17440, and one of 1024 or less gives 4000.
        QCOMPARE(g->ColWidth(10), 4000 + (screen > 1024 ? (screen - 1024) * 15 : 0));
        // The key column has no width. It stays in the grid so that a row can be traced to its
        // report, without being shown.
        QCOMPARE(g->ColWidth(11), 0);
        QCOMPARE(g->HighLight(), platform::MSHFlexGrid::HighLightNever);
        QCOMPARE(g->GridColor(), platform::WinColorValue(0xFFFFFF));
        // 21 pixels at 15 twips each, which is 315.
        QCOMPARE(g->RowHeight(0), 21 * 15);
        // On an empty list the current cell is in the hidden column, so no visible cell is marked
        // as current.
        QCOMPARE(g->Col(), 11);
        QCOMPARE(g->ColSel(), 11);
    }

    void skinSwitch_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("id");
        // The ids do not follow the order of the menu: 金属 is 1, 海洋 is 2 and 秋实, the middle entry,
        // is 3.
        QTest::newRow("海洋世界") << "海洋" << 2;
        QTest::newRow("山野春色") << "秋实" << 3;
        QTest::newRow("金属时代") << "金属" << 1;
    }
    void skinSwitch() {
        QFETCH(QString, entry);
        QFETCH(int, id);
        // Starts from a skin other than the one to be chosen: 3 when switching to 2, otherwise 2.
        // Starting from the same one would let a switch that does nothing pass.
        Mmain().CurrentSkinId = id == 2 ? 3 : 2;
        // The id in the session and the palette in use are separate, so both are set before the
        // window loads and paints itself.
        core::ApplySkinPalette(Mmain().CurrentSkinId);
        FrmMain* w = openMain(allRightsBut({}));
        // A fixed size makes sure that the points read below, such as x = 500 in the tool bar, lie
        // inside the widgets.
        w->resize(900, 600);
        // Noted before the switch, so the later comparison with builds + 1 shows that the menu bar
        // was rebuilt exactly once.
        const int builds = w->MenuBarControl()->BuildCount();
        w->Action(entry)->trigger();
        // The choice has to reach the options file as well as the session, or it would be lost
        // when the program ends.
        QCOMPARE(core::ReadIniValue("system", "skinid", "", platform::OptionsFile()), QString::number(id));
        QCOMPARE(Mmain().CurrentSkinId, id);
        const core::SkinPalette expected = core::SkinPaletteOf(id);
        QCOMPARE(core::Skin().FrameColor, expected.FrameColor);
        // Only the chosen entry carries the check mark.
        for (const char* e : {"金属", "秋实", "海洋"})
            QCOMPARE(w->Action(QString::fromUtf8(e))->isChecked(), entry == QString::fromUtf8(e));
        // Every element shows the new skin.
        QWidget* status = w->findChild<QWidget*>("PicStatusBar");
        // Three points tell the parts of the status bar apart: its top line has a colour of its
        // own, while the left edge and the bottom line take the frame colour.
        QCOMPARE(pixel(status, 10, 0), platform::WinColor(expected.StatusBarTopColor));
        QCOMPARE(pixel(status, 0, 5), platform::WinColor(expected.FrameColor));
        QCOMPARE(pixel(status, 10, status->height() - 1), platform::WinColor(expected.FrameColor));
        QWidget* tool = w->findChild<QWidget*>("Pictool");
        QCOMPARE(pixel(tool, 500, 0), platform::WinColor(expected.FrameColor));
        // The point must fall on the bare tool bar. A button placed at x = 500 would change the
        // colour read here and fail the test without any fault in the skin.
        QCOMPARE(pixel(tool, 500, 30), platform::WinColor(expected.ToolbarBackColor));
        QCOMPARE(pixel(w->findChild<QWidget*>("Linetool2"), 0, 10), platform::WinColor(expected.FrameColor));
        auto* button = w->findChild<platform::Qvbotton*>("ButtnNew");
        QCOMPARE(button->Color(platform::Qvbotton::ColorFrame), expected.FrameColor);
        platform::ucQvmenuBarV3* bar = w->MenuBarControl();
        // The menu bar keeps its colours by number, and each number is paired with the palette
        // entry it must receive. Two of them, 0x68030005 and 0x68030000, take the same accent
        // colour.
        QCOMPARE(bar->Color(0x68030013), expected.MenuBarColor1);
        QCOMPARE(bar->Color(0x68030011), expected.MenuBarColor2);
        QCOMPARE(bar->Color(0x68030010), expected.MenuBarColor3);
        QCOMPARE(bar->Color(0x6803000F), expected.ButtonColor5);
        QCOMPARE(bar->Color(0x6803000E), expected.ButtonColor6);
        QCOMPARE(bar->Color(0x68030006), expected.AccentLightColor);
        QCOMPARE(bar->Color(0x68030005), expected.AccentColor);
        QCOMPARE(bar->Color(0x68030000), expected.AccentColor);
        QCOMPARE(bar->Color(0x6803000D), expected.MenuBarColor4);
        QCOMPARE(bar->BuildCount(), builds + 1);
        // The popup is not part of the bar, so it has to be given the bar's style again after each
        // switch.
        QCOMPARE(w->PopupMenu()->styleSheet(), bar->styleSheet());
        QVERIFY(bar->styleSheet().contains(platform::WinColor(expected.MenuBarColor3).name()));
        QVERIFY(bar->IsBuilt());
        // After the rebuild the top menus must still be visible, not just exist.
        for (QMenu* m : w->TopMenus()) QVERIFY(m->menuAction()->isVisible());
        QCOMPARE(Mmain().SkinHelper->FrameColor(), expected.FrameColor);
        QCOMPARE(Mmain().SkinHelper->AccentColor(), expected.AccentColor);
    }

    void checkMarkAtLoad_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("checked");
        QTest::newRow("1") << 1 << "金属";
        QTest::newRow("2") << 2 << "海洋";
        QTest::newRow("3") << 3 << "秋实";
        // No entry stands for skin 7, so none may be checked. An unknown id must not fall back to
        // marking one of the three.
        QTest::newRow("7") << 7 << "";
    }
    void checkMarkAtLoad() {
        QFETCH(int, id);
        QFETCH(QString, checked);
        // Replaces the 1 from setUp() before the window is made, because the check mark is set
        // while the window loads.
        Mmain().CurrentSkinId = id;
        FrmMain* w = openMain(allRightsBut({}));
        for (const char* e : {"金属", "秋实", "海洋"})
            QCOMPARE(w->Action(QString::fromUtf8(e))->isChecked(), checked == QString::fromUtf8(e));
    }

    void gridFollowsTheWindowAboveItsLeastSize() {
        FrmMain* w = openMain(allRightsBut({}));
        // The main window opens maximized, so it is brought to its normal state before sizes are
        // given to it.
        w->showNormal();
        w->resize(800, 500);
        QWidget* client = w->centralWidget();
        platform::MSHFlexGrid* g = w->DayList();
        QCOMPARE(g->width(), client->width());
        // The day list takes what is left of the client area between the tool bar of 66 and the
        // status bar of 25 pixels.
        QCOMPARE(g->height(), client->height() - 66 - 25);
        const QSize before = g->size();
        // The limits count the window's frame, as its outer size does.
        const int frameW = w->frameGeometry().width() - w->width();
        const int frameH = w->frameGeometry().height() - w->height();
        // The outer width becomes 373 pixels, and 373 * 15 = 5595 twips. At this width the day
        // list must keep its former size, even though the height is still large enough.
        w->resize(373 - frameW, 500);  // 5595 twips wide
        QCOMPARE(g->size(), before);
        // Now the width is ample and the height is at its limit, 266 * 15 = 3990 twips. One
        // dimension at its limit is enough to hold the day list still.
        w->resize(800, 266 - frameH);  // 3990 twips high
        QCOMPARE(g->size(), before);
        // One pixel more in both directions, 374 and 267, passes both limits, so the day list is
        // resized again.
        w->resize(374 - frameW, 267 - frameH);  // 5610 x 4005 twips: the grid follows
        QCOMPARE(g->width(), client->width());
        // The tool bar and the status bar follow every size.
        QCOMPARE(w->findChild<QWidget*>("Pictool")->width(), client->width());
        QCOMPARE(w->findChild<QWidget*>("PicStatusBar")->y(), client->height() - 25);
        // An ordinary size afterwards shows that the limits leave nothing behind that would stop
        // the day list from following.
        w->resize(700, 450);
        QCOMPARE(g->width(), client->width());
    }

    void pickerChangesOnlyFromTheUser() {
        FrmMain* w = openMain(allRightsBut({}));
        platform::DTPicker* picker = w->ListDatePicker();
        QSignalSpy changed(picker, &platform::DTPicker::Change);
        // A value set by the program must not raise Change; otherwise code that sets the date
        // would set off whatever is connected to the user's changes.
        picker->SetValue(QDate(2024, 5, 6));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(picker->text(), QString("2024-05-06"));
        picker->setFocus();
        // The arrow key steps the selected section, so the day has to be selected for 6 to become
        // 7. With the year or month selected the date would differ.
        picker->setSelectedSection(QDateTimeEdit::DaySection);
        QTest::keyClick(picker, Qt::Key_Up);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(picker->Value(), QDate(2024, 5, 7));
    }

    void commandsFromMenusButtonsAndPopup() {
        FrmMain* w = openMain(allRightsBut({}));
        // 查看报告 on the empty list answers with its message each time.
        const auto viewRefusals = [&] {
            return std::count_if(env.messages.begin(), env.messages.end(), [](const auto& m) {
                return m.text == QString("当前数据记录为空，不能进行查看操作");
            });
        };
        w->findChild<platform::Qvbotton*>("buttnview")->click();
        w->Action("查看报告m")->trigger();
        w->Action("查看报告")->trigger();
        // The button, the menu entry and the popup entry must each reach the same command, which
        // gives one refusal for each of the three.
        QCOMPARE(viewRefusals(), 3);
        // 新建报告 opens the report editor: close it each time without saving.
        int editors = 0;
        const auto closeEditor = [&](QWidget* editor) {
            ++editors;
            // The answer is queued before close(), because the editor may ask about saving while
            // it closes and the question would then need its No at once.
            env.answers.push_back(platform::MsgAnswer::No);
            editor->close();
        };
        OnModal("DataRecord", closeEditor);
        w->findChild<platform::Qvbotton*>("ButtnNew")->click();
        // The handler is registered again for the second opening, just as it was for the first.
        OnModal("DataRecord", closeEditor);
        w->Action("新建报告")->trigger();
        QCOMPARE(editors, 2);
        // 查询报告 opens the query window: close it again.
        int queries = 0;
        OnModal("Frmfind", [&](QWidget* query) {
            ++queries;
            query->close();
        });
        w->findChild<platform::Qvbotton*>("ButtnFind")->click();
        QCOMPARE(queries, 1);
    }

    // The entries' keys work from the day list, which usually has the focus.
    void keysReachTheirEntriesFromTheDayList() {
        FrmMain* w = openMain(allRightsBut({}));
        // Shortcuts of a window's entries work only while that window is active, so it is made
        // active explicitly before any key is sent.
        QApplication::setActiveWindow(w);
        w->DayList()->setFocus();
        // The spies count how often each entry is triggered. They show that a key reached its
        // entry once and was not used up by the day list.
        QSignalSpy view(w->Action("查看报告m"), &QAction::triggered);
        QSignalSpy remove(w->Action("删除报告m"), &QAction::triggered);
        QSignalSpy stats(w->Action("统计报告"), &QAction::triggered);
        QTest::keyClick(w->DayList(), Qt::Key_F4);
        QTest::keyClick(w->DayList(), Qt::Key_Delete);
        // F12 opens the statistics window over the main window.
        bool statisticsShown = false;
        // Must be in place before F12 is sent: the statistics window is closed from this handler,
        // and the key event does not return before that.
        OnModal("FrmTJ", [&statisticsShown](QWidget* modal) {
            statisticsShown = true;
            modal->close();
        });
        QTest::keyClick(w->DayList(), Qt::Key_F12);
        QCOMPARE(view.count(), 1);
        QCOMPARE(remove.count(), 1);
        QCOMPARE(stats.count(), 1);
        // The entries ran their commands: 查看报告 and 删除报告 refuse on the empty list.
        QCOMPARE(env.messages.size(), 2);
        QCOMPARE(env.messages[0].text, QString("当前数据记录为空，不能进行查看操作"));
        QCOMPARE(env.messages[1].text, QString("当前数据记录为空，不能进行删除操作"));
        QVERIFY(statisticsShown);
    }

    void printSettingsNeedAPrinter() {
        FrmMain* w = openMain(allRightsBut({}));
        // With an empty printer list the entry stays enabled but answers with an error and opens
        // no window.
        platform::SetPrinterListFunction([] { return QStringList{}; });
        w->Action("打印纸张设置")->trigger();
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].text, QString("未打印机，安装打印机后才能使用打印设置功能。"));
        QCOMPARE(env.messages[0].title, QString("错误"));
        QCOMPARE(env.messages[0].icon, platform::MsgIcon::Error);
        // The list is replaced while the window is open, so the entry has to ask for the printers
        // each time and not rely on an earlier result.
        platform::SetPrinterListFunction([] { return QStringList{"HP"}; });
        bool shown = false;
        OnModal("Frmprintset", [&](QWidget* settings) {
            shown = true;
            settings->close();
        });
        w->Action("打印纸张设置")->trigger();
        QVERIFY(shown);  // the print settings window opened
        // The count is still 1 from the first attempt, so the second gave no message.
        QCOMPARE(env.messages.size(), 1);
        printing::ResetCurrentPrinter();
    }

    void unloadClosesTheDatabase() {
        FrmMain* w = openMain(allRightsBut({}));
        core::SkinHelperObject* helper = Mmain().SkinHelper;
        // Becomes null by itself once the window is deleted, which a plain pointer would not show.
        QPointer<FrmMain> guard(w);
        w->Action("退出")->trigger();
        QVERIFY(!core::IsDatabaseOpen());
        // The window is closed but not yet deleted, so w may still be used here. These checks have
        // to stay ahead of the call that runs the waiting deletions.
        QVERIFY(!helper->IsAttached(w));
        QVERIFY(!w->MenuBarControl()->IsBuilt());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guard.isNull());
        QVERIFY(!FrmMain::Current());
        // The helper outlives the window until the next load replaces it.
        QCOMPARE(Mmain().SkinHelper, helper);
    }

    void clearDataAsksAndKeepsWhatTheProgramNeeds() {
        // Puts a row into four of the tables that must be emptied, so that their count of 0 later
        // means the rows were deleted and not that there were none.
        env.sql("insert into reports (brname, rpdate, obligate5) values ('甲', '2024-01-02', 'A1')");
        env.sql("insert into section values ('1', '内科')");
        env.sql("insert into zymc (name, fl) values ('肝', 'V')");
        env.sql("insert into Study (StudyUID, Status) values ('1.2', '1')");
        // This table is treated differently: its rows must stay and only their text must go. One
        // cell gets a text so that there is something to clear.
        env.sql("update cyms set txtms = '肝脏大小正常' where flid = 1 and \"row\" = 0 and col = 0");
        env.sql("insert into \"user\" (userid, username, qx1) values ('ls', '李四', 1)");
        // The argument is joined to the end of the query, so it may carry a condition, as in "cyms
        // where txtms is not null". The user table needs its quotes because user is a reserved
        // word in SQL.
        const auto count = [](const QString& table) {
            return core::QueryRecords("select count(*) from " + table).rs().Value(0).toInt();
        };
        // Counted before clearing, so the test does not depend on how many cells a new database
        // has.
        const int cells = count("cyms");
        FrmMain* w = openMain(allRightsBut({}));
        // The first round answers No, and the report inserted above must still be there
        // afterwards.
        env.answers.push_back(platform::MsgAnswer::No);
        w->Action("清空数据")->trigger();
        QCOMPARE(env.messages.size(), 1);
        const platform::MessageRequest q = env.messages[0];
        QCOMPARE(q.text, QString("执行此操作,将删除数据库中全部数据,数据将永远丢失,你确认清空数据库吗?"));
        QCOMPARE(q.title, QString("请注意"));
        QCOMPARE(q.icon, platform::MsgIcon::None);
        QCOMPARE(q.buttons, platform::MsgButtons::YesNo);
        QCOMPARE(count("reports"), 1);

        // Created after the refused round, so the single signal counted belongs to the round that
        // was confirmed.
        QSignalSpy replaced(w, &FrmMain::DatabaseReplaced);
        w->Action("清空数据")->trigger();  // Yes
        QCOMPARE(replaced.count(), 1);
        for (const char* t : {"reports", "section", "doctor", "checkjs", "bodypart", "assortpart", "templet", "zymc",
                              "Study"})
            QCOMPARE(count(QString::fromUtf8(t)), 0);
        // The user that came with the database and the one inserted above both remain; clearing
        // must not lock anyone out.
        QCOMPARE(count("\"user\""), 2);
        // These rows come with a new database and are not the user's data, so their number must be
        // unchanged.
        QCOMPARE(count("bgxm"), 23);
        QCOMPARE(count("DCMConvertCS"), 2);
        QCOMPARE(count("cyms"), cells);
        QCOMPARE(count("cyms where txtms is not null"), 0);
        // One question for each round and nothing more, so a successful clearing reports no
        // further message.
        QCOMPARE(env.messages.size(), 2);
    }

    void reloginShowsTheNewUserWithTheirRights() {
        // The new user has rights 1 and 7 only and a null password, which the sign-in below
        // matches with an empty text.
        env.sql("insert into \"user\" (userid, username, userpassword, qx1, qx2, qx3, qx4, qx5, qx6, qx7, qx8) "
                 "values ('ls', '李四', null, 1, 0, 0, 0, 0, 0, 1, 0)");
        QPointer<FrmMain> first = openMain(allRightsBut({}), "管理员");
        // Changed after the first window has loaded with skin 1. The second window must pick up 2
        // from the session, which the check mark at the end confirms.
        Mmain().CurrentSkinId = 2;
        first->Action("重新登录")->trigger();
        // Carries out the deletion queued by closing the window, since no event loop is running in
        // this test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());
        // Unlike 退出, which leaves the database closed, a re-login needs it open for the sign-in
        // that follows.
        QVERIFY(core::IsDatabaseOpen());
        QWidget* login = nullptr;
        // The sign-in window is not a child of the main window, so it is looked for among the
        // top-level widgets. Only a visible one counts, as a hidden one could not be used to sign
        // in.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == "login" && top->isVisible()) login = top;
        QVERIFY(login);
        login->findChild<platform::Ctltext*>("Text1")->SetText("ls");
        login->findChild<platform::Ctltext*>("Text2")->SetText("");
        login->findChild<platform::Qvbotton*>("buttonlogin")->click();
        FrmMain* second = FrmMain::Current();
        QVERIFY(second);
        QCOMPARE(second->findChild<QLabel*>("LabUser")->text(), QString("用户: 李四"));
        // The names governed by the missing rights that disable something, 2, 5, 6 and 8: 8 + 8 +
        // 2 + 3 = 21. Rights 3 and 4 are missing too but add nothing.
        QStringList expected = {"buttnfix", "ButtnDel", "ButtnNew", "新建报告", "修改报告m", "删除报告m", "修改报告",
                                "删除报告", "用户设置", "科室设置", "开单医师设置", "临床诊断设置", "系统设置",
                                "报告项目设置", "检查部位设置", "部位分类设置", "词库维护", "模板管理", "备份数据",
                                "还原数据", "清空数据"};
        expected.sort();
        QCOMPARE(disabledControls(second), expected);
        // The skin stays the current one.
        QVERIFY(second->Action("海洋")->isChecked());
    }

    // Two program folders of one user share the data source: after the
    // second has started (and pointed it at its own data.mdb), a re-login in
    // the first still works on the first folder's database.
    void reloginAfterASecondFolderStartedKeepsThisFolder() {
        // The day list opens on the current date, so the report must carry today's date to appear
        // in it.
        const QString today = QDate::currentDate().toString("yyyy-MM-dd");
        InsertReport({{"obligate5", "HERE1"}, {"pgdate", today}, {"rpdate", today}});
        QPointer<FrmMain> first = openMain(allRightsBut({}), "管理员");
        QTemporaryDir otherFolder;
        QString error;
        QVERIFY2(platform::PrepareProgramFolder(otherFolder.path(), &error), qPrintable(error));
        // Points the shared source name at the other folder's database while the first window is
        // open, as a second start of the program would.
        core::CreateDataSource(core::kDataSourceName, otherFolder.path() + "/data.mdb");

        first->Action("重新登录")->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());
        QWidget* login = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == "login" && top->isVisible()) login = top;
        QVERIFY(login);
        login->findChild<platform::Ctltext*>("Text1")->SetText("admin");
        login->findChild<platform::Qvbotton*>("buttonlogin")->click();
        FrmMain* second = FrmMain::Current();
        QVERIFY(second);
        platform::MSHFlexGrid* list = second->DayList();
        // The heading and one report. The report HERE1 exists only in this folder's database, so
        // seeing it shows which file was read.
        QCOMPARE(list->Rows(), 2);
        QCOMPARE(list->TextMatrix(1, 0), QString("HERE1"));
        // The connection reads this folder's file, and the source points at it.
        QCOMPARE(core::QueryRecords("select count(*) from reports").rs().Value(0).toInt(), 1);
        // Reads the data source's settings from the test's own home folder, to check that the
        // re-login also pointed the shared name back at this folder.
        QSettings odbc(env.home() + "/.odbc.ini", QSettings::IniFormat);
        QCOMPARE(odbc.value("DUvozori/Database").toString(), env.path("data.mdb"));
        second->close();
    }

    // Closing the main window for a re-login inside the running event loop
    // must not end the program: the sign-in window takes over.
    void reloginInTheEventLoopKeepsTheProgramRunning() {
        QPointer<FrmMain> first = openMain(allRightsBut({}));
        bool loginShown = false;
        // A delay of 0 runs the re-login as soon as the event loop has started, which is the
        // situation under test. Calling it directly would run it before exec().
        QTimer::singleShot(0, first, [&] { first->Action("重新登录")->trigger(); });
        // Tied to the application and not to the first window, which is gone by then; a timer tied
        // to that window would never fire.
        QTimer::singleShot(300, qApp, [&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->objectName() == "login" && top->isVisible()) loginShown = true;
            QCoreApplication::exit(5);
        });
        // The code 5 can only come from the second timer. If closing the main window had ended the
        // loop, exec() would have returned earlier with another value.
        QCOMPARE(QCoreApplication::exec(), 5);
        // No forced deletion is needed here, because the running event loop has already carried it
        // out.
        QVERIFY(first.isNull());
        QVERIFY(loginShown);
    }
};

QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
