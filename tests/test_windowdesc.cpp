// A window described only by its tables: the example of docs/architecture.md
// ("Adding a window"). Its controls are found by objectName, as every test
// finds them.
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "core/window/windowdesc.h"
#include "platform/flexgrid.h"
#include "platform/qvbotton.h"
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

}  // namespace

class TestWindowDesc : public QObject {
    Q_OBJECT

private slots:
    void controlsByObjectName() {
        TestEnv env;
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

    void tabOrderAndEnterFollowTheTables() {
        TestEnv env;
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
};

QTEST_MAIN(TestWindowDesc)
#include "test_windowdesc.moc"
