// The value representation rules a DICOM value is checked against before it is
// written or sent.
#include <QtTest>

#include "imaging/dicom/dicomvalues.h"

using imaging::VrProblem;

// QVariant can hold only types known to Qt's meta-type system; without this line the "problem"
// column and its QFETCH do not compile.
Q_DECLARE_METATYPE(VrProblem)

class TestDicomValues : public QObject {
    Q_OBJECT

private slots:
    void rules_data() {
        QTest::addColumn<QString>("vr");
        QTest::addColumn<QString>("value");
        QTest::addColumn<VrProblem>("problem");
        // Both limit rows built from this have 22 characters. The one ending in a letter is 63 + 1
        // = 64 bytes and passes, the all-Chinese one is 66 and fails, so the limit must count
        // UTF-8 bytes.
        const QString han21(21, QChar(0x5F20));  // 63 bytes in UTF-8
        QTest::newRow("LO 64 letters") << "LO" << QString(64, 'A') << VrProblem::None;
        QTest::newRow("LO 65 letters") << "LO" << QString(65, 'A') << VrProblem::TooLong;
        QTest::newRow("LO 21 Chinese and a letter") << "LO" << han21 + "a" << VrProblem::None;
        QTest::newRow("LO 22 Chinese") << "LO" << han21 + QChar(0x5F20) << VrProblem::TooLong;
        QTest::newRow("LO tab") << "LO" << "a\tb" << VrProblem::ControlCharacter;
        // The literal is split because a hex escape takes in every hex digit after it, and the "b"
        // would become part of the escape.
        QTest::newRow("LO delete") << "LO" << "a\x7f" "b" << VrProblem::ControlCharacter;
        // Built from a QChar because a lone byte 0x85 in a literal is not valid UTF-8 and would
        // not decode to U+0085.
        QTest::newRow("LO C1 control") << "LO" << QString("a") + QChar(0x85) << VrProblem::ControlCharacter;
        QTest::newRow("LO backslash") << "LO" << "a\\b" << VrProblem::Backslash;
        // A high surrogate with no low one after it has no UTF-8 form.
        QTest::newRow("LO half a surrogate pair") << "LO" << QString("a") + QChar(0xD83D) << VrProblem::BrokenText;
        QTest::newRow("SH 16") << "SH" << "1234567890123456" << VrProblem::None;
        QTest::newRow("SH 17") << "SH" << "12345678901234567" << VrProblem::TooLong;
        QTest::newRow("PN Chinese") << "PN" << "张三" << VrProblem::None;
        QTest::newRow("PN 64 bytes") << "PN" << han21 + "a" << VrProblem::None;
        QTest::newRow("PN 65 bytes") << "PN" << han21 + "ab" << VrProblem::TooLong;
        // 40 + 1 + 40 = 81 bytes: each group alone would fit, so the limit covers the whole value.
        QTest::newRow("PN two groups over 64 bytes") << "PN" << QString(40, 'A') + "=" + QString(40, 'B')
                                                     << VrProblem::TooLong;
        QTest::newRow("PN five components") << "PN" << "a^b^c^d^e" << VrProblem::None;
        QTest::newRow("PN six components") << "PN" << "a^b^c^d^e^f" << VrProblem::NameDelimiters;
        QTest::newRow("PN three groups") << "PN" << "a=b=c" << VrProblem::None;
        QTest::newRow("PN four groups") << "PN" << "a=b=c=d" << VrProblem::NameDelimiters;
        QTest::newRow("PN line break") << "PN" << "张\r\n三" << VrProblem::ControlCharacter;
        QTest::newRow("PN escape") << "PN" << "张\x1b三" << VrProblem::ControlCharacter;
        QTest::newRow("AE 16") << "AE" << "ABCDEFGHIJKLMNOP" << VrProblem::None;
        // 19 characters in all, but the blanks at both ends are not counted.
        QTest::newRow("AE 16 between blanks") << "AE" << "  ABCDEFGHIJKLMNOP " << VrProblem::None;
        QTest::newRow("AE 17") << "AE" << "ABCDEFGHIJKLMNOPQ" << VrProblem::TooManyCharacters;
        QTest::newRow("AE symbols and inner blank") << "AE" << "MY_AE-1 X.@" << VrProblem::None;
        QTest::newRow("AE Chinese") << "AE" << "影像中心" << VrProblem::Repertoire;
        QTest::newRow("AE accented") << "AE" << "PACSé" << VrProblem::Repertoire;
        QTest::newRow("AE backslash") << "AE" << "PA\\CS" << VrProblem::Backslash;
        QTest::newRow("AE tab") << "AE" << "PA\tCS" << VrProblem::ControlCharacter;
        // With the outer blanks discounted nothing is left, so this gives the same result as the
        // empty value.
        QTest::newRow("AE blanks") << "AE" << "   " << VrProblem::Blank;
        QTest::newRow("AE empty") << "AE" << "" << VrProblem::Blank;
    }
    void rules() {
        QFETCH(QString, vr);
        QFETCH(QString, value);
        QFETCH(VrProblem, problem);
        // Any representation other than LO, SH and PN falls through to the AE check, so a row for
        // a new one needs its own branch here.
        const VrProblem got = vr == "LO"   ? imaging::LongStringProblem(value)
                              : vr == "SH" ? imaging::ShortStringProblem(value)
                              : vr == "PN" ? imaging::PersonNameProblem(value)
                                           : imaging::AeTitleProblem(value);
        QCOMPARE(got, problem);
    }
};

QTEST_MAIN(TestDicomValues)
#include "test_dicom_values.moc"
