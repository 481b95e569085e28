// The texts a result grid shows for the values read: numbers read as floating
// point print as their fifteen-digit form, rows made with repeated cells
// reused hold each row's own texts, and rows filled as a block hold the same
// cells as rows filled one by one.
#include <QtTest>
#include <cmath>
#include <limits>

#include "core/data/recordset.h"
#include "core/tables/reportquery.h"
#include "core/tables/reports.h"
#include "platform/flexgrid.h"
#include "query/findresults.h"

class TestCellTexts : public QObject {
    Q_OBJECT
private slots:
    void decimalTexts_data() {
        QTest::addColumn<double>("value");
        QTest::newRow("zero") << 0.0;
        QTest::newRow("negative zero") << -0.0;
        QTest::newRow("whole") << 30.0;
        QTest::newRow("negative whole") << -5.0;
        QTest::newRow("half") << 30.5;
        QTest::newRow("small fraction") << 0.1;
        QTest::newRow("largest plain") << 999999999999999.0;
        QTest::newRow("1e15") << 1e15;
        QTest::newRow("1e20") << 1e20;
        QTest::newRow("-1e16") << -1e16;
        QTest::newRow("infinity") << qInf();
    }
    void decimalTexts() {
        QFETCH(double, value);
        QStringList columns;
        for (int c = 0; c <= core::kAge; ++c) columns << QStringLiteral("c%1").arg(c);
        QVector<QVariant> row(columns.size());
        row[core::kAge] = value;
        const core::RecordSet rs(QString(), columns, {row});
        QCOMPARE(core::ReportText(rs, core::kAge), QString::number(value, 'g', 15));
    }

    // Rows whose values repeat, change, turn null or change type: the maker
    // that reuses a repeated cell's text gives each row's own texts, as a list
    // and as the packed row the grid holds.
    void repeatedValuesKeepEachRowsTexts() {
        const QStringList columns = core::ReportQueryColumns().split(QStringLiteral(", "));
        const int age = columns.indexOf("age"), unit = columns.indexOf("ageunit"), fee = columns.indexOf("times"),
                  date = columns.indexOf("pgdate"), part = columns.indexOf("part"), ctid = columns.indexOf("ctid");
        // Columns shown as stored, whatever their values' type.
        const QList<int> stored = {int(columns.indexOf("brname")), int(columns.indexOf("obligate1")),
                                   int(columns.indexOf("checksymptom"))};
        const QString phrase = QStringLiteral("肝,胆");
        QVector<QVector<QVariant>> rows;
        const auto add = [&](QVariant a, QVariant u, QVariant f, QVariant d, QVariant p, QVariant t = "文") {
            QVector<QVariant> row(columns.size());
            row[ctid] = qlonglong(rows.size() + 1);
            row[age] = a;
            row[unit] = u;
            row[fee] = f;
            row[date] = d;
            row[part] = p;
            for (int c : stored) row[c] = t;
            rows << row;
        };
        add(30.0, "岁", 80.0, "2024-01-02", phrase);
        add(30.0, "岁", 80.0, "2024-01-02", phrase);   // all repeated, text shared
        add(30.0, "月", 80.5, "2024/1/2", phrase);     // unit, fee and date form change
        add(30.0, "月", 2.675, "2024/1/2", QString("肝,胆"));  // equal text, not shared
        add(QVariant(), QVariant(), QVariant(), QVariant(), QVariant());
        add(qlonglong(30), "岁", -0.0, "2024-01-02", phrase);
        add(30.0, "岁", 0.0, "2024-01-02", phrase);
        add(1.5, QString(), 80.0, QString(), QString(), 12.5);  // empty texts; a number where text is stored
        add(1.5, "岁", 80.0, "2024-13-01", phrase, qlonglong(7));  // no such day
        add(1.5, "岁", 80.0, "2024-02-29", QVariant(), QVariant());
        for (qlonglong whole : {qlonglong(0), qlonglong(-40), std::numeric_limits<qlonglong>::min(),
                                std::numeric_limits<qlonglong>::max()})
            add(1.5, "岁", 80.0, "2024-02-29", phrase, whole);
        core::RecordSet rs(QString(), columns, rows);
        query::ResultRowMaker maker, packer;
        platform::MSHFlexGrid grid;
        grid.SetCols(query::kResultColumns);
        grid.SetRows(int(rows.size()));
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            const QStringList texts = query::ResultRowTexts(rs);
            QCOMPARE(maker(rs), texts);
            std::vector<platform::GridRow> packed;
            packed.push_back(packer.Row(rs));
            grid.SetRowsTexts(rs.Position(), std::move(packed));
            QStringList shown;
            for (int c = 0; c < query::kResultColumns; ++c) shown << grid.TextMatrix(rs.Position(), c);
            QCOMPARE(shown, texts);
        }
    }

    void blockOfRowsMatchesRowByRow() {
        platform::MSHFlexGrid one, block, packed;
        std::vector<QStringList> rows = {{"a", "", "c"}, {}, {"", "", ""}, {"x", "y", "z", "beyond"}, {"long"}};
        for (platform::MSHFlexGrid* g : {&one, &block, &packed}) {
            g->SetCols(3);
            g->SetRows(2);
            g->SetFixedRows(1);
            g->SetTextMatrix(1, 1, "old");
            g->SetRows(1 + int(rows.size()) + 1);
        }
        for (size_t i = 0; i < rows.size(); ++i) one.SetRowTexts(int(i) + 1, rows[i]);
        QSignalSpy changed(block.model(), &QAbstractItemModel::dataChanged);
        block.SetRowsTexts(1, rows);
        QCOMPARE(changed.size(), 1);
        // The same rows packed ahead, each cell given in two pieces.
        std::vector<platform::GridRow> made;
        for (const QStringList& row : rows) {
            std::vector<platform::GridCell> cells;
            for (const QString& text : row) cells.push_back({QStringView(text).left(1), QStringView(text).mid(1)});
            made.emplace_back(cells.data(), qsizetype(cells.size()));
        }
        QSignalSpy packedChanged(packed.model(), &QAbstractItemModel::dataChanged);
        packed.SetRowsTexts(1, std::move(made));
        QCOMPARE(packedChanged.size(), 1);
        for (int r = 0; r < one.Rows(); ++r)
            for (int c = 0; c < one.Cols(); ++c) {
                QCOMPARE(block.TextMatrix(r, c), one.TextMatrix(r, c));
                QCOMPARE(packed.TextMatrix(r, c), one.TextMatrix(r, c));
            }
        // A packed row's cells past the grid's columns are dropped.
        packed.SetCols(4);
        QCOMPARE(packed.TextMatrix(4, 3), QString());
        // Rows past the grid's end are left out.
        block.SetRowsTexts(block.Rows() - 1, rows);
        QCOMPARE(block.TextMatrix(block.Rows() - 1, 0), QStringLiteral("a"));
        QCOMPARE(block.Rows(), int(rows.size()) + 2);
    }
};

QTEST_MAIN(TestCellTexts)
#include "test_celltexts.moc"
