// A window described only by its tables: the example of docs/architecture.md
// ("The window pattern"). Its controls are found by objectName, as every test
// finds them.
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QtTest>

#include <span>
#include <stdexcept>
#include <tuple>

#include "core/session.h"
#include "core/window/windowdesc.h"
#include "platform/combobox.h"
#include "platform/flexgrid.h"
#include "platform/qvbotton.h"
#include "tests/support/reportfixture.h"
#include "tests/support/sessiontest.h"
#include "tests/support/testenv.h"

namespace {

// --- the example, as the architecture notes show it ------------------------
class FrmDemo : public core::DescribedWindow {
public:
    explicit FrmDemo(QWidget* parent = nullptr) : core::DescribedWindow(kDesc, parent) {
        AddFields<FrmDemo, QLineEdit>(this, this,
                                      {
                                          {&FrmDemo::Text1, "Label1", "科室编号", 240, 300, "Text1", 1200, 240, 1800, 315},
                                          {&FrmDemo::Text2, "Label2", "科室名称", 240, 720, "Text2", 1200, 660, 1800, 315},
                                      });
        AddButtons<FrmDemo>(this, this,
                            {
                                {&FrmDemo::ButtnSave, "ButtnSave", "保 存", 240, 1200, 1200, 450, 'S', "保存",
                                 &FrmDemo::ButtnSave_Click},
                                {&FrmDemo::ButtnQuit, "ButtnQuit", "退 出", 1800, 1200, 1200, 450, 'Q', nullptr,
                                 &FrmDemo::reject},
                            });
        Grid = new platform::MSHFlexGrid(this);
        Grid->setObjectName(QStringLiteral("MSHFlexGrid1"));
        SetGridColumns(Grid, {{"科室编号", 1200}, {"科室名称", 2400, 4}});
        ApplyTabOrder();
        CentreOnScreen();
    }

    int saves = 0;

private:
    static constexpr core::WindowDesc kDesc{"FrmDemo", "科室设置", 3600, 3000};

    void ButtnSave_Click() { ++saves; }

    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    platform::Qvbotton* ButtnSave = nullptr;
    platform::Qvbotton* ButtnQuit = nullptr;
    platform::MSHFlexGrid* Grid = nullptr;
};
// ---------------------------------------------------------------------------

// A main window built from the same tables: menus, a submenu, entries with
// shortcuts, handlers and members, a separator, a tool button and a field.
class FrmDemoMain : public core::Described<QMainWindow> {
public:
    FrmDemoMain() : core::Described<QMainWindow>(kDesc) {
        using W = FrmDemoMain;
        auto* client = new QWidget(this);
        setCentralWidget(client);
        AddMenus<W>(this, menuBar(),
                    {
                        {&W::fileMenu, nullptr, "文件(&F)", "文件"},
                        {&W::viewMenu, nullptr, "查看(&V)", "查看"},
                        {&W::lookMenu, &W::viewMenu, "外观", "外观"},
                    });
        AddMenuEntries<W>(this, {
                                    {&W::fileMenu, "新建", "新建m", Qt::CTRL | Qt::Key_N, &W::NewItem},
                                    {&W::fileMenu},
                                    {&W::fileMenu, "退出", "退出", {}, nullptr, core::kNoRight, &W::quitEntry},
                                    {&W::lookMenu, "明亮", "明亮", {}, nullptr, core::kNoRight, &W::brightEntry, true},
                                    {&W::viewMenu, "刷新", "刷新", Qt::Key_F5},
                                });
        AddButtons<W>(this, client, {{&W::ButtnNew, "ButtnNew", "新 建", 120, 60, 870, 870, 0, nullptr, &W::NewItem}});
        AddFields<W, QLineEdit>(this, client, {{&W::Text1, "Label1", "名称", 1200, 120, "Text1", 2000, 60, 1800, 315}});
    }

    using core::WindowTables::ActionNamed;
    using core::WindowTables::ButtonNamed;
    using core::WindowTables::LabelOf;

    int news = 0;
    QMenu* fileMenu = nullptr;
    QMenu* viewMenu = nullptr;
    QMenu* lookMenu = nullptr;
    QAction* quitEntry = nullptr;
    QAction* brightEntry = nullptr;
    platform::Qvbotton* ButtnNew = nullptr;
    QLineEdit* Text1 = nullptr;

private:
    static constexpr core::WindowDesc kDesc{"FrmDemoMain", "演示", 6000, 4500, true};

    void NewItem() { ++news; }
};

// A main window whose entries and button are given by the test: each entry
// runs a command of the window, opens another window or needs a right.
class FrmRows : public core::Described<QMainWindow> {
public:
    using Entries = std::initializer_list<core::MenuEntryRow<FrmRows>>;
    explicit FrmRows(Entries entries, core::UserRight buttonRight = core::kNoRight)
        : core::Described<QMainWindow>(kDesc) {
        using W = FrmRows;
        setCentralWidget(new QWidget(this));
        AddMenus<W>(this, menuBar(), {{&W::menu, nullptr, "文件(&F)", "文件"}});
        AddMenuEntries<W>(this, entries);
        AddButtons<W>(this, centralWidget(),
                      {{&W::button, "ButtnRun", "运 行", 120, 60, 870, 870, 0, nullptr, &W::Run, buttonRight}});
    }

    using core::WindowTables::ActionNamed;
    using core::WindowTables::ApplyRights;

    void Run() { ++runs; }
    // Another window's Open function: remembers its opener.
    static void OpenOther(QWidget* opener) { openers << opener; }

    int runs = 0;
    static inline QList<QWidget*> openers;
    QMenu* menu = nullptr;
    platform::Qvbotton* button = nullptr;

private:
    static constexpr core::WindowDesc kDesc{"FrmRows", "行", 6000, 4500, true};
};

// A dialog opened by RunModal: records what ran on it, in order.
class FrmModal : public core::DescribedWindow {
public:
    explicit FrmModal(QWidget* parent) : core::DescribedWindow(kDesc, parent) {}
    FrmModal(QStringList& log, QWidget* parent) : FrmModal(parent) { external = &log; }

    void Load() { steps << "load"; }
    void CentreOnScreenAndLog() { steps << "centre"; }

    QStringList steps;
    QStringList* external = nullptr;
    QString chosen;

private:
    static constexpr core::WindowDesc kDesc{"FrmModal", "对话", 3000, 2000};
};

// A window that keeps its controls in a set of their own and builds them
// afresh at each opening, from one table of fields of two kinds.
class FrmRebuilt : public core::DescribedWindow {
public:
    struct Controls {
        QLineEdit* name = nullptr;
        platform::ComboBox* kind = nullptr;
        QLineEdit* note = nullptr;
        platform::Qvbotton* run = nullptr;
    };
    struct More {
        int order = 0;
    };
    using Row = core::FieldRow<Controls, core::AnyOf<QLineEdit, platform::ComboBox>, More>;

    explicit FrmRebuilt(QWidget* parent = nullptr) : core::DescribedWindow(kDesc, parent) { Build(); }

    void Build() {
        ui = Controls();
        ForgetBuilt();
        delete body;
        body = new QWidget(this);
        body->resize(size());
        static constexpr Row kFields[] = {
            {&Controls::name, "Label1", "名称", 60, 60, "Text1", 1200, 60, 1500, 300, 1050, 270, {1}},
            {&Controls::kind, "Label2", "类别", 60, 450, "Combo1", 1200, 450, 1500, 300},
            {&Controls::note, nullptr, nullptr, 0, 0, "Text2", 1200, 840, 1500, 300},
        };
        static constexpr core::ButtonRow<FrmRebuilt, Controls> kButtons[] = {
            {.member = &Controls::run, .name = "ButtnRun", .caption = "", .left = 60, .top = 1300, .width = 300,
             .height = 300, .onClick = &FrmRebuilt::Run, .accessibleName = "运行"},
        };
        AddFields(&ui, body, std::span<const Row>(kFields));
        AddButtons(this, &ui, body, std::span<const core::ButtonRow<FrmRebuilt, Controls>>(kButtons));
        ApplyTabOrder();
        body->show();
    }
    void Run() { ++runs; }

    using core::DescribedWindow::ButtonNamed;
    using core::DescribedWindow::LabelOf;

    Controls ui;
    QPointer<QWidget> body;
    int runs = 0;

private:
    static constexpr core::WindowDesc kDesc{"FrmRebuilt", "重建", 3600, 3000};
};

QStringList entryTexts(const QMenu* menu) {
    QStringList out;
    for (QAction* a : menu->actions()) out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

}  // namespace

class TestWindowDesc : public SessionTest {
    Q_OBJECT

public:
    TestWindowDesc() : SessionTest({.signIn = false}) {}

private slots:
    void controlsByObjectName() {
        FrmDemo w;
        QCOMPARE(w.objectName(), QString("FrmDemo"));
        QCOMPARE(w.windowTitle(), QString("科室设置"));
        QCOMPARE(w.size(), QSize(240, 200));  // 3600 x 3000 twips

        auto* text1 = w.findChild<QLineEdit*>("Text1");
        auto* text2 = w.findChild<QLineEdit*>("Text2");
        QVERIFY(text1 && text2);
        QCOMPARE(text1->geometry(), QRect(80, 16, 120, 21));
        QCOMPARE(w.findChild<QLabel*>("Label1")->text(), QString("科室编号"));
        QCOMPARE(w.findChild<QLabel*>("Label1")->buddy(), text1);
        QCOMPARE(w.findChild<QLabel*>("Label2")->buddy(), text2);

        auto* save = w.findChild<platform::Qvbotton*>("ButtnSave");
        QVERIFY(save);
        QCOMPARE(save->Caption(), QString("保 存"));
        save->click();
        save->click();
        QCOMPARE(w.saves, 2);

        auto* grid = w.findChild<platform::MSHFlexGrid*>("MSHFlexGrid1");
        QVERIFY(grid);
        QCOMPARE(grid->Cols(), 2);
        QCOMPARE(grid->TextMatrix(0, 1), QString("科室名称"));
        QCOMPARE(grid->ColWidth(0), 1200);
    }

    void mixedFieldsRebuiltAtEachOpening() {
        FrmRebuilt w;
        for (int opening = 0; opening < 2; ++opening) {
            if (opening) w.Build();
            // Each box of its member's type, received by the set's member.
            QCOMPARE(w.ui.name, w.body->findChild<QLineEdit*>("Text1"));
            QCOMPARE(w.ui.kind, w.body->findChild<platform::ComboBox*>("Combo1"));
            QCOMPARE(w.ui.note, w.body->findChild<QLineEdit*>("Text2"));
            QCOMPARE(w.ui.kind->geometry(), QRect(80, 30, 100, 20));
            // A label of the given size, one of the caption's own, none.
            QLabel* label1 = w.LabelOf(w.ui.name);
            QVERIFY(label1 && label1->parent() == w.body);
            QCOMPARE(label1->geometry(), QRect(4, 4, 70, 18));
            QCOMPARE(w.LabelOf(w.ui.kind)->text(), QString("类别"));
            QCOMPARE(w.LabelOf(w.ui.kind)->size(), w.LabelOf(w.ui.kind)->sizeHint());
            QVERIFY(!w.LabelOf(w.ui.note));
            // The button of this opening, spoken by its name, runs once a click.
            QCOMPARE(w.ButtonNamed("ButtnRun"), w.ui.run);
            QCOMPARE(w.ui.run->accessibleName(), QString("运行"));
            w.ui.run->click();
            QCOMPARE(w.runs, opening + 1);
        }
        // The tab order is this opening's: the earlier controls are gone.
        QCOMPARE(w.findChildren<QLineEdit*>("Text1").size(), 1);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.ui.kind->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.ui.note);
    }

    void tabOrderAndEnterFollowTheTables() {
        FrmDemo w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* text1 = w.findChild<QLineEdit*>("Text1");
        text1->setFocus();
        QTest::keyClick(text1, Qt::Key_Return);  // Enter moves on as Tab does
        QCOMPARE(QApplication::focusWidget(), w.findChild<QLineEdit*>("Text2"));
        QTest::mouseClick(w.findChild<platform::Qvbotton*>("ButtnQuit"), Qt::LeftButton);
        QVERIFY(!w.isVisible());
    }

    void mainWindowFromTheSameTables() {
        FrmDemoMain w;
        QCOMPARE(w.objectName(), QString("FrmDemoMain"));
        QCOMPARE(w.windowTitle(), QString("演示"));
        QCOMPARE(w.size(), QSize(400, 300));  // 6000 x 4500 twips, and sizable
        QVERIFY(w.minimumSize() != w.maximumSize());

        QStringList titles;
        for (QAction* a : w.menuBar()->actions()) titles << a->text();
        QCOMPARE(titles, (QStringList{"文件(&F)", "查看(&V)"}));
        QCOMPARE(entryTexts(w.fileMenu), (QStringList{"新建", "-", "退出"}));
        QCOMPARE(entryTexts(w.viewMenu), (QStringList{"外观", "刷新"}));
        QCOMPARE(entryTexts(w.lookMenu), (QStringList{"明亮"}));
        QCOMPARE(w.findChild<QMenu*>("外观"), w.lookMenu);
        QCOMPARE(w.lookMenu->menuAction()->objectName(), QString("外观"));

        QAction* create = w.findChild<QAction*>("新建m");
        QVERIFY(create);
        QCOMPARE(w.ActionNamed("新建m"), create);
        QCOMPARE(create->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
        QCOMPARE(w.ActionNamed("刷新")->shortcut(), QKeySequence(Qt::Key_F5));
        QVERIFY(w.ActionNamed("退出")->shortcut().isEmpty());
        QCOMPARE(w.ActionNamed("退出"), w.quitEntry);
        QCOMPARE(w.ActionNamed("外观"), w.lookMenu->menuAction());
        QVERIFY(w.brightEntry->isCheckable());
        QVERIFY(!w.quitEntry->isCheckable());
        create->trigger();
        w.ButtnNew->click();
        QCOMPARE(w.news, 2);

        // Names resolve to what the tables built, never to a look-alike child.
        QCOMPARE(w.ButtonNamed("ButtnNew"), w.findChild<platform::Qvbotton*>("ButtnNew"));
        auto* other = new platform::Qvbotton(w.centralWidget());
        other->setObjectName("ButtnOther");
        QVERIFY(!w.ButtonNamed("ButtnOther"));
        QVERIFY(!w.ActionNamed("无此项"));
        QCOMPARE(w.LabelOf(w.Text1), w.findChild<QLabel*>("Label1"));
        QVERIFY(!w.LabelOf(other));
    }

    // A row that carries a command, a right or a key but lacks its caption or
    // its name, or that repeats a name, stops the building of the window.
    void entryRowsWithoutTheirNameFailLoudly() {
        using W = FrmRows;
        QVERIFY_THROWS_EXCEPTION(std::logic_error, W({{&W::menu, "打开", nullptr, {}, &W::OpenOther}}));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, W({{&W::menu, nullptr, "打开", {}, &W::OpenOther}}));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, W({{&W::menu, nullptr, nullptr, {}, &W::Run}}));
        QVERIFY_THROWS_EXCEPTION(std::logic_error,
                                 W({{&W::menu, nullptr, nullptr, {}, nullptr, core::UserRight::BaseData}}));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, W({{&W::menu, "", "打开", Qt::Key_F2}}));
        QVERIFY_THROWS_EXCEPTION(std::logic_error,
                                 W({{&W::menu, "打开", "打开", {}, &W::Run}, {&W::menu, "打开二", "打开", {}, &W::Run}}));
        // The menu's own name is taken too.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, W({{&W::menu, "文件", "文件"}}));
        // A bare row is a separator.
        W plain({{&W::menu, "运行", "运行", {}, &W::Run}, {&W::menu}, {&W::menu, "打开", "打开", {}, &W::OpenOther}});
        QCOMPARE(entryTexts(plain.menu), (QStringList{"运行", "-", "打开"}));
    }

    // An entry runs its window's command or opens another window over this
    // one; a right disables the entry or button of a user without it, and
    // only then.
    void entryRowsRunTheirCommandsAndNeedTheirRights() {
        using W = FrmRows;
        using R = core::UserRight;
        core::Mmain().UserRights = {};
        core::Mmain().UserRights.qx[int(R::BaseData) - 1] = true;
        W::openers.clear();
        W w({{&W::menu, "运行", "运行", Qt::Key_F2, &W::Run, R::BaseData},
             {&W::menu, "打开", "打开", {}, &W::OpenOther, R::TemplatesAndWords},
             {&W::menu, "自由", "自由", {}, &W::OpenOther}},
            R::DataMaintenance);
        w.ActionNamed("运行")->trigger();
        QCOMPARE(w.runs, 1);
        w.ActionNamed("打开")->trigger();
        w.ActionNamed("自由")->trigger();
        QCOMPARE(W::openers, (QList<QWidget*>{&w, &w}));
        QVERIFY(w.button->isEnabled());

        w.ApplyRights();
        QVERIFY(w.ActionNamed("运行")->isEnabled());
        QVERIFY(!w.ActionNamed("打开")->isEnabled());
        QVERIFY(w.ActionNamed("自由")->isEnabled());
        QVERIFY(!w.button->isEnabled());
        // Rights granted later enable nothing again.
        core::Mmain().UserRights.qx.fill(true);
        w.ApplyRights();
        QVERIFY(!w.ActionNamed("打开")->isEnabled());
        core::Mmain().UserRights = {};
    }

    // RunModal builds the window over its opener, runs the steps in order,
    // shows it modally and gives back the closed window; a step answering
    // false ends the opening before the window shows.
    void runModalRunsTheStepsThenTheWindow() {
        QWidget opener;
        opener.setObjectName("opener");
        bool shown = false;
        OnModal("FrmModal", [&](QWidget* w) {
            shown = true;
            QCOMPARE(w->parentWidget(), &opener);
            auto* modal = static_cast<FrmModal*>(w);
            QCOMPARE(modal->steps, (QStringList{"load", "centre", "opener"}));
            modal->chosen = "甲";
            modal->accept();
        });
        std::unique_ptr<FrmModal> closed = core::RunModal<FrmModal>(
            &opener, &FrmModal::Load, &FrmModal::CentreOnScreenAndLog,
            [](FrmModal& w, QWidget* from) { w.steps << from->objectName(); });
        QVERIFY(shown);
        QVERIFY(closed);
        QCOMPARE(closed->chosen, QString("甲"));
        QCOMPARE(closed->result(), int(QDialog::Accepted));

        // Arguments for the constructor come first, as a tuple.
        QStringList log;
        OnModal("FrmModal", [&](QWidget* w) {
            static_cast<FrmModal*>(w)->external->append("shown");
            static_cast<FrmModal*>(w)->reject();
        });
        QVERIFY(core::RunModal<FrmModal>(&opener, std::tie(log), [](FrmModal& w) { w.external->append("step"); }));
        QCOMPARE(log, (QStringList{"step", "shown"}));
        CancelModalChecks();

        // A refused step: the later steps do not run and nothing shows.
        bool later = false;
        OnModal("FrmModal", [&](QWidget* w) {
            shown = false;
            static_cast<QDialog*>(w)->reject();
        });
        shown = true;
        QVERIFY(!core::RunModal<FrmModal>(&opener, [](FrmModal&) { return false; },
                                          [&](FrmModal&) { later = true; }));
        QVERIFY(!later);
        QVERIFY(shown);
        CancelModalChecks();
    }
};

QTEST_MAIN(TestWindowDesc)
#include "test_windowdesc.moc"
