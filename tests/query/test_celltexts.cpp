// The texts a result grid shows for the values read: numbers read as floating
// point print as their fifteen-digit form, rows made with repeated cells
// reused hold each row's own texts, and rows filled as a block hold the same
// cells as rows filled one by one.
#include <QtTest>
#include <cmath>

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
    // that reuses a repeated cell's text gives each row's own texts.
    void repeatedValuesKeepEachRowsTexts() {
        const QStringList columns = core::ReportQueryColumns().split(QStringLiteral(", "));
        const int age = columns.indexOf("age"), unit = columns.indexOf("ageunit"), fee = columns.indexOf("times"),
                  date = columns.indexOf("pgdate"), part = columns.indexOf("part"), ctid = columns.indexOf("ctid");
        const QString phrase = QStringLiteral("肝,胆");
        QVector<QVector<QVariant>> rows;
        const auto add = [&](QVariant a, QVariant u, QVariant f, QVariant d, QVariant p) {
            QVector<QVariant> row(columns.size());
            row[ctid] = qlonglong(rows.size() + 1);
            row[age] = a;
            row[unit] = u;
            row[fee] = f;
            row[date] = d;
            row[part] = p;
            rows << row;
        };
        add(30.0, "岁", 80.0, "2024-01-02", phrase);
        add(30.0, "岁", 80.0, "2024-01-02", phrase);   // all repeated, text shared
        add(30.0, "月", 80.5, "2024/1/2", phrase);     // unit, fee and date form change
        add(30.0, "月", 2.675, "2024/1/2", QString("肝,胆"));  // equal text, not shared
        add(QVariant(), QVariant(), QVariant(), QVariant(), QVariant());
        add(qlonglong(30), "岁", -0.0, "2024-01-02", phrase);
        add(30.0, "岁", 0.0, "2024-01-02", phrase);
        core::RecordSet rs(QString(), columns, rows);
        query::ResultRowMaker maker;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            QCOMPARE(maker(rs), query::ResultRowTexts(rs));
    }

    void blockOfRowsMatchesRowByRow() {
        platform::MSHFlexGrid one, block;
        std::vector<QStringList> rows = {{"a", "", "c"}, {}, {"", "", ""}, {"x", "y", "z", "beyond"}, {"long"}};
        for (platform::MSHFlexGrid* g : {&one, &block}) {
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
        for (int r = 0; r < one.Rows(); ++r)
            for (int c = 0; c < one.Cols(); ++c) QCOMPARE(block.TextMatrix(r, c), one.TextMatrix(r, c));
        // Rows past the grid's end are left out.
        block.SetRowsTexts(block.Rows() - 1, rows);
        QCOMPARE(block.TextMatrix(block.Rows() - 1, 0), QStringLiteral("a"));
        QCOMPARE(block.Rows(), int(rows.size()) + 2);
    }
};

QTEST_MAIN(TestCellTexts)
#include "test_celltexts.moc"
