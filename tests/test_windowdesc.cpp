// A window described only by its tables: the example of docs/architecture.md
// ("Adding a window"). Its controls are found by objectName, as every test
// finds them.
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include "core/window/windowdesc.h"
#include "platform/flexgrid.h"
#include "platform/qvbotton.h"
#include "tests/support/testenv.h"

namespace {

// --- the example, as the architecture notes show it ------------------------
class FrmDemo : public core::DescribedWindow {
public:
    // The member pointers get their nullptr initialisers before this body runs, so what the tables
    // store in them stays. The tables come first and the tab order after them, once the controls
    // exist.
    explicit FrmDemo(QWidget* parent = nullptr) : core::DescribedWindow(kDesc, parent) {
        // A row gives the member to fill, then the label's name, caption, left and top, then the
        // field's name, left, top, width and height. Measures are in twips, 15 to a pixel here:
        // Text1 at 1200, 240 sized 1800 x 315 becomes 80, 16 sized 120 x 21.
        AddFields<FrmDemo, QLineEdit>(this, this,
                                      {
                                          {&FrmDemo::Text1, "Label1", "科室编号", 240, 300, "Text1", 1200, 240, 1800, 315},
                                          {&FrmDemo::Text2, "Label2", "科室名称", 240, 720, "Text2", 1200, 660, 1800, 315},
                                      });
        // Handlers are member pointers, so a private method such as ButtnSave_Click can be named
        // here inside the class, and so can the inherited reject.
        AddButtons<FrmDemo>(this, this,
                            {
                                {&FrmDemo::ButtnSave, "ButtnSave", "保 存", 240, 1200, 1200, 450, 'S', "保存",
                                 &FrmDemo::ButtnSave_Click},
                                {&FrmDemo::ButtnQuit, "ButtnQuit", "退 出", 1800, 1200, 1200, 450, 'Q', nullptr,
                                 &FrmDemo::reject},
                            });
        // The grid is made by hand, so it needs its objectName set here for findChild to reach it.
        // Passing this as parent makes the window its owner.
        Grid = new platform::MSHFlexGrid(this);
        Grid->setObjectName(QStringLiteral("MSHFlexGrid1"));
        SetGridColumns(Grid, {{"科室编号", 1200}, {"科室名称", 2400, 4}});
        ApplyTabOrder();
        CentreOnScreen();
    }

    int saves = 0;

private:
    // Being static and constexpr, the description can be handed to the base constructor before the
    // members of this object exist.
    static constexpr core::WindowDesc kDesc{"FrmDemo", "科室设置", 3600, 3000};

    void ButtnSave_Click() { ++saves; }

    // These pointers do not own their controls; the controls are children of the window and are
    // deleted with it.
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
        // The button and the field below take this widget as parent, so their positions count from
        // its corner and not from that of the window, which also holds the menu bar.
        auto* client = new QWidget(this);
        setCentralWidget(client);
        // A row's second member names the parent menu, or nullptr for the menu bar. viewMenu has
        // to be listed before lookMenu, whose row refers to it.
        AddMenus<W>(this, menuBar(),
                    {
                        {&W::fileMenu, nullptr, "文件(&F)", "文件"},
                        {&W::viewMenu, nullptr, "查看(&V)", "查看"},
                        {&W::lookMenu, &W::viewMenu, "外观", "外观"},
                    });
        // Needs the menus to exist already, since each row finds its menu through the member
        // filled above. A row with a menu and nothing else makes a separator, a trailing member
        // receives the action, and a final true makes the entry checkable.
        AddMenuEntries<W>(this, {
                                    {&W::fileMenu, "新建", "新建m", Qt::CTRL | Qt::Key_N, &W::NewItem},
                                    {&W::fileMenu},
                                    {&W::fileMenu, "退出", "退出", {}, nullptr, &W::quitEntry},
                                    {&W::lookMenu, "明亮", "明亮", {}, nullptr, &W::brightEntry, true},
                                    {&W::viewMenu, "刷新", "刷新", Qt::Key_F5},
                                });
        // The button shares its handler with the first menu entry, so both raise the same counter.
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
    // The final true makes the window sizable; without it the size would be fixed.
    static constexpr core::WindowDesc kDesc{"FrmDemoMain", "演示", 6000, 4500, true};

    void NewItem() { ++news; }
};

// Lists a menu in display order with "-" for a separator, so one comparison checks texts, order
// and separators. A submenu shows up under its title, because Qt represents it in the parent by an
// action.
QStringList entryTexts(const QMenu* menu) {
    QStringList out;
    for (QAction* a : menu->actions()) out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

}  // namespace

// Builds both example windows and looks at them from outside, by objectName, size and behaviour,
// then checks that the name look-ups agree with what the tables built. A change to a table above
// usually needs the matching expectation here changed too.
class TestWindowDesc : public QObject {
    Q_OBJECT

private slots:
    void controlsByObjectName() {
        TestEnv env;
        FrmDemo w;
        QCOMPARE(w.objectName(), QString("FrmDemo"));
        QCOMPARE(w.windowTitle(), QString("科室设置"));
        // At 15 twips a pixel, 3600 / 15 = 240 and 3000 / 15 = 200.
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
        // Two clicks must give exactly 2: a handler connected twice would give 4, and one not
        // connected 0.
        QCOMPARE(w.saves, 2);

        auto* grid = w.findChild<platform::MSHFlexGrid*>("MSHFlexGrid1");
        QVERIFY(grid);
        QCOMPARE(grid->Cols(), 2);
        QCOMPARE(grid->TextMatrix(0, 1), QString("科室名称"));
        QCOMPARE(grid->ColWidth(0), 1200);
    }

    void tabOrderAndEnterFollowTheTables() {
        TestEnv env;
        FrmDemo w;
        w.show();
        // Focus and key events need a window that is really on screen, so the test waits before it
        // sends them.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* text1 = w.findChild<QLineEdit*>("Text1");
        text1->setFocus();
        QTest::keyClick(text1, Qt::Key_Return);  // Enter moves on as Tab does
        QCOMPARE(QApplication::focusWidget(), w.findChild<QLineEdit*>("Text2"));
        QTest::mouseClick(w.findChild<platform::Qvbotton*>("ButtnQuit"), Qt::LeftButton);
        // The quit button is wired to reject, which hides a dialog without destroying it, so w can
        // still be asked.
        QVERIFY(!w.isVisible());
    }

    void mainWindowFromTheSameTables() {
        TestEnv env;
        FrmDemoMain w;
        QCOMPARE(w.objectName(), QString("FrmDemoMain"));
        QCOMPARE(w.windowTitle(), QString("演示"));
        QCOMPARE(w.size(), QSize(400, 300));  // 6000 x 4500 twips, and sizable
        // A window of fixed size has equal minimum and maximum sizes, so a difference shows that
        // it can be resized.
        QVERIFY(w.minimumSize() != w.maximumSize());

        QStringList titles;
        for (QAction* a : w.menuBar()->actions()) titles << a->text();
        QCOMPARE(titles, (QStringList{"文件(&F)", "查看(&V)"}));
        QCOMPARE(entryTexts(w.fileMenu), (QStringList{"新建", "-", "退出"}));
        // The submenu comes before the entry because AddMenus ran before AddMenuEntries.
        QCOMPARE(entryTexts(w.viewMenu), (QStringList{"外观", "刷新"}));
        QCOMPARE(entryTexts(w.lookMenu), (QStringList{"明亮"}));
        // The menu and its action carry the same name; the type given to findChild decides which
        // one is found.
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
        // One count comes from the menu entry and one from the button.
        QCOMPARE(w.news, 2);

        // Names resolve to what the tables built, never to a look-alike child.
        QCOMPARE(w.ButtonNamed("ButtnNew"), w.findChild<platform::Qvbotton*>("ButtnNew"));
        // This button has the right type, a name and a parent inside the window, so findChild
        // would find it. ButtonNamed must still return null, because no table row made it.
        auto* other = new platform::Qvbotton(w.centralWidget());
        other->setObjectName("ButtnOther");
        QVERIFY(!w.ButtonNamed("ButtnOther"));
        QVERIFY(!w.ActionNamed("无此项"));
        QCOMPARE(w.LabelOf(w.Text1), w.findChild<QLabel*>("Label1"));
        // A control that no field row made has no label to return, so the result is null.
        QVERIFY(!w.LabelOf(other));
    }
};

QTEST_MAIN(TestWindowDesc)
#include "test_windowdesc.moc"
