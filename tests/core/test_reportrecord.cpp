// The reports row: positions, the value forms of a save, the readers.
#include <QtTest>

#include "core/data/database.h"
#include "core/data/recordset.h"
#include "core/tables/reports.h"
#include "tests/support/reportfixture.h"
#include "tests/support/sessiontest.h"
#include "tests/support/testenv.h"

using namespace core;

// Follows a report from the texts of a form to a stored row and back. ReportInsertValues or
// ReportUpdateValues turns ReportFieldTexts into bound values, ExecuteStatement runs them with the
// matching statement, and ReportText, ReportPicture and ReadReport read the row again. Fields are
// addressed by position throughout, so the tests hold the position constants, the columns of the
// table and the markers of the statements against one another. No user is signed in, and
// storedRowReadsByPosition counts on finding the reports table empty.
class TestReportRecord : public SessionTest {
    Q_OBJECT

    static core::RecordSet& selectAll(core::QueryResult& r) {
        // The result goes into the caller's object because the reference handed back belongs to
        // it; with a local QueryResult it would dangle after the return.
        r = core::QueryRecords("select * from reports order by ctid");
        return r.rs();
    }

public:
    TestReportRecord() : SessionTest({.signIn = false}) {}

private slots:
    void columnNamesFollowTheStoredOrder() {
        core::QueryResult r = core::QueryRecords("select * from reports");
        QCOMPARE(r.rs().ColumnCount(), kReportColumnCount);
        for (int pos = 0; pos < kReportColumnCount; ++pos) {
            // A spare position has an empty text in ReportColumnName, as kSpare2 shows below, so
            // there is no name to hold against the table.
            if (pos >= kSpare1 && pos <= kSpare4) continue;
            QCOMPARE(r.rs().ColumnName(pos), ReportColumnName(pos));
        }
        QCOMPARE(ReportColumnName(kObligate5), QString("obligate5"));
        QCOMPARE(ReportColumnName(ReportPictureColumn(1)), QString("rptimage1"));
        QCOMPARE(ReportColumnName(kSpare2), QString(""));
    }

    void insertValueForms() {
        ReportFieldTexts f = ValidReportFields();
        const QDate today(2024, 3, 6);
        // The date is passed in, so the expected report date does not depend on the day the test
        // runs.
        const core::SqlValues v = ReportInsertValues(f, QString(), today);
        // Values are bound to markers by order, so both counts must agree: one value more or less
        // would shift or break the whole statement.
        QCOMPARE(v.size(), 24);
        QCOMPARE(ReportInsertStatement().count('?'), 24);
        // Marker i holds position i + 1.
        auto at = [&](int pos) { return v.at(pos - 1); };
        QCOMPARE(at(kBrname).toString(), QString("张三"));
        QVERIFY(at(kBedId).isNull());           // empty optional text: Null
        QVERIFY(at(kCheckSymptom).isNull());
        QVERIFY(at(kObligate2).isNull());
        QCOMPARE(at(kTimes).toDouble(), 0.0);   // empty fee: 0
        QVERIFY(!at(kTimes).isNull());
        // The machine name was passed as a null QString, yet an empty string must be bound. The
        // type is checked too, since toString() of a Null is also empty.
        QCOMPARE(at(kFacility).typeId(), int(QMetaType::QString));
        QCOMPARE(at(kFacility).toString(), QString(""));  // never Null
        QVERIFY(!at(kFacility).isNull());
        QCOMPARE(at(kRpDate).toDate(), today);
        QCOMPARE(at(kPgDate).toDate(), QDate(2024, 3, 5));
        QCOMPARE(at(kAge).toLongLong(), 35LL);
        QCOMPARE(at(kObligate5).toString(), QString("US001"));
        // The machine name is stored as set; the fee keeps its decimals.
        f[kTimes] = "12.50";
        const core::SqlValues w = ReportInsertValues(f, "B超一室", today);
        QCOMPARE(w.at(kFacility - 1).toString(), QString("B超一室"));
        QCOMPARE(w.at(kTimes - 1).toDouble(), 12.5);
    }

    void updateLeavesReportDateAndEndsWithKey() {
        // The count stays at 24 as for the insert: the report date drops out and the key is added
        // at the end, 24 - 1 + 1.
        const core::SqlValues v = ReportUpdateValues(ValidReportFields(), "m1", "17");
        QCOMPARE(v.size(), 24);
        QCOMPARE(ReportUpdateStatement().count('?'), 24);
        QVERIFY(!ReportUpdateStatement().contains("rpdate"));
        QCOMPARE(v.last().toLongLong(), 17LL);
        QCOMPARE(v.at(0).toString(), QString("张三"));
    }

    void storedRowReadsByPosition() {
        ReportFieldTexts f = ValidReportFields();
        // The line break and the apostrophe would show a text that was altered or pasted into the
        // SQL instead of being bound.
        f[kCheckSymptom] = "肝脏大小正常\r\n包膜光整";
        f[kBrname] = "O'Brien";
        f[kTimes] = "80.5";
        // Taken once, so the date stored and the date compared agree even if midnight passes in
        // between.
        const QDate today = QDate::currentDate();
        QCOMPARE(core::ExecuteStatement(ReportInsertStatement(), ReportInsertValues(f, "", today)).errorNumber, 0);
        core::QueryResult r;
        core::RecordSet& rs = selectAll(r);
        QCOMPARE(rs.RecordCount(), 1);
        // The bare number pins the position itself: 24 is where the exam number is read, whatever
        // the constants say.
        QCOMPARE(ReportText(rs, 24), QString("US001"));
        QCOMPARE(ReportText(rs, kBrname), QString("O'Brien"));
        QCOMPARE(ReportText(rs, kCheckSymptom), QString("肝脏大小正常\r\n包膜光整"));
        QCOMPARE(ReportAgeText(rs), QString("35岁"));
        QCOMPARE(ReportText(rs, kPgDate), QString("2024-03-05"));
        QCOMPARE(ReportText(rs, kRpDate), today.toString("yyyy-MM-dd"));
        QCOMPARE(ReportText(rs, kTimes), QString("80.5"));
        QCOMPARE(ReportText(rs, kFacility), QString(""));
        // An empty text and a Null both look empty as text, so IsNull decides: the machine name is
        // stored empty, the unfilled kBedId as Null.
        QVERIFY(!rs.IsNull(kFacility));
        QVERIFY(rs.IsNull(kBedId));
        QVERIFY(rs.IsNull(29));
        QVERIFY(ReportPicture(rs, 1).isEmpty());
        // The key is kept because the later update finds its row by it.
        const QString key = ReportKeyText(rs);
        QVERIFY(!key.isEmpty());

        // A picture in slot 3 only; an update keeps the report date.
        QVERIFY(rs.SetValue(ReportPictureColumn(3), QByteArray("\xFF\xD8jpeg", 6)));
        QCOMPARE(rs.Update(), 0);
        // The insert stored today's date. Putting an older one in its place first means that an
        // update touching rpdate would be noticed.
        env.sql("update reports set rpdate = '2020-01-01'");
        f[kBrname] = "李四";
        QCOMPARE(core::ExecuteStatement(ReportUpdateStatement(), ReportUpdateValues(f, "m", key)).errorNumber, 0);
        core::QueryResult r2;
        core::RecordSet& rs2 = selectAll(r2);
        QCOMPARE(ReportText(rs2, kBrname), QString("李四"));
        QCOMPARE(ReportText(rs2, kRpDate), QString("2020-01-01"));
        QCOMPARE(ReportText(rs2, kFacility), QString("m"));
        QVERIFY(rs2.IsNull(ReportPictureColumn(1)));
        QVERIFY(rs2.IsNull(ReportPictureColumn(2)));
        QCOMPARE(ReportPicture(rs2, 3), QByteArray("\xFF\xD8jpeg", 6));
        QVERIFY(rs2.IsNull(ReportPictureColumn(4)));
    }

    void storedReportReadsAsOneTypedRow() {
        // Each text column holds a text of its own, so a member read from
        // the wrong column shows.
        ReportFieldTexts f;
        for (int pos = kBrname; pos <= kObligate5; ++pos) f[pos] = QString("p%1").arg(pos);
        // These four columns take a number or a date, so the "p" texts from the loop are replaced
        // by values of the right form.
        f[kAge] = "35";
        f[kPgDate] = "2024-3-5";
        f[kTimes] = "80.5";
        f[kObligate1] = "2";
        QCOMPARE(core::ExecuteStatement(ReportInsertStatement(), ReportInsertValues(f, "m1", QDate(2024, 3, 6)))
                     .errorNumber,
                 0);
        core::QueryResult r;
        core::RecordSet& rs = selectAll(r);
        QVERIFY(rs.SetValue(ReportPictureColumn(2), QByteArray("\xFF\xD8jpeg", 6)));
        QCOMPARE(rs.Update(), 0);
        const QString key = ReportKeyText(rs);

        const Result<std::optional<ReportRow>> read = ReadReport(key);
        QVERIFY(read.ok());
        QVERIFY(read.value);
        const ReportRow& row = *read.value;
        QCOMPARE(row.key, key);
        // Ties each text member to its column. The constant names are no guide to the content:
        // phone is read from kBedId, while the bed number sits in kObligate2. The fee and the
        // pictures are checked separately below.
        const std::pair<QString ReportRow::*, int> texts[] = {
            {&ReportRow::patientName, kBrname},         {&ReportRow::sex, kSex},
            {&ReportRow::age, kAge},                    {&ReportRow::ageUnit, kAgeUnit},
            {&ReportRow::phone, kBedId},                {&ReportRow::department, kSectionOffice},
            {&ReportRow::requestingPhysician, kUtPatientId}, {&ReportRow::inpatientNumber, kInPatientId},
            {&ReportRow::examDate, kPgDate},            {&ReportRow::reportDate, kRpDate},
            {&ReportRow::reviewPhysician, kPgDr},       {&ReportRow::reportPhysician, kRpDr},
            {&ReportRow::machineName, kFacility},       {&ReportRow::bodyPart, kPart},
            {&ReportRow::testResult, kCheckTechnique},  {&ReportRow::clinicalDiagnosis, kCheckName},
            {&ReportRow::findings, kCheckSymptom},      {&ReportRow::conclusion, kCheckConclusion},
            {&ReportRow::examCount, kObligate1},        {&ReportRow::bedNumber, kObligate2},
            {&ReportRow::outpatientNumber, kObligate3}, {&ReportRow::allergyTest, kObligate4},
            {&ReportRow::examNumber, kObligate5},
        };
        for (const auto& [member, column] : texts)
            QVERIFY2(row.*member == ReportText(rs, column), qPrintable(ReportColumnName(column)));
        // The loop compares two readers with each other, so a mistake they share would pass. These
        // lines compare with what was stored: kBrname is position 1, hence "p1".
        QCOMPARE(row.patientName, QString("p1"));
        QCOMPARE(row.examDate, QString("2024-03-05"));
        QCOMPARE(row.machineName, QString("m1"));
        QCOMPARE(row.fee.toDouble(), 80.5);
        // Slots count from 1 and the array from 0: the picture stored in slot 2 is pictures[1].
        QVERIFY(row.pictures[0].isEmpty() && row.pictures[2].isEmpty() && row.pictures[3].isEmpty());
        QCOMPARE(row.pictures[1], QByteArray("\xFF\xD8jpeg", 6));

        // No such report: no row, the status says so.
        const Result<std::optional<ReportRow>> none = ReadReport(QString::number(key.toLongLong() + 1));
        QVERIFY(none.noRows());
        QVERIFY(!none.value);
    }

    void dateAndNumberForms_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("iso") << "2024-03-05" << QDate(2024, 3, 5);
        QTest::newRow("short") << "2024-3-5" << QDate(2024, 3, 5);
        QTest::newRow("slashes") << "2024/3/5" << QDate(2024, 3, 5);
        // Month 13 and day 40 have the right shape but are no date; like plain text and an empty
        // field they give an invalid QDate.
        QTest::newRow("no date") << "2024-13-40" << QDate();
        QTest::newRow("text") << "abc" << QDate();
        QTest::newRow("empty") << "" << QDate();
    }
    void dateAndNumberForms() {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QCOMPARE(ParseReportDate(text), date);
        // Independent of the data row, so repeated for each. Blanks around a number are accepted,
        // a trailing unit is not. An empty text is refused as well, so the 0 stored for an empty
        // fee is not the outcome of a successful parse.
        double v = 0;
        QVERIFY(ParseReportNumber(" 1.5 ", &v));
        QCOMPARE(v, 1.5);
        QVERIFY(!ParseReportNumber("3岁"));
        QVERIFY(!ParseReportNumber(""));
    }
};

QTEST_MAIN(TestReportRecord)
#include "test_reportrecord.moc"
