// The combo box wrapper: a choice from the list against typed text.
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include "platform/combobox.h"

using platform::ComboBox;

class TestComboBox : public QObject {
    Q_OBJECT

private slots:
    void choiceAndTypingAreTold() {
        ComboBox box;
        box.AddItem("内科", 5);
        box.AddItem("外科", 12);
        QCOMPARE(box.Text(), QString());  // adding never sets the text
        QCOMPARE(box.ListIndex(), -1);
        QCOMPARE(box.ItemData(1).toInt(), 12);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QSignalSpy click(&box, &ComboBox::Click), change(&box, &ComboBox::Change);

        // A choice from the list by keyboard: Click, no Change.
        QTest::keyClick(&box, Qt::Key_Down);
        QCOMPARE(click.count(), 1);
        QCOMPARE(change.count(), 0);
        QCOMPARE(box.ListIndex(), 0);
        QCOMPARE(box.Text(), QString("内科"));

        // Typing: Change, no Click, ListIndex -1; Enter adds nothing to the list.
        QTest::keyClicks(box.lineEdit(), "x");
        QTest::keyClick(box.lineEdit(), Qt::Key_Return);
        QCOMPARE(change.count(), 1);
        QCOMPARE(click.count(), 1);
        QCOMPARE(box.ListIndex(), -1);
        QCOMPARE(box.Text(), QString("内科x"));
        QCOMPARE(box.ListCount(), 2);

        // Code: ListIndex gives a Click, SetText a Change (only when the text changes).
        box.SetListIndex(1);
        QCOMPARE(click.count(), 2);
        QCOMPARE(box.Text(), QString("外科"));
        box.SetText("内科");
        QCOMPARE(change.count(), 2);
        QCOMPARE(box.ListIndex(), 0);
        box.SetText("内科");
        QCOMPARE(change.count(), 2);
        box.SetText("眼科");
        QCOMPARE(box.ListIndex(), -1);

        box.Clear();
        QCOMPARE(box.ListCount(), 0);
        QCOMPARE(box.Text(), QString());
    }

    // Typing an entry's exact text and ending the edit (Enter, focus leaving)
    // is typing: no Click, although Qt activates the matching entry.
    void typedEntryTextIsNoChoice() {
        QWidget holder;
        ComboBox box(&holder);
        QLineEdit other(&holder);
        other.move(0, 40);
        box.AddItem("ab");
        box.AddItem("cd");
        holder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&holder));
        box.setFocus();
        QSignalSpy click(&box, &ComboBox::Click), change(&box, &ComboBox::Change);
        QTest::keyClicks(box.lineEdit(), "cd");
        QTest::keyClick(box.lineEdit(), Qt::Key_Return);
        other.setFocus();
        QCOMPARE(click.count(), 0);
        QCOMPARE(change.count(), 2);
        QCOMPARE(box.ListIndex(), -1);
        QCOMPARE(box.Text(), QString("cd"));
        // A choice after typing still counts.
        box.setFocus();
        QTest::keyClick(&box, Qt::Key_Up);
        QCOMPARE(click.count(), 1);
        QCOMPARE(box.ListIndex(), 0);
    }

    void lockedKeepsItsText() {
        ComboBox box;
        box.AddItem("阴性");
        box.AddItem("阳性");
        box.SetText("阴性");
        box.SetLocked(true);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QTest::keyClick(&box, Qt::Key_Down);
        QTest::keyClicks(box.lineEdit(), "abc");
        QCOMPARE(box.Text(), QString("阴性"));
        QVERIFY(box.Locked());
        box.SetLocked(false);
        QTest::keyClick(&box, Qt::Key_Down);
        QCOMPARE(box.Text(), QString("阳性"));
    }
};

QTEST_MAIN(TestComboBox)
#include "test_combobox.moc"
