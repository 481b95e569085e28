// Storing and deleting reports: value forms, pictures, one transaction each.
#include <QtTest>

#include "core/data/database.h"
#include "editor/reportstore.h"
#include "tests/support/reportfixture.h"
#include "tests/support/sessiontest.h"
#include "tests/support/testenv.h"

using namespace editor;
using namespace core;

namespace {

// Returns the bytes it was given, so a test can create a picture file and keep the expected column
// value in one expression. QFile closes itself when the function returns, so the content is on
// disk before a store call reads it.
QByteArray writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return bytes;
}

// Bytes that contain every byte value, NULs and CR LF included.
QByteArray pictureBytes(char seed, int size) {
    QByteArray b(size, Qt::Uninitialized);
    // The step of 7 shares no factor with 256, so 256 bytes in a row hold each value once; a
    // shorter picture holds just part of them. Seed 1 gives 1, 8, 15 and so on, seed 3 gives 3,
    // 10, 17, so pictures with different seeds differ from their first byte.
    for (int i = 0; i < size; ++i) b[i] = static_cast<char>((i * 7 + seed) & 0xFF);
    return b;
}

// A count(*) query gives one row even for an empty table, so the value can be read without testing
// for rows first.
int reportCount() {
    core::QueryResult r = core::QueryRecords("select count(*) from reports");
    return r.rs().Value(0).toInt();
}

// The whole row of a key; the record set stays open with the result.
core::QueryResult row(const QString& key) {
    // StoreOutcome carries the key as text; it is bound as a number here to match ctid.
    return core::QueryRecords("select * from reports where ctid = ?", {key.toLongLong()});
}

// Sets the fault hook for one scope. A failing QVERIFY leaves the test early, and the destructor
// then still removes the hook, so the fault cannot reach later calls or the next test.
struct FaultGuard {
    explicit FaultGuard(StoreFaultHook h) { SetStoreFaultHook(std::move(h)); }
    ~FaultGuard() { SetStoreFaultHook({}); }
};

}  // namespace

// Each test writes through InsertReport, UpdateReport or DeleteReport and then looks at the tables
// with its own queries, so what the store reports is checked against what was really written. The
// expected row counts assume that a test begins with an empty reports table.
class TestReportStore : public SessionTest {
    Q_OBJECT
public:
    TestReportStore() : SessionTest({.signIn = false}) {}

private slots:
    void insertStoresValueFormsAndPictures() {
        // Slots 1 and 3 get pictures of different content and length, with empty slots between and
        // after them, so a picture that lands in the wrong slot is noticed.
        const QByteArray one = writeFile(env.path("img/rpt1.jpg"), pictureBytes(1, 300 * 1024));
        const QByteArray three = writeFile(env.path("img/rpt3.jpg"), pictureBytes(3, 5000));
        // The report date is the argument, 6 March; the 5 March expected in kPgDate comes from the
        // fixture fields. As the days differ, swapped date columns would fail.
        const QDate today(2024, 3, 6);
        const StoreOutcome o =
            InsertReport(ValidReportFields(), "B超一号机", today, {env.path("img/rpt1.jpg"), "", env.path("img/rpt3.jpg"), ""});
        QVERIFY2(o.ok(), qPrintable(o.errorDescription));
        // The row just inserted has the highest ctid, which gives a second source for the key to
        // compare with the returned one.
        core::QueryResult last = core::QueryRecords("select max(ctid) from reports");
        QCOMPARE(o.key, last.rs().Text(0));

        core::QueryResult r = row(o.key);
        QVERIFY(r.ok());
        core::RecordSet& rs = r.rs();
        QCOMPARE(rs.Text(kObligate5), QString("US001"));
        QCOMPARE(rs.Text(kRpDate), QString("2024-03-06"));
        QCOMPARE(rs.Text(kPgDate), QString("2024-03-05"));
        QCOMPARE(rs.Text(kFacility), QString("B超一号机"));
        QCOMPARE(rs.Value(kTimes).toDouble(), 0.0);
        // A Null value also converts to 0.0, so the comparison above passes for both; this line
        // proves that a real zero was stored.
        QVERIFY(!rs.IsNull(kTimes));
        // These columns must be Null rather than hold empty text. The column name is the failure
        // message because the loop checks them all from one line.
        for (int pos : {kBedId, kSectionOffice, kUtPatientId, kInPatientId, kPgDr, kPart, kCheckTechnique,
                        kCheckName, kCheckSymptom, kCheckConclusion, kObligate2, kObligate3, kObligate4})
            QVERIFY2(rs.IsNull(pos), qPrintable(ReportColumnName(pos)));
        QCOMPARE(rs.Value(kRptImage1).toByteArray(), one);
        // An empty path stores Null in its slot, not a picture of zero bytes.
        QVERIFY(rs.IsNull(kRptImage2));
        QCOMPARE(rs.Value(kRptImage3).toByteArray(), three);
        QVERIFY(rs.IsNull(kRptImage4));
    }

    void facilityIsEmptyTextWhenNotSet() {
        const StoreOutcome o = InsertReport(ValidReportFields(), QString(), QDate(2024, 3, 6), {});
        QVERIFY(o.ok());
        // In SQL, Null = '' is not true, so the row is counted only if the facility is empty text.
        // This differs from the blank report fields, which become Null.
        core::QueryResult r = core::QueryRecords("select count(*) from reports where facility = ''");
        QCOMPARE(r.rs().Value(0).toInt(), 1);
    }

    void textsRoundTrip() {
        ReportFieldTexts f = ValidReportFields();
        // Quotes, CR LF, blank lines and SQL comment marks must come back unchanged. Pasted into
        // the statement text, they would end the string early or alter the statement.
        f[kBrname] = "O'Brien";
        f[kCheckSymptom] = "肝脏大小正常。\r\n包膜'光整'。\r\n\r\n胆囊未见异常";
        f[kCheckConclusion] = "--'; drop table reports; --";
        f[kTimes] = "12.5";
        const StoreOutcome o = InsertReport(f, "m", QDate::currentDate(), {});
        QVERIFY2(o.ok(), qPrintable(o.errorDescription));
        core::QueryResult r = row(o.key);
        QCOMPARE(r.rs().Text(kBrname), f[kBrname]);
        QCOMPARE(r.rs().Text(kCheckSymptom), f[kCheckSymptom]);
        QCOMPARE(r.rs().Text(kCheckConclusion), f[kCheckConclusion]);
        // The text "12.5" is stored as a number. 12.5 has an exact binary form, so it compares
        // equal without rounding.
        QCOMPARE(r.rs().Value(kTimes).toDouble(), 12.5);
    }

    void updateKeepsReportDateAndRewritesPictures() {
        writeFile(env.path("img/rpt1.jpg"), pictureBytes(1, 100));
        writeFile(env.path("img/rpt2.jpg"), pictureBytes(2, 200));
        // The report date is given at the insert only; UpdateReport takes none, so 2024-01-02 has
        // to survive the update below.
        StoreOutcome o = InsertReport(ValidReportFields(), "old", QDate(2024, 1, 2),
                                      {env.path("img/rpt1.jpg"), env.path("img/rpt2.jpg"), "", ""});
        QVERIFY(o.ok());
        const QString key = o.key;

        ReportFieldTexts f = ValidReportFields();
        f[kBrname] = "李四";
        f[kPgDate] = "2024-01-03";
        const QByteArray four = writeFile(env.path("img/rpt4.jpg"), pictureBytes(4, 400));
        // An empty path in an update clears its slot instead of keeping the old picture: slots 1
        // and 2 become Null and slot 4 is filled.
        o = UpdateReport(key, f, "new", {"", "", "", env.path("img/rpt4.jpg")});
        QVERIFY2(o.ok(), qPrintable(o.errorDescription));
        QCOMPARE(o.key, key);
        // Still one row under the same key: the update changed the row in place and did not add a
        // second one.
        QCOMPARE(reportCount(), 1);
        core::QueryResult r = row(key);
        QCOMPARE(r.rs().Text(kBrname), QString("李四"));
        QCOMPARE(r.rs().Text(kRpDate), QString("2024-01-02"));
        QCOMPARE(r.rs().Text(kPgDate), QString("2024-01-03"));
        QCOMPARE(r.rs().Text(kFacility), QString("new"));
        QVERIFY(r.rs().IsNull(kRptImage1));
        QVERIFY(r.rs().IsNull(kRptImage2));
        QCOMPARE(r.rs().Value(kRptImage4).toByteArray(), four);
    }

    void unreadablePictureWritesNothing() {
        // Only rpt1.jpg is written in this test. The insert below therefore has one readable
        // picture and one missing file, and must fail as a whole, naming the missing one.
        writeFile(env.path("img/rpt1.jpg"), pictureBytes(1, 100));
        // Insert: no row.
        StoreOutcome o = InsertReport(ValidReportFields(), "m", QDate::currentDate(),
                                      {env.path("img/rpt1.jpg"), env.path("img/rpt2.jpg"), "", ""});
        QVERIFY(!o.ok());
        QVERIFY(o.errorDescription.contains("rpt2.jpg"));
        QCOMPARE(reportCount(), 0);

        // Update: the row as before.
        o = InsertReport(ValidReportFields(), "m", QDate::currentDate(), {env.path("img/rpt1.jpg"), "", "", ""});
        QVERIFY(o.ok());
        ReportFieldTexts f = ValidReportFields();
        f[kBrname] = "changed";
        const StoreOutcome u = UpdateReport(o.key, f, "m", {"", env.path("img/gone.jpg"), "", ""});
        QVERIFY(!u.ok());
        // Slot 1 was passed as empty, so a partly done update would have cleared it. The old name
        // and a picture still in slot 1 together show that nothing was written.
        core::QueryResult r = row(o.key);
        QCOMPARE(r.rs().Text(kBrname), QString("张三"));
        QVERIFY(!r.rs().IsNull(kRptImage1));
    }

    void failureBetweenRowAndPicturesRollsBack() {
        writeFile(env.path("img/rpt1.jpg"), pictureBytes(1, 100));
        const StoreOutcome first = InsertReport(ValidReportFields(), "m", QDate::currentDate(), {env.path("img/rpt1.jpg"), "", "", ""});
        QVERIFY(first.ok());
        {
            // A text returned by the hook makes the store fail at that step with this text as its
            // error; an empty one lets it go on. Here it stops after the row and before the
            // pictures.
            FaultGuard fault([](StoreStep s) { return s == StoreStep::AfterRow ? QString("磁盘已满") : QString(); });
            const StoreOutcome o = InsertReport(ValidReportFields(), "m", QDate::currentDate(), {env.path("img/rpt1.jpg"), "", "", ""});
            QVERIFY(!o.ok());
            QCOMPARE(o.errorDescription, QString("磁盘已满"));
            // The one row is the first report; the row of the failed insert has been rolled back.
            QCOMPARE(reportCount(), 1);

            ReportFieldTexts f = ValidReportFields();
            f[kBrname] = "changed";
            // With four empty paths a completed update would clear the picture, so both the name
            // and slot 1 show whether the rollback worked.
            const StoreOutcome u = UpdateReport(first.key, f, "m", {"", "", "", ""});
            QVERIFY(!u.ok());
            core::QueryResult r = row(first.key);
            QCOMPARE(r.rs().Text(kBrname), QString("张三"));
            QVERIFY(!r.rs().IsNull(kRptImage1));
        }
        // The connection is usable again and commits as before.
        const StoreOutcome again = InsertReport(ValidReportFields(), "m", QDate::currentDate(), {});
        QVERIFY(again.ok());
        QCOMPARE(reportCount(), 2);
        // The new key has to be higher than the first; that it follows directly is not required.
        QVERIFY(again.key.toLongLong() > first.key.toLongLong());
    }

    void failedStatementLeavesNothing() {
        // The trigger refuses the row inside the database, so this failure comes from the
        // statement itself and not from the hook. Its text must reach errorDescription.
        env.sql("create trigger no_insert before insert on reports begin select raise(abort, 'refused'); end;");
        const StoreOutcome o = InsertReport(ValidReportFields(), "m", QDate::currentDate(), {});
        QVERIFY(!o.ok());
        QVERIFY(o.errorDescription.contains("refused"));
        QCOMPARE(reportCount(), 0);
    }

    void deleteClearsStudyRows() {
        const StoreOutcome a = InsertReport(ValidReportFields(), "m", QDate::currentDate(), {});
        const StoreOutcome b = InsertReport(ValidReportFields(), "m", QDate::currentDate(), {});
        QVERIFY(a.ok() && b.ok());
        // Study.Status holds the report key. Two studies point to the first report and one to the
        // second, so clearing too few or too many is noticed.
        core::ExecuteStatement("insert into Study (StudyUID, Status) values ('1.2.1', ?)", {a.key});
        core::ExecuteStatement("insert into Study (StudyUID, Status) values ('1.2.2', ?)", {a.key});
        core::ExecuteStatement("insert into Study (StudyUID, Status) values ('1.2.3', ?)", {b.key});

        const StoreOutcome d = DeleteReport(a.key);
        QVERIFY2(d.ok(), qPrintable(d.errorDescription));
        QCOMPARE(reportCount(), 1);
        QVERIFY(row(a.key).noRows());
        core::QueryResult s = core::QueryRecords("select StudyUID, Status from Study order by StudyUID");
        core::RecordSet& rs = s.rs();
        // In StudyUID order the first two rows belonged to the deleted report: they stay in the
        // table with Status set to Null. The third keeps its key.
        QVERIFY(rs.IsNull(1));
        rs.MoveNext();
        QVERIFY(rs.IsNull(1));
        rs.MoveNext();
        QCOMPARE(rs.Text(1), b.key);
    }

    void deleteFailureKeepsBoth() {
        const StoreOutcome a = InsertReport(ValidReportFields(), "m", QDate::currentDate(), {});
        core::ExecuteStatement("insert into Study (StudyUID, Status) values ('1.2.1', ?)", {a.key});
        {
            // Stops the delete once the report row is gone. The report and the key in Study must
            // both be there afterwards, which needs one transaction around the two changes.
            FaultGuard fault([](StoreStep s) { return s == StoreStep::AfterReportDelete ? QString("锁定") : QString(); });
            const StoreOutcome d = DeleteReport(a.key);
            QVERIFY(!d.ok());
            QCOMPARE(d.errorDescription, QString("锁定"));
        }
        QVERIFY(row(a.key).ok());
        core::QueryResult s = core::QueryRecords("select Status from Study");
        QCOMPARE(s.rs().Text(0), a.key);
    }
};

QTEST_MAIN(TestReportStore)
#include "test_reportstore.moc"
