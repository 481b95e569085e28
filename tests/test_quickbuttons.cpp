// Quick buttons: how many a row holds and where they stand.
#include <QtTest>

#include "editor/helperpanes/panegeometry.h"
#include "tests/support/testenv.h"

using namespace editor;

// Checks the arithmetic behind the quick buttons without opening a window: first how many fit on a
// row for a fit value and screen size, then the points they get once a row length is passed in.
class TestQuickButtons : public QObject {
    Q_OBJECT

private slots:
    void buttonsPerRow_data() {
        QTest::addColumn<int>("fit");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("perRow");
        QTest::newRow("fit 0, 1024") << 0 << QSize(1024, 768) << 18;
        QTest::newRow("fit 0, 1920") << 0 << QSize(1920, 1080) << 18;
        QTest::newRow("fit 1, 1280") << 1 << QSize(1280, 1024) << 26;
        QTest::newRow("fit 1, 1920") << 1 << QSize(1920, 1080) << 45;
        // The count bottoms out at 1, so a row still holds a button and the count can be divided
        // by.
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
        const QVector<QPoint> p = QuickButtonPositions(20, 18);
        QCOMPARE(p.size(), 20);
        QCOMPARE(p[0], QPoint(30, 30));
        QCOMPARE(p[1], QPoint(540, 30));
        QCOMPARE(p[17], QPoint(30 + 17 * 510, 30));
        // With 18 a row, index 18 is row 18 / 18 = 1, column 18 % 18 = 0, so y is 30 + 480 = 510.
        QCOMPARE(p[18], QPoint(30, 510));
        QCOMPARE(p[19], QPoint(540, 510));
        QVERIFY(QuickButtonPositions(0, 18).isEmpty());
    }
};

QTEST_MAIN(TestQuickButtons)
#include "test_quickbuttons.moc"
