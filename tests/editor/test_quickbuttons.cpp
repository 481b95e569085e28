// Quick buttons: how many a row holds and where they stand.
#include <QtTest>

#include "editor/helperpanes/caret.h"
#include "editor/helperpanes/panegeometry.h"
#include "editor/helperpanes/quickbuttonpane.h"
#include "tests/support/helperarea.h"
#include "tests/support/sessiontest.h"
#include "tests/support/testenv.h"

using namespace editor;

// The tests go from arithmetic to the real pane: how many buttons fit in a row, where each stands
// in twips, then the buttons built from the zymc table with their pixel positions, and last what a
// click does to the text box that had the focus. HelperArea supplies the window, the panes and the
// text boxes without the whole editor.
class TestQuickButtons : public SessionTest {
    Q_OBJECT

public:
    // No test here depends on a user or on rights, so the session starts without a sign-in.
    TestQuickButtons() : SessionTest({.signIn = false}) {}

private slots:
    void buttonsPerRow_data() {
        QTest::addColumn<int>("fit");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("perRow");
        // With fit 0 a row holds 18 whatever the screen; with fit 1 it grows with the width. A
        // very narrow screen still gives one button a row, and a fit of 7 counts as 0.
        QTest::newRow("fit 0, 1024") << 0 << QSize(1024, 768) << 18;
        QTest::newRow("fit 0, 1920") << 0 << QSize(1920, 1080) << 18;
        QTest::newRow("fit 1, 1280") << 1 << QSize(1280, 1024) << 26;
        QTest::newRow("fit 1, 1920") << 1 << QSize(1920, 1080) << 45;
        QTest::newRow("fit 1, too narrow") << 1 << QSize(400, 300) << 1;
        QTest::newRow("odd kz as 1024") << 7 << QSize(1920, 1080) << 18;
    }
    void buttonsPerRow() {
        QFETCH(int, fit);
        QFETCH(QSize, screen);
        QFETCH(int, perRow);
        QCOMPARE(QuickButtonsPerRow(fit, screen), perRow);
    }

    void positionsStand510ApartInRows480Apart() {
        // Positions are in twips and fill a row before starting the next. With 18 a row, index 18
        // is column 0 of row 1: x = 30, y = 30 + 480 = 510.
        const QVector<QPoint> p = QuickButtonPositions(20, 18);
        QCOMPARE(p.size(), 20);
        QCOMPARE(p[0], QPoint(30, 30));
        QCOMPARE(p[1], QPoint(540, 30));
        QCOMPARE(p[17], QPoint(30 + 17 * 510, 30));
        QCOMPARE(p[18], QPoint(30, 510));
        QCOMPARE(p[19], QPoint(540, 510));
        QVERIFY(QuickButtonPositions(0, 18).isEmpty());
    }

    void barHoldsTheVTermsInIdOrder() {
        QStringList values;
        // 20 quick-button terms (keyword V or v), given in reverse id order, and two others.
        for (int i = 20; i >= 1; --i) values << QString("(%1, 'S%1', '%2')").arg(i).arg(i % 2 ? "V" : "v");
        // Neither of these may become a button: the keyword has to be the whole value, so VV does
        // not match, and neither does Null.
        values << "(30, '肝', null)" << "(31, '胆', 'VV')";
        env.sql("insert into zymc (id, name, fl) values " + values.join(","));
        HelperArea a;
        QVERIFY(a.load(0, QSize(1920, 1080)));
        const auto buttons = a.window.findChildren<platform::Qvbotton*>("btnTS");
        QCOMPARE(buttons.size(), 20);
        const QuickButtonPane* pane = a.panes->QuickPane();
        QCOMPARE(pane->ButtonCount(), 20);
        for (int i = 0; i < 20; ++i) {
            QCOMPARE(pane->Button(i)->Caption(), QString("S%1").arg(i + 1));
            // Index counts from 0 while the captions count from 1, so button 0 shows S1.
            QCOMPARE(pane->Button(i)->property("Index").toInt(), i);
            // At 15 twips to the pixel the steps of 510 and 480 are 34 and 32 pixels, which leaves
            // 2 pixels between buttons of 32 by 30 both ways.
            QCOMPARE(pane->Button(i)->size(), QSize(32, 30));
        }
        // 18 a row at the 1024-pixel reference: 34 pixels apart, the 19th on the next row.
        QCOMPARE(pane->Button(0)->pos(), QPoint(2, 2));
        QCOMPARE(pane->Button(17)->pos(), QPoint(2 + 17 * 34, 2));
        QCOMPARE(pane->Button(18)->pos(), QPoint(2, 34));
        // The design colours, whatever the skin.
        QCOMPARE(pane->Button(5)->Color(platform::Qvbotton::ColorTopNormal), 0xE0E0E0u);
        QCOMPARE(pane->Button(5)->Color(platform::Qvbotton::ColorTopHover), 0xC0FFC0u);
        QCOMPARE(pane->Button(5)->Color(platform::Qvbotton::ColorTopDown), 0xE0E0E0u);
        QCOMPARE(pane->Button(5)->Color(platform::Qvbotton::ColorTextHover), 0x000080u);
        QCOMPARE(pane->Button(5)->Color(platform::Qvbotton::ColorFrame), 0x404040u);
    }

    void followingTheScreenGivesLongerRows() {
        QStringList values;
        for (int i = 1; i <= 50; ++i) values << QString("('S%1', 'V')").arg(i);
        env.sql("insert into zymc (name, fl) values " + values.join(","));
        HelperArea a;
        QVERIFY(a.load(1, QSize(1920, 1080)));
        const QuickButtonPane* pane = a.panes->QuickPane();
        // With 45 a row, index 44 ends the first row at x = 2 + 44 * 34 = 1498, and index 45
        // starts the second.
        QCOMPARE(pane->Button(44)->pos(), QPoint(2 + 44 * 34, 2));
        QCOMPARE(pane->Button(45)->pos(), QPoint(2, 34));
    }

    void noTermsLeaveTheDesignButtonAndAFailedQueryEndsTheLoad() {
        {
            HelperArea a;
            QVERIFY(a.load());
            const QuickButtonPane* pane = a.panes->QuickPane();
            QCOMPARE(pane->ButtonCount(), 1);
            QCOMPARE(pane->Button(0)->Caption(), QString());
            // Buttons that are laid out start at (2, 2), so (4, 4) shows that the design button
            // was not moved.
            QCOMPARE(pane->Button(0)->pos(), QPoint(4, 4));
        }
        env.sql("drop table zymc");
        HelperArea b;
        // The build step is called directly, so its own result is seen. Without the table it
        // returns false, shows no message and leaves the design button in place.
        QVERIFY(!b.panes->BuildQuickButtons(0, QSize(1024, 768)));
        QCOMPARE(b.panes->QuickPane()->ButtonCount(), 1);
        QVERIFY(env.messages.isEmpty());
    }

    void clickInsertsAtTheCaretOfTheLastFocusedBox() {
        env.sql("insert into zymc (id, name, fl) values (1, '±', 'V'), (2, '℃', 'V'), (3, '', 'V')");
        HelperArea a;
        QVERIFY(a.showOnTab(a.btnFH));
        const QuickButtonPane* pane = a.panes->QuickPane();
        // Neither box has had the focus: nothing happens.
        a.text15->SetText("abcdef");
        QTest::mouseClick(pane->Button(0), Qt::LeftButton);
        QCOMPARE(a.text15->Text(), QString("abcdef"));

        a.window.activateWindow();
        a.text15->setFocus();
        // The focus change has to be processed before the click, because the pane inserts into the
        // box recorded in LastFocusedText.
        QCoreApplication::processEvents();
        QCOMPARE(a.panes->State().LastFocusedText, QString("Text15"));
        // First three characters selected: the term goes in front and they stay.
        editor::SetSelection(a.text15, 0, 3);
        QTest::mouseClick(pane->Button(0), Qt::LeftButton);
        QCOMPARE(a.text15->Text(), QString("±abcdef"));
        QCOMPARE(editor::GetSelection(a.text15).start, 1);
        // Characters 2 to 4 selected: replaced.
        editor::SetSelection(a.text15, 1, 4);
        QTest::mouseClick(pane->Button(1), Qt::LeftButton);
        QCOMPARE(a.text15->Text(), QString("±℃def"));
        QCOMPARE(editor::GetSelection(a.text15).start, 2);
        // An empty caption removes a selection after the first character.
        editor::SetSelection(a.text15, 2, 4);
        QTest::mouseClick(pane->Button(2), Qt::LeftButton);
        QCOMPARE(a.text15->Text(), QString("±℃f"));
        QCOMPARE(editor::GetSelection(a.text15).start, 2);
        // A word inserted by the user is not affected by a quick button.
        QVERIFY(!a.panes->State().WordInserted);
        // Viewing: no insertion.
        a.setEditing(false);
        QTest::mouseClick(pane->Button(0), Qt::LeftButton);
        QCOMPARE(a.text15->Text(), QString("±℃f"));
    }
};

QTEST_MAIN(TestQuickButtons)
#include "test_quickbuttons.moc"
