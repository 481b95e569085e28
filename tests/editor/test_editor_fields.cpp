// Field entry in the report editor: Enter, the lists that narrow one another,
// the accessible interface and the body parts.
#include <QtTest>

#include "tests/support/editorcommands.h"

class TestEditorFields : public SessionTest {
    Q_OBJECT

private slots:
    // Each row names the box where Enter is pressed, the page shown and the box that must have the
    // focus next. A box that keeps the focus has the same name in both columns.
    void enterMovesOn_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("to");
        QTest::newRow("sex") << "Text3" << 0 << "Text4";
        QTest::newRow("age") << "Text4" << 0 << "ComboAge";
        QTest::newRow("unit") << "ComboAge" << 0 << "Text5";
        QTest::newRow("department") << "Text6" << 0 << "Text7";
        QTest::newRow("bed") << "Text17" << 0 << "Text8";
        QTest::newRow("exam date") << "Text9" << 0 << "Text10";
        QTest::newRow("count skips the report physician") << "Text10" << 0 << "Text11";
        QTest::newRow("reviewer") << "Text11" << 0 << "Text13";
        QTest::newRow("allergy") << "Text19" << 0 << "Combojs";
        QTest::newRow("result, findings page") << "Combojs" << 0 << "Combopart";
        QTest::newRow("part") << "Combopart" << 0 << "Text14";
        QTest::newRow("clinical diagnosis stays") << "Text14" << 0 << "Text14";
    }
    // The window has to be shown and a new report started before a box can take the focus, since
    // the fields are disabled outside editing.
    void enterMovesOn() {
        QFETCH(QString, from);
        QFETCH(int, page);
        QFETCH(QString, to);
        Editor e;
        SetOpening(e.w, &editor::EditorOpening::ViewSytle, page);
        e.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e.w));
        e.w.ButtnNew_Click();
        // ViewSytle was set on the opening values beforehand; this call brings up the page it
        // names.
        e.w.ShowPage();
        QWidget* start = e.w.Field(from);
        start->setFocus();
        QCOMPARE(e.w.focusWidget(), start);
        QTest::keyClick(start, Qt::Key_Return);
        // A lost focus is read as an empty name, so it fails the comparison instead of ending in a
        // null pointer.
        QCOMPARE(e.w.focusWidget() ? e.w.focusWidget()->objectName() : QString(), to);
        // Closing a new report asks a question, and No has to be waiting for it.
        env.answers.push_back(MsgAnswer::No);
        e.w.close();
    }

    // On the video page Combopart is not the next stop. The test fixes only that the focus leaves
    // Combojs and lands on some other box, not which one.
    void enterInResultOnTheVideoPage() {
        Editor e;
        SetOpening(e.w, &editor::EditorOpening::ViewSytle, 1);
        e.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e.w));
        e.w.ButtnNew_Click();
        e.w.ShowPage();
        e.field("Combojs")->setFocus();
        QTest::keyClick(e.field("Combojs"), Qt::Key_Return);
        QWidget* now = e.w.focusWidget();
        QVERIFY(now);
        QVERIFY(now->objectName() != "Combopart");
        QVERIFY(now->objectName() != "Combojs");
        env.answers.push_back(MsgAnswer::No);
        e.w.close();
    }

    // Text15 takes several lines, so Enter is text here and does not move the focus. The break
    // reads back as carriage return and line feed: a, Enter, b gives four characters.
    void enterInFindingsStartsANewLine() {
        Editor e;
        SetOpening(e.w, &editor::EditorOpening::ViewSytle, 0);
        e.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e.w));
        e.w.ButtnNew_Click();
        e.w.ShowPage();
        auto* box = EditorChild<platform::TextBox>(e.w, "Text15");
        box->setFocus();
        QTest::keyClicks(box, "a");
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClicks(box, "b");
        QCOMPARE(e.w.focusWidget(), box);
        QCOMPARE(box->Text(), QString("a\r\nb"));
        env.answers.push_back(MsgAnswer::No);
        e.w.close();
    }

    // Section 1 has two physicians, section 2 has one and section 3 has none, which covers a
    // narrowed list and an empty one. The rows go in before the editor is made, so its list starts
    // with all three.
    void departmentNarrowsPhysicians() {
        env.sql("insert into section values ('1', '内科'); insert into section values ('2', '外科');"
                "insert into section values ('3', '儿科');"
                "insert into doctor values ('d1', '王医生', '1'); insert into doctor values ('d2', '李医生', '2');"
                "insert into doctor values ('d3', '赵医生', '1');");
        SignInForTest();
        Editor e;
        e.w.ButtnNew_Click();
        ComboBox* dept = e.combo("Text6");
        ComboBox* doc = e.combo("Text7");
        QCOMPARE(doc->ListCount(), 3);
        auto list = [doc] {
            QStringList l;
            for (int i = 0; i < doc->ListCount(); ++i) l << doc->List(i);
            return l;
        };

        // The text stands for a physician of section 2. Choosing section 1 must clear it as well
        // as narrow the list, or a physician from another department would stay in the box.
        doc->SetText("李医生");
        dept->SetListIndex(0);  // 内科
        QCOMPARE(list(), (QStringList{"王医生", "赵医生"}));
        QCOMPARE(doc->Text(), QString());

        // Free text is cleared in the same way, even when the new list has no entries.
        doc->SetText("typed");
        dept->SetListIndex(2);  // 儿科: nobody
        QCOMPARE(doc->ListCount(), 0);
        QCOMPARE(doc->Text(), QString());

        // Typing in the department offers every physician again.
        dept->setFocus();
        QTest::keyClicks(dept->lineEdit(), "x");
        // Text typed by hand matches no department to narrow by, so the list returns in full and
        // in its stored order.
        QCOMPARE(list(), (QStringList{"王医生", "李医生", "赵医生"}));
        QVERIFY(env.messages.isEmpty());
    }

    // A screen reader or an on-screen keyboard sets the text through the
    // accessibility interface: that is a change like typing.
    void textThroughTheAccessibleInterface() {
        env.sql("insert into section values ('1', '内科'); insert into section values ('2', '外科');"
                "insert into doctor values ('d1', '王医生', '1'); insert into doctor values ('d2', '李医生', '2');"
                "insert into bodypart (partname) values ('肝脏');");
        SignInForTest();
        Editor e;
        e.w.ButtnNew_Click();
        ComboBox* dept = e.combo("Text6");
        ComboBox* doc = e.combo("Text7");
        // The list is first narrowed to one entry; only then does a later count of 2 prove that
        // the new text had an effect.
        dept->SetListIndex(0);  // 内科
        QCOMPARE(doc->ListCount(), 1);
        // The department's editable text, found through the box's own interface.
        auto editable = [](ComboBox* box) -> QAccessibleInterface* {
            // The interface may be missing, hence the test of a in the loop condition. If no child
            // belongs to the line edit, the line edit's own interface is used.
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box);
            for (int i = 0; a && i < a->childCount(); ++i)
                if (a->child(i)->object() == box->lineEdit()) return a->child(i);
            return QAccessible::queryAccessibleInterface(box->lineEdit());
        };
        QAccessibleInterface* deptText = editable(dept);
        QVERIFY(deptText);
        deptText->setText(QAccessible::Value, "内科门诊");
        QCOMPARE(dept->Text(), QString("内科门诊"));
        QCOMPARE(doc->ListCount(), 2);  // every physician again
        // The new text is no entry of the list, so the box must no longer count the earlier choice
        // as current.
        QCOMPARE(dept->ListIndex(), -1);

        // Narrowing again gives the second way of setting text, an insert at a position, the same
        // starting point as the first.
        dept->SetListIndex(0);
        QCOMPARE(doc->ListCount(), 1);
        QVERIFY(deptText->editableTextInterface());
        // Position 2 is just after the two characters of 内科, which gives 内科x.
        deptText->editableTextInterface()->insertText(2, "x");
        QCOMPARE(dept->Text(), QString("内科x"));
        QCOMPARE(doc->ListCount(), 2);

        // The part box keeps the text so set, and a choice joins onto it.
        ComboBox* part = e.combo("Combopart");
        QAccessibleInterface* partText = editable(part);
        QVERIFY(partText);
        partText->setText(QAccessible::Value, "腹部");
        // Tag holds the copy of the text that the next choice is joined to. Without this update,
        // the choice below would drop 腹部.
        QCOMPARE(part->Tag, QString("腹部"));
        part->SetListIndex(0);
        QCOMPARE(part->Text(), QString("腹部,肝脏"));
        QVERIFY(env.messages.isEmpty());
    }

    void physicianQueryFailureKeepsTheList() {
        env.sql("insert into section values ('1', '内科'); insert into doctor values ('d1', '王医生', '1');");
        SignInForTest();
        Editor e;
        e.w.ButtnNew_Click();
        // The table goes after the editor has filled its list, and the database is reopened so
        // that the query meets the missing table on a new connection.
        env.sql("drop table doctor");
        core::CloseDatabase();
        core::OpenDatabase();
        e.combo("Text6")->SetListIndex(0);
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].title, QString("错误"));
        QCOMPARE(env.messages[0].icon, MsgIcon::Error);
        // The list is replaced only when the query succeeds: after the error it still has its one
        // physician.
        QCOMPARE(e.combo("Text7")->ListCount(), 1);
    }

    // The numbers in choices are list positions: 0 is 肝脏 and 1 is 胆囊, in the order they are stored
    // below. A part chosen twice is listed twice, so choosing the current entry again counts as a
    // choice.
    void bodyPartsJoin_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<int>>("choices");
        QTest::addColumn<QString>("result");
        QTest::newRow("A then B") << QString() << QList<int>{0, 1} << "肝脏,胆囊";
        QTest::newRow("typed then A") << "腹部" << QList<int>{0} << "腹部,肝脏";
        QTest::newRow("text then A") << "text" << QList<int>{0} << "text,肝脏";
        QTest::newRow("A twice") << QString() << QList<int>{0, 0} << "肝脏,肝脏";
        QTest::newRow("one choice") << QString() << QList<int>{1} << "胆囊";
    }
    void bodyPartsJoin() {
        QFETCH(QString, typed);
        QFETCH(QList<int>, choices);
        QFETCH(QString, result);
        env.sql("insert into bodypart (partname) values ('肝脏'); insert into bodypart (partname) values ('胆囊');");
        SignInForTest();
        Editor e;
        e.w.ButtnNew_Click();
        ComboBox* part = e.combo("Combopart");
        // The text is typed into the line edit, as a user would do it, so the joined result also
        // shows that typing updates the copy in Tag.
        if (!typed.isEmpty()) TypeText(part->lineEdit(), typed);
        for (int i : choices) part->SetListIndex(i);
        QCOMPARE(part->Text(), result);
        QCOMPARE(part->Tag, result);
    }

    // One long sequence on a single box: each stage starts from the text and focus the one before
    // left behind, so the order of the stages cannot be changed.
    void bodyPartsByKeyboardAndStartingOver() {
        env.sql("insert into bodypart (partname) values ('肝脏'); insert into bodypart (partname) values ('胆囊');");
        SignInForTest();
        Editor e;
        e.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e.w));
        e.w.ButtnNew_Click();
        SetOpening(e.w, &editor::EditorOpening::ViewSytle, 0);
        e.w.ShowPage();
        ComboBox* part = e.combo("Combopart");
        part->setFocus();
        // An arrow key is a full choice, not just a movement in the list, so two presses join two
        // parts.
        QTest::keyClick(part, Qt::Key_Down);  // 肝脏
        QTest::keyClick(part, Qt::Key_Down);  // 胆囊
        QCOMPARE(part->Text(), QString("肝脏,胆囊"));
        // Emptying the text starts over; typing a part's exact name and Enter is typing.
        part->lineEdit()->selectAll();
        QTest::keyClick(part->lineEdit(), Qt::Key_Delete);
        // 胆囊 is also an entry of the list. If Enter took the match for a choice, the text would
        // become 胆囊,胆囊.
        TypeText(part->lineEdit(), "胆囊");
        QTest::keyClick(part, Qt::Key_Return);
        QCOMPARE(part->Text(), QString("胆囊"));
        // Enter after a choice moves on and adds nothing.
        part->setFocus();
        // Up chooses 肝脏, which joins the typed text like a choice made with Down.
        QTest::keyClick(part, Qt::Key_Up);  // 胆囊,肝脏
        QCOMPARE(part->Text(), QString("胆囊,肝脏"));
        QTest::keyClick(part, Qt::Key_Return);
        QCOMPARE(part->Text(), QString("胆囊,肝脏"));
        QCOMPARE(part->Tag, QString("胆囊,肝脏"));
        // Enter moved the focus on, so the box has to take it back before its text is emptied.
        part->setFocus();
        part->lineEdit()->selectAll();
        QTest::keyClick(part->lineEdit(), Qt::Key_Delete);
        // The text now equals one entry exactly, the case where Enter could wrongly add the same
        // part again.
        QTest::keyClick(part, Qt::Key_Down);  // 肝脏, the text of one entry
        QCOMPARE(part->Text(), QString("肝脏"));
        QTest::keyClick(part, Qt::Key_Return);
        QCOMPARE(part->Text(), QString("肝脏"));
        QCOMPARE(e.w.focusWidget()->objectName(), QString("Text14"));
        // Text set by code becomes the copy (a loaded report, 清空数据).
        part->SetText("甲状腺");
        part->SetListIndex(0);
        QCOMPARE(part->Text(), QString("甲状腺,肝脏"));
        // Clearing must empty the copy along with the text; otherwise the next choice would bring
        // 甲状腺,肝脏 back.
        e.click("ButtnClear");
        part->SetListIndex(1);
        QCOMPARE(part->Text(), QString("胆囊"));
        env.answers.push_back(MsgAnswer::No);
        e.w.close();
    }
};

QTEST_MAIN(TestEditorFields)
#include "test_editor_fields.moc"
