// The data layer: data source, open and close, queries, statements, record sets.
#include <QFile>
#include <QSettings>
#include <QtTest>

#include "core/data/apperror.h"
#include "core/data/database.h"
#include "core/data/datasource.h"
#include "core/data/queryerror.h"
#include "tests/support/testenv.h"

using namespace core;

// Checks the data layer end to end against an SQLite database reached through ODBC: registering
// the source, opening and closing, running statements, and reading rows back. A test that touches
// the database builds its own TestEnv, so no rows pass from one test to the next. Most then fill
// the small table t through makeTable, while the block tests generate larger tables by recursive
// SQL. Results are judged by their status first (ok, no rows, failed) and then by the values in
// the record set, which keeps a current row that the reading code must move.
class TestData : public QObject {
    Q_OBJECT

    static void makeTable(TestEnv& env) {
        // The column order is part of the fixture: tests that select * read by position, so name
        // is 1, note 2, pic 3 and n 4. Inserting a column before these would shift what they
        // check.
        env.sql("create table t (id integer primary key autoincrement, name text, note text, pic blob, n real)");
        // The fresh table hands out keys 1, 2 and 3, and n is given the same numbers, so tests can
        // address row 'b' as id 2. note and pic are left Null on purpose.
        env.sql("insert into t (name, n) values ('a', 1), ('b', 2), ('c', 3)");
    }

private slots:
    void dataSourceNamesProgramFolder() {
        TestEnv env(false);
        const QString ini = env.home() + "/.odbc.ini";
        QVERIFY(QFile::exists(ini));
        QSettings s(ini, QSettings::IniFormat);
        QCOMPARE(s.value("DUvozori/Database").toString(), env.path("data.mdb"));
        QCOMPARE(s.value("DUvozori/Driver").toString(), QString("SQLite3"));
        // Registering again re-points the same source.
        CreateDataSource(kDataSourceName, env.path("other.mdb"));
        // A second settings object is built after the source is registered again, so the check
        // does not rest on what s loaded earlier.
        QSettings s2(ini, QSettings::IniFormat);
        QCOMPARE(s2.value("DUvozori/Database").toString(), env.path("other.mdb"));
    }

    void noRowsGivesCode1000AndEmptyData() {
        TestEnv env;
        makeTable(env);
        QueryResult r = QueryRecords("select * from t where name = ?", {QString("zzz")});
        // No rows is a state of its own: it has a number and a text like an error, yet the data
        // item is present and its record set can be asked for count and Eof.
        QCOMPARE(r.Item("错误号").toInt(), 1000);
        QCOMPARE(r.Item("错误描述").toString(), QString("没有符合条件的数据返回"));
        QVERIFY(r.Contains("数据"));
        QCOMPARE(r.rs().RecordCount(), 0);
        QVERIFY(r.rs().Eof());
    }

    void badColumnGivesDriverErrorAndNoData() {
        TestEnv env;
        makeTable(env);
        QueryResult r = QueryRecords("select nosuchcolumn from t");
        QVERIFY(r.failed());
        // Zero means success and NoRowsCode means an empty answer, so a driver error has to carry
        // some other number or callers could not tell the three apart.
        QVERIFY(r.errorNumber != 0 && r.errorNumber != NoRowsCode);
        QVERIFY2(r.errorDescription.contains("nosuchcolumn"), qPrintable(r.errorDescription));
        QVERIFY(!r.Contains("数据"));
        QueryResult e = ExecuteStatement("update t set nosuchcolumn = 1");
        QVERIFY(e.failed());
        QVERIFY(!e.Contains("数据"));
        // An update that matches nothing is a success.
        QCOMPARE(ExecuteStatement("update t set name = ? where id = ?", {QString("x"), 999}).errorNumber, 0);
    }

    // The readers that hand back values keep the result's status: rows in
    // order on success, no values for no rows or a failure.
    void valueReadersCarryTheStatus_data() {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<int>("status");  // 0 ok, 1 no rows, 2 failed
        QTest::addColumn<QStringList>("names");
        QTest::newRow("rows") << "select * from t order by id" << 0 << QStringList{"a", "b", "c"};
        QTest::newRow("no rows") << "select * from t where name = 'zzz'" << 1 << QStringList{};
        QTest::newRow("failed") << "select nosuchcolumn from t" << 2 << QStringList{};
    }
    void valueReadersCarryTheStatus() {
        QFETCH(QString, statement);
        QFETCH(int, status);
        QFETCH(QStringList, names);
        TestEnv env;
        makeTable(env);
        // Takes the status part that the readers' results have in common, so one check serves them
        // whatever their value type. Exactly one of the three questions may be answered yes:
        // status 1 gives ok false, noRows true, failed false.
        const auto check = [&](const DbStatus& r) {
            QCOMPARE(r.ok(), status == 0);
            QCOMPARE(r.noRows(), status == 1);
            QCOMPARE(r.failed(), status == 2);
        };
        // The query is run anew for each reader, so none starts from a row position that an
        // earlier one left behind.
        const auto rows = ReadRows<QString>(QueryRecords(statement), [](const RecordSet& rs) { return rs.Text(1); });
        check(rows);
        QCOMPARE(QStringList(rows.value.begin(), rows.value.end()), names);

        const auto first = ReadFirstRow<QString>(QueryRecords(statement), [](const RecordSet& rs) { return rs.Text(1); });
        check(first);
        // value(0) on an empty list gives an empty string instead of going out of range, which is
        // also what the reader must return for no rows or a failure.
        QCOMPARE(first.value, names.value(0));

        // List rows: the chosen columns in the chosen order, Null as "", the row number.
        const ListRows list = ReadListRows(QueryRecords(statement), {1, 2},
                                           [](const RecordSet& rs) { return rs.Value(4).toLongLong() * 10; });
        check(list);
        QCOMPARE(int(list.value.size()), names.size());
        for (int i = 0; i < names.size(); ++i) {
            // The extra parentheses keep the comma inside the braces from splitting the macro's
            // arguments.
            QCOMPARE(list.value[std::size_t(i)].cells, (QStringList{names[i], QString()}));
            // The number comes from column 4, which is not among the shown columns 1 and 2. For i
            // = 1 the row is 'b' with n = 2, giving 20 = 10 * (1 + 1).
            QCOMPARE(list.value[std::size_t(i)].data, qlonglong(10 * (i + 1)));
        }

        // One column's texts: a Null cell as "" or left out (note is Null in every row).
        const auto column = ReadColumnTexts(QueryRecords(statement), 1);
        check(column);
        QCOMPARE(QStringList(column.value.begin(), column.value.end()), names);
        const auto nullsEmpty = ReadColumnTexts(QueryRecords(statement), 2);
        check(nullsEmpty);
        QCOMPARE(int(nullsEmpty.value.size()), names.size());
        for (const QString& note : nullsEmpty.value) QVERIFY(note.isEmpty());
        // With the Nulls left out, the three rows yield an empty list while the status stays ok.
        // An empty value therefore does not mean that the query found no rows.
        const auto nullsLeftOut = ReadColumnTexts(QueryRecords(statement), 2, NullCells::LeftOut);
        check(nullsLeftOut);
        QVERIFY(nullsLeftOut.value.empty());
    }

    // A value reader's failure is shown in the same words as a query's.
    void valueReaderFailureShowsThroughShowQueryError() {
        TestEnv env;
        // The result is filled in by hand, so the message can be tested without bringing about a
        // real lock.
        Result<int> busy;
        busy.errorNumber = DbStatus::kSqliteBusy;
        busy.errorDescription = "[SQLite]database is locked (5)";
        ShowQueryError(busy, nullptr);
        QCOMPARE(env.lastMessage(), kDatabaseBusyText);
        QCOMPARE(env.messages.last().title, platform::kSystemErrorTitle);
        Result<int> other(busy);
        // Only the number decides on the busy text: with -1 in its place the description is shown
        // unchanged, and the title passed in replaces the default one.
        other.errorNumber = -1;
        other.errorDescription = "some failure";
        ShowQueryError(other, nullptr, platform::kErrorTitle);
        QCOMPARE(env.lastMessage(), QString("some failure"));
        QCOMPARE(env.messages.last().title, platform::kErrorTitle);
    }

    void recordSetsKeepTheirPositions() {
        TestEnv env;
        makeTable(env);
        QueryResult a = QueryRecords("select * from t order by id");
        QueryResult b = QueryRecords("select * from t order by id desc");
        QCOMPARE(a.rs().RecordCount(), 3);
        a.rs().MoveNext();
        QCOMPARE(a.rs().Text(1), QString("b"));
        QCOMPARE(b.rs().Text(1), QString("c"));
        QueryResult c = QueryRecords("select count(*) from t");
        QCOMPARE(c.rs().Value(0).toInt(), 3);
        QCOMPARE(ExecuteStatement("insert into t (name) values (?)", {QString("d")}).errorNumber, 0);
        // Neither the count query nor the insert made since may disturb a, which still stands on
        // its second row.
        QCOMPARE(a.rs().Text(1), QString("b"));
        b.rs().MoveNext();
        QCOMPARE(b.rs().Text(1), QString("b"));
        a.rs().MoveNext();
        // From 'b' the first step reaches 'c' and the second passes the end. The row 'd' inserted
        // meanwhile does not appear in a, which holds the rows of its own query.
        a.rs().MoveNext();
        QVERIFY(a.rs().Eof());
        // Reading past the end gives a null value, and MoveFirst brings the set back into use from
        // there.
        QVERIFY(a.rs().Value(1).isNull());
        a.rs().MoveFirst();
        QCOMPARE(a.rs().Text(1), QString("a"));
    }

    void valuesRoundTripAsBoundParameters() {
        TestEnv env;
        makeTable(env);
        // Quotes, a comment mark, a line break and Chinese text would break or alter a statement
        // put together by hand. Bound to a placeholder, they must come back character for
        // character.
        const QString tricky = "O'Brien \"引号\" 肝脏回声增强；\r\n第二行 ' or 1=1 --";
        QCOMPARE(ExecuteStatement("insert into t (name, note, n) values (?, ?, ?)",
                                  {tricky, QVariant(), 12.5})
                     .errorNumber,
                 0);
        // Read straight after the insert, since a later insert would change it. Keys 1 to 3 belong
        // to the fixture rows, so a new one must be higher.
        const qlonglong key = LastInsertKey();
        QVERIFY(key > 3);
        QueryResult r = QueryRecords("select name, note, n from t where id = ?", {key});
        QCOMPARE(r.errorNumber, 0);
        QCOMPARE(r.rs().Text(0), tricky);
        // The invalid QVariant was stored as Null, not as an empty text.
        QVERIFY(r.rs().IsNull(1));
        QCOMPARE(r.rs().Value(2).toDouble(), 12.5);
        // A date binds as its yyyy-mm-dd text.
        ExecuteStatement("update t set note = ? where id = ?", {QDate(2026, 12, 19), key});
        QCOMPARE(QueryRecords("select note from t where id = ?", {key}).rs().Text(0), QString("2026-12-19"));
        // LIKE with the user's wildcards escaped matches them literally.
        ExecuteStatement("insert into t (name) values (?)", {QString("50%_x")});
        // The doubled backslash is one backslash in the SQL and must be the character EscapeLike
        // puts before a wildcard. Unescaped, the pattern %%_% would match any name of at least one
        // character, so all five rows would be found instead of one.
        QueryResult like = QueryRecords("select name from t where name like ? escape '\\'",
                                        {"%" + EscapeLike("%_") + "%"});
        QCOMPARE(like.rs().RecordCount(), 1);
        QCOMPARE(like.rs().Text(0), QString("50%_x"));
    }

    // Rows read in blocks: long texts whole, Nulls, numbers and texts in
    // every row across block edges, the same as a whole read; a sink that
    // stops ends the reading there.
    void rowsInBlocksAreWholeAndStop() {
        TestEnv env;
        env.sql("create table b (id integer primary key, name text, n real, amount numeric)");
        // The order of the cases matters: id 700 is a multiple of both 7 and 100 and becomes Null,
        // because 7 is tested first. Other multiples of 100 get 300 + 5 * id characters, up to
        // 5300 for id 1000.
        env.sql("with recursive k(i) as (select 1 union all select i + 1 from k where i < 1000) "
                "insert into b select i, case when i % 7 = 0 then null when i % 100 = 0 "
                "then printf('%.*c', 300 + i * 5, '长') else '名' || i end, "
                "case when i % 5 = 0 then null else i / 4.0 end, i * 3 from k;");
        const QString select = "select id, name, n, amount from b order by id";
        const QueryResult whole = QueryRecords(select);
        QVERIFY2(whole.ok(), qPrintable(whole.errorDescription));
        QCOMPARE(whole.rs().RecordCount(), 1000);
        int seen = 0;
        bool same = true;
        const BlockQueryResult all = QueryRecordsInBlocks(select, {}, [&](RecordSet& block) {
            for (block.MoveFirst(); !block.Eof(); block.MoveNext(), ++seen) {
                // A block's own position starts over with each block, so seen counts on across
                // them and picks the matching row of the whole read.
                whole.rs().Move(seen);
                for (int c = 0; c < 4; ++c) same = same && block.Value(c) == whole.rs().Value(c);
            }
            return true;
        });
        QVERIFY(all.result.ok());
        QCOMPARE(all.rowsRead, 1000);
        QCOMPARE(seen, 1000);
        QVERIFY(same);
        // Move takes an absolute position counted from zero, so 99 is id 100 and, below, 6 is id
        // 7.
        whole.rs().Move(99);  // id 100: a text of 800 characters
        QCOMPARE(whole.rs().Text(1), QString(800, QChar(u'长')));
        whole.rs().Move(6);
        QVERIFY(whole.rs().IsNull(1));
        whole.rs().Move(0);
        QCOMPARE(whole.rs().Value(2).toDouble(), 0.25);
        QCOMPARE(whole.rs().Value(3).toLongLong(), 3);

        int blocks = 0;
        // The sink returns true for the first block (1 < 2) and false for the second. Stopping
        // this way is not an error, so the result stays ok and only the stopped flag tells.
        const BlockQueryResult stopped = QueryRecordsInBlocks(select, {}, [&](RecordSet&) { return ++blocks < 2; });
        QVERIFY(stopped.result.ok());
        QVERIFY(stopped.stopped);
        QCOMPARE(blocks, 2);
        QVERIFY(stopped.rowsRead < 1000);

        const BlockQueryResult none = QueryRecordsInBlocks("select id from b where id < 0", {}, [](RecordSet&) { return true; });
        QVERIFY(none.result.noRows());
        const BlockQueryResult bad = QueryRecordsInBlocks("select nosuch from b", {}, [](RecordSet&) { return true; });
        QVERIFY(bad.result.failed());
    }

    // A statement with bound values is fetched many rows at a time: a text
    // longer than a fetched cell holds is read whole wherever it falls (first
    // and last row of a block, rows one after another, two in one row, next
    // to Nulls, longer than any cell grows), the same as the cell by cell
    // read of the same rows; a sink that stops ends the reading there.
    void boundRowsInBlocksReadLongTextsWhole() {
        TestEnv env;
        env.sql("create table w (id integer primary key, a text, b text, n real)");
        // The long texts are chosen before the Null rule. Id 130 is a multiple of 13, so its 530
        // characters stand beside a Null b; id 200 has 600 characters in a and 2000 in b.
        env.sql("with recursive k(i) as (select 1 union all select i + 1 from k where i < 400) "
                "insert into w select i, "
                "case when i in (1, 128, 129, 130, 200) then printf('%.*c', 400 + i, '长') "
                "when i = 300 then printf('%.*c', 3000, '长') when i % 11 = 0 then null else '名' || i end, "
                "case when i = 200 then printf('%.*c', 2000, '文') when i % 13 = 0 then null else 'b' || i end, "
                "case when i % 5 = 0 then null else i / 4.0 end from k;");
        const QueryResult whole = QueryRecords("select id, a, b, n from w order by id");
        QVERIFY2(whole.ok(), qPrintable(whole.errorDescription));
        QCOMPARE(whole.rs().RecordCount(), 400);
        // The condition holds for all 400 rows when 0 is bound; it is there to give the statement
        // a bound value while returning the same rows as the whole read.
        const QString select = "select id, a, b, n from w where id > ? order by id";
        int seen = 0, blocks = 0;
        // Differences are gathered rather than asserted one by one, so a failure names the cells
        // that went wrong. IsNull is compared besides the value, to notice an empty text in place
        // of a Null.
        QStringList differences;
        const BlockQueryResult all = QueryRecordsInBlocks(select, {0}, [&](RecordSet& block) {
            ++blocks;
            for (block.MoveFirst(); !block.Eof(); block.MoveNext(), ++seen) {
                whole.rs().Move(seen);
                for (int c = 0; c < 4; ++c)
                    if (block.Value(c) != whole.rs().Value(c) || block.IsNull(c) != whole.rs().IsNull(c))
                        differences << QStringLiteral("row %1 column %2").arg(seen + 1).arg(c);
            }
            return true;
        });
        QVERIFY2(all.result.ok(), qPrintable(all.result.errorDescription));
        QCOMPARE(all.rowsRead, 400);
        QCOMPARE(seen, 400);
        // With a single block, no row would lie at an edge between blocks and the test would prove
        // little.
        QVERIFY(blocks > 1);
        QCOMPARE(differences, QStringList());
        // These texts are built without the database, because two reads could agree on the same
        // wrong text. Id 301 is a short text right after the longest one and must show no trace of
        // it.
        const QList<std::tuple<int, int, QString>> expected = {
            {1, 1, QString(401, QChar(u'长'))},   {128, 1, QString(528, QChar(u'长'))},
            {129, 1, QString(529, QChar(u'长'))}, {130, 1, QString(530, QChar(u'长'))},
            {200, 1, QString(600, QChar(u'长'))}, {200, 2, QString(2000, QChar(u'文'))},
            {300, 1, QString(3000, QChar(u'长'))}, {301, 1, QStringLiteral("名301")},
        };
        for (const auto& [id, column, text] : expected) {
            whole.rs().Move(id - 1);
            QCOMPARE(whole.rs().Text(column), text);
        }
        whole.rs().Move(299);  // id 300: its fee is Null next to the long text
        QVERIFY(whole.rs().IsNull(3));

        int delivered = 0;
        // Any block with a row in it makes the sum at least 1, so the sink stops at the first.
        // rowsRead must still count that block's rows.
        const BlockQueryResult stopped =
            QueryRecordsInBlocks(select, {0}, [&](RecordSet& block) { return (delivered += block.RecordCount()) < 1; });
        QVERIFY(stopped.result.ok());
        QVERIFY(stopped.stopped);
        QCOMPARE(stopped.rowsRead, delivered);
        QVERIFY(stopped.rowsRead < 400);
    }

    void pictureRoundTripsThroughRecordSetUpdate() {
        TestEnv env;
        makeTable(env);
        QByteArray jpeg(300 * 1024, Qt::Uninitialized);
        // The product needs 64 bits: the last index, 307199, times 7919 is about 2.43 thousand
        // million, beyond a 32-bit int.
        for (int i = 0; i < jpeg.size(); ++i) jpeg[i] = char((qint64(i) * 7919) % 251);
        jpeg[0] = char(0xFF);
        jpeg[1] = char(0xD8);
        jpeg[1000] = 0;  // NUL bytes inside must survive
        QueryResult r = QueryRecords("select * from t where id = ?", {2});
        QVERIFY(r.rs().SetValue(3, jpeg));
        QVERIFY(r.rs().SetValue(2, QVariant()));
        QString err;
        QCOMPARE(r.rs().Update(&err), 0);
        QueryResult back = QueryRecords("select pic, name from t where id = ?", {2});
        QCOMPARE(back.rs().Value(0).toByteArray(), jpeg);
        // name was not set before Update, so it must keep its old value.
        QCOMPARE(back.rs().Text(1), QString("b"));
    }

    void transactionRollsBack() {
        TestEnv env;
        makeTable(env);
        QVERIFY(BeginTransaction());
        ExecuteStatement("insert into t (name) values ('tx')");
        QVERIFY(LastInsertKey() > 0);
        QVERIFY(RollbackTransaction());
        QCOMPARE(QueryRecords("select * from t where name = 'tx'").errorNumber, NoRowsCode);
        // Beginning again succeeds only if the rollback really ended the first transaction.
        QVERIFY(BeginTransaction());
        ExecuteStatement("insert into t (name) values ('tx')");
        QVERIFY(CommitTransaction());
        QCOMPARE(QueryRecords("select * from t where name = 'tx'").errorNumber, 0);
    }

    void closeAndReopen() {
        TestEnv env;
        makeTable(env);
        CloseDatabase();
        CloseDatabase();  // twice is quiet
        // A query on a closed database reports a failed result instead of throwing.
        QVERIFY(QueryRecords("select * from t").failed());
        OpenDatabase();
        QCOMPARE(QueryRecords("select * from t").errorNumber, 0);
    }

    void openFailsWith3000() {
        const QString expected = QString("未能连接到数据库，数据库被更名或损坏！") + "\r\n" + "错误";
        for (const char* how : {"missing", "damaged"}) {
            TestEnv env(false);
            if (QByteArray(how) == "missing") {
                QVERIFY(QFile::remove(env.path("data.mdb")));
            } else {
                // The file object goes out of scope before OpenDatabase runs, so the bytes are
                // written out by then. A run of 'x' lacks the header an SQLite file starts with.
                QFile f(env.path("data.mdb"));
                QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                f.write(QByteArray(4096, 'x'));
            }
            try {
                OpenDatabase();
                // Reached only when the open did not throw; the text names the case that failed.
                QFAIL(how);
            } catch (const AppError& e) {
                QCOMPARE(e.number(), 3000);
                QCOMPARE(e.description(), expected);
            }
            QVERIFY(!IsDatabaseOpen());
            // SQLite can create a file that is not there. A failed open must not leave such an
            // empty database behind, while the damaged file may stay in place.
            QVERIFY(!QFile::exists(env.path("data.mdb")) || QByteArray(how) == "damaged");
        }
    }
};

QTEST_MAIN(TestData)
#include "test_data.moc"
