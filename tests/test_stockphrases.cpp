// Stock phrases: the grid layout, storing a phrase, the category settings.
#include <QtTest>

#include "core/data/modadoconnect.h"
#include "editor/helperpanes/panegeometry.h"
#include "editor/helperpanes/stockphrases.h"
#include "tests/support/testenv.h"

using namespace editor;

namespace {
// Spells out runs of equal sizes as the flat list a layout holds: {{3, 1600}, {2, 1740}} becomes
// 1600, 1600, 1600, 1740, 1740. Row heights use it as well as column widths.
QVector<int> columns(std::initializer_list<std::pair<int, int>> runs) {
    QVector<int> out;
    for (auto [count, width] : runs)
        for (int i = 0; i < count; ++i) out << width;
    return out;
}
QVariant cell(int category, int row, int col) {
    // Reads the table directly, so a stored phrase is checked without going through the code that
    // stored it.
    core::QueryResult r = core::QueryRecords("select txtms from cyms where flid = ? and \"row\" = ? and col = ?",
                                             {category, row, col});
    // The marker text keeps a missing row apart from a row whose phrase is null.
    return r.ok() ? r.rs().Value(0) : QVariant(QStringLiteral("<no row>"));
}
}  // namespace

// Covers the phrase grid from both ends: the layout computed from a fit value and a screen size,
// and the cyms rows that hold the phrases. The two meet in installedCellsCoverEveryLayout, which
// compares the largest computed grid with the rows present.
class TestStockPhrases : public QObject {
    Q_OBJECT

private slots:
    void gridLayout_data() {
        QTest::addColumn<int>("fit");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QVector<int>>("cols");
        QTest::addColumn<QVector<int>>("rows");
        QTest::newRow("fit 0") << 0 << QSize(1920, 1080) << columns({{3, 1600}, {2, 1740}})
                               << columns({{10, 286}});
        QTest::newRow("fit 1, 1024x768") << 1 << QSize(1024, 768) << columns({{3, 1600}, {2, 1740}})
                                         << columns({{10, 286}});
        QTest::newRow("fit 1, 1920x1080") << 1 << QSize(1920, 1080) << columns({{8, 2160}, {2, 2220}})
                                          << columns({{8, 358}});
        QTest::newRow("fit 1, 1366x768") << 1 << QSize(1366, 768) << columns({{5, 1814}, {2, 2170}})
                                         << columns({{10, 286}});
        QTest::newRow("fit 1, 1280x1024") << 1 << QSize(1280, 1024) << columns({{4, 1760}, {2, 2540}})
                                          << columns({{9, 318}});
        QTest::newRow("fit 1, 800x600") << 1 << QSize(800, 600) << columns({{1, 1460}, {2, 1730}})
                                        << columns({{11, 260}});
        // Too narrow for one column, and a hand-edited kz: still one column and one row.
        QTest::newRow("fit 1, 400x300") << 1 << QSize(400, 300) << columns({{1, 1210}}) << columns({{15, 191}});
        // A fit value other than 0 or 1 gives a single cell, here on a screen where fit 1 gives 5
        // columns and 10 rows.
        QTest::newRow("odd kz") << 2 << QSize(1024, 768) << columns({{1, 1600}}) << columns({{1, 270}});
    }
    void gridLayout() {
        QFETCH(int, fit);
        QFETCH(QSize, screen);
        QFETCH(QVector<int>, cols);
        QFETCH(QVector<int>, rows);
        const PhraseGridLayout g = LayoutPhraseGrid(fit, screen);
        QCOMPARE(g.columnWidths, cols);
        QCOMPARE(g.rowHeights, rows);
    }

    void installedCellsCoverEveryLayout() {
        TestEnv env;
        // Every cell of every layout the grid can get has its row.
        int maxCols = 0, maxRows = 0;
        // The column count tends to 23 on ever wider screens and the row count to 21 on ever lower ones.
        for (QSize s : {QSize(3840, 2160), QSize(1024, 480), QSize(50000, 1)}) {
            const PhraseGridLayout g = LayoutPhraseGrid(1, s);
            // The two maxima are kept apart because the widest grid and the tallest one can come
            // from different screens.
            maxCols = std::max(maxCols, static_cast<int>(g.columnWidths.size()));
            maxRows = std::max(maxRows, static_cast<int>(g.rowHeights.size()));
        }
        core::QueryResult r = core::QueryRecords(
            "select count(*), max(\"row\"), max(col) from cyms where flid between 1 and 8");
        QVERIFY(r.ok());
        // Stored indices start at 0, so the highest one plus 1 is the number of rows; the columns
        // below work the same way.
        QVERIFY(r.rs().Value(1).toInt() + 1 >= maxRows);
        QVERIFY(r.rs().Value(2).toInt() + 1 >= maxCols);
        // The maxima alone would not show a hole in the middle, so the total is compared too: 21
        // rows and 23 columns, for example, need 8 * 21 * 23 = 3864 records.
        QCOMPARE(r.rs().Value(0).toInt(), 8 * (r.rs().Value(1).toInt() + 1) * (r.rs().Value(2).toInt() + 1));
    }

    void storeTrimsAndAddsAMissingRow() {
        TestEnv env;
        QVERIFY(StorePhrase(3, 2, 1, "  肝脏大小正常 ").ok());
        QCOMPARE(cell(3, 2, 1).toString(), QString("肝脏大小正常"));
        // A missing neighbour would give the marker text and fail, so this also shows that the row
        // exists with no phrase in it.
        QCOMPARE(cell(3, 2, 2), QVariant());  // neighbours untouched
        // An apostrophe ends a quoted SQL string, so this phrase must reach the table as data and
        // not as part of the statement.
        QVERIFY(StorePhrase(3, 2, 1, "it's").ok());
        QCOMPARE(cell(3, 2, 1).toString(), QString("it's"));
        // A cell without a row keeps its phrase.
        env.sql("delete from cyms where flid = 4 and \"row\" = 0 and col = 0");
        QVERIFY(StorePhrase(4, 0, 0, "胆囊").ok());
        QCOMPARE(cell(4, 0, 0).toString(), QString("胆囊"));
        QVERIFY(StorePhrase(4, 0, 0, "胆囊壁").ok());
        // The second store has to find the row added by the first; adding another would make this
        // count 2.
        core::QueryResult n = core::QueryRecords("select count(*) from cyms where flid = 4 and \"row\" = 0 and col = 0");
        QCOMPARE(n.rs().Value(0).toInt(), 1);
        QCOMPARE(cell(4, 0, 0).toString(), QString("胆囊壁"));
    }

    void trimBlanksRemovesSpacesOnly() {
        QCOMPARE(TrimBlanks("  a b  "), QString("a b"));
        QCOMPARE(TrimBlanks("   "), QString());
        // Tabs stay, unlike with QString::trimmed(), which strips other white space too.
        QCOMPARE(TrimBlanks("\ta\t"), QString("\ta\t"));
    }
};

QTEST_MAIN(TestStockPhrases)
#include "test_stockphrases.moc"
