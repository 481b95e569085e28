// The report editor's save: what it stores, where it refuses and what it
// keeps when the store fails, driven through the window's controls.
#include <QtTest>

#include "tests/support/editorcommands.h"

// Drives the save from typed fields to the database row, the day list and the editor's next state.
// A successful save validates the fields, stores the row with its pictures, patches the day list
// and puts the editor into View. The failure tests stop this path at a validation check, a missing
// row, a full database, a lost picture file or an injected fault, and then check that nothing was
// stored and the editor is still editing. Row contents are read back through core::QueryRecords,
// so they come from the database and not from the window.
class TestEditorSave : public SessionTest {
    Q_OBJECT

private slots:
    void saveNewReport() {
        // This setting must come back in the facility column of the stored row.
        SetSystemSetting("machine", "B超一号机");
        Editor e;
        e.w.ButtnNew_Click();
        e.fillRequired();
        e.set("Text6", "内科");
        e.set("Text16", "未见异常");
        const QString one = writeJpeg(env.path("img/rpt1.jpg"), Qt::red);
        const QString three = writeJpeg(env.path("img/rpt3.jpg"), Qt::blue);
        // Slots 1 and 3 are filled and 2 and 4 left empty, so a store that moved the pictures
        // together would fail the null check on the second image.
        QVERIFY(e.w.SetReportPicture(1, one));
        QVERIFY(e.w.SetReportPicture(3, three));

        e.click("ButtnSave");
        QVERIFY2(env.messages.isEmpty(), qPrintable(env.lastMessage()));
        QCOMPARE(reportCount(), 1);
        core::QueryResult r = core::QueryRecords("select * from reports");
        core::RecordSet& rs = r.rs();
        // A new report starts with an empty UpdateId; the save hands the key of the inserted row
        // back to the editor, which modify and print then rely on.
        QCOMPARE(e.w.Opening().UpdateId, rs.Text(core::kCtid));
        QCOMPARE(rs.Text(core::kObligate5), QString("US001"));
        QCOMPARE(rs.Text(core::kSex), QString("男"));
        QCOMPARE(rs.Text(core::kAgeUnit), QString("岁"));
        QCOMPARE(rs.Text(core::kPgDate), today());
        QCOMPARE(rs.Text(core::kRpDate), today());
        QCOMPARE(rs.Text(core::kRpDr), QString("管理员"));
        QCOMPARE(rs.Text(core::kFacility), QString("B超一号机"));
        QCOMPARE(rs.Value(core::kTimes).toDouble(), 0.0);
        // The value check alone proves little, since a null column also converts to 0.0; this one
        // shows that a real zero was stored.
        QVERIFY(!rs.IsNull(core::kTimes));
        QCOMPARE(rs.Value(core::kObligate1).toInt(), 1);
        // Boxes left blank must be stored as SQL NULL, not as empty strings.
        for (int pos : {core::kBedId, core::kUtPatientId, core::kInPatientId, core::kPgDr, core::kPart,
                        core::kCheckTechnique, core::kCheckName, core::kCheckSymptom, core::kObligate2,
                        core::kObligate3, core::kObligate4})
            QVERIFY2(rs.IsNull(pos), qPrintable(core::ReportColumnName(pos)));
        // The bytes equal those of the file, so the picture is stored as it is and not encoded
        // again.
        QCOMPARE(rs.Value(core::kRptImage1).toByteArray(), fileBytes(one));
        QVERIFY(rs.IsNull(core::kRptImage2));
        QCOMPARE(rs.Value(core::kRptImage3).toByteArray(), fileBytes(three));
        QVERIFY(rs.IsNull(core::kRptImage4));

        // Appended to the empty day list and selected.
        QCOMPARE(e.list.Rows(), 2);
        // The last column, 11, carries the record key that ties the list row to the database row.
        QCOMPARE(DayListRow(e.list, 1), (QStringList{"US001", "张三", "男", "35岁", "内科", "", "", "", today(),
                                                     "管理员", "未见异常", e.w.Opening().UpdateId}));
        QCOMPARE(e.list.RowSel(), 1);
        QCOMPARE(int(e.list.HighLight()), 1);

        // The View state; Savebj as it was.
        QVERIFY(!e.w.IsEditing());
        for (const char* b : {"ButtnNew", "ButtnEnable", "ButtnDel", "ButtnPrint"}) QVERIFY2(e.enabled(b), b);
        for (const char* b : {"ButtnSave", "Buttnmbzr", "ButtnSwmb", "ButtnClear"}) QVERIFY2(!e.enabled(b), b);
        QCOMPARE(e.w.Opening().Savebj, QString("insert"));
        for (const auto& f : editor::kEditorFields) QVERIFY(!e.field(f.boxName)->isEnabled());
    }

    void saveWithoutViewRightKeepsPrintDisabled() {
        // Right 1 is left out. The save still succeeds and enables New again, but it must not
        // enable Print for this user.
        SignInForTest("管理员", {2, 3});
        Editor e;
        e.w.ButtnNew_Click();
        e.fillRequired();
        e.w.ButtnSave_Click();
        QCOMPARE(reportCount(), 1);
        QVERIFY(e.enabled("ButtnNew"));
        QVERIFY(!e.enabled("ButtnPrint"));
    }

    void saveOutsideTheDayListLeavesItAlone() {
        Editor e;
        SetOpening(e.w, &editor::EditorOpening::UpdateTable, false);
        e.w.ButtnNew_Click();
        // Set again after the New command, so that the save sees false whatever the command did
        // with the flag.
        SetOpening(e.w, &editor::EditorOpening::UpdateTable, false);
        e.fillRequired();
        e.w.ButtnSave_Click();
        QCOMPARE(reportCount(), 1);
        // No highlight and a blank first data row: the list was neither selected nor written.
        QCOMPARE(int(e.list.HighLight()), 0);
        QCOMPARE(e.list.TextMatrix(1, 0), QString());
    }

    // The row was deleted by another program while the report was being
    // modified: the save says so, nothing is stored, the editor stays in
    // Modify with the typed text and the day list keeps its row.
    void saveAfterAnOutsideDeleteKeepsTheWork() {
        Editor e;
        e.w.ButtnNew_Click();
        e.fillRequired();
        e.w.ButtnSave_Click();
        QCOMPARE(reportCount(), 1);
        e.click("ButtnEnable");
        e.set("Text2", "李四");
        e.set("Text15", "肝脏大小正常");
        // Deletes the row behind the editor's back, so UpdateId now names a row that no longer
        // exists. An SQL update that matches no row is not an error in itself, so the save has to
        // notice it.
        env.sql("delete from reports");
        e.w.ButtnSave_Click();
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.lastMessage(), QString("该报告已被删除，修改未保存"));
        QCOMPARE(env.messages.last().title, QString("错误"));
        QCOMPARE(env.messages.last().icon, MsgIcon::Error);
        QCOMPARE(reportCount(), 0);
        QVERIFY(e.w.IsEditing());
        QCOMPARE(e.w.Opening().Savebj, QString("update"));
        QVERIFY(e.enabled("Text2"));
        QCOMPARE(e.text("Text2"), QString("李四"));
        QCOMPARE(e.text("Text15"), QString("肝脏大小正常"));
        // The list still has the name from the first save, because a failed save must not copy the
        // typed one into it.
        QCOMPARE(e.list.TextMatrix(1, mainwindow::kDayListPatientName), QString("张三"));
    }

    // A database that cannot grow (a full disk): our message, nothing
    // stored, and the typed report still in the editor to save again.
    void saveOnAFullDiskKeepsTheWork() {
        Editor e;
        e.w.ButtnNew_Click();
        e.fillRequired();
        // U+80DD takes three bytes in UTF-8, so this text comes to about 60000 bytes, too much for
        // the free space in the existing pages.
        e.set("Text15", QString(20000, QChar(0x80DD)));  // a findings text that needs new pages
        const QString typed = e.text("Text15");
        const int pages = core::QueryRecords("pragma page_count").rs().Value(0).toInt();
        // With the limit equal to the current page count the database cannot grow, so SQLite
        // reports it as full, just as on a full disk. The count must therefore be read first.
        QVERIFY(core::QueryRecords(QString("pragma max_page_count = %1").arg(pages)).ok());
        const int listRows = e.list.Rows();
        e.w.ButtnSave_Click();
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.lastMessage(), core::kDiskFullText);
        QCOMPARE(env.messages.last().title, QString("错误"));
        QCOMPARE(reportCount(), 0);
        QVERIFY(e.w.IsEditing());
        QCOMPARE(e.w.Opening().Savebj, QString("insert"));
        QCOMPARE(e.text("Text2"), QString("张三"));
        QCOMPARE(e.text("Text15"), typed);
        QCOMPARE(e.list.Rows(), listRows);  // the day list is not patched
    }

    void updateKeepsReportDateAndRewritesTheRow() {
        Editor e;
        e.w.ButtnNew_Click();
        e.fillRequired();
        e.w.ButtnSave_Click();
        const QString key = e.w.Opening().UpdateId;
        // Moves the report date into the past, here and in the list. With today's date in both, an
        // update that wrongly wrote the current date would go unnoticed.
        env.sql("update reports set rpdate = '2024-01-02'");
        e.list.SetTextMatrix(1, 8, "2024-01-02");

        e.click("ButtnEnable");
        // The save before left Savebj at "insert"; modify has to switch it so that the next save
        // rewrites the row. The row count of 1 and the unchanged key below confirm that it did.
        QCOMPARE(e.w.Opening().Savebj, QString("update"));
        // The apostrophes here and in the findings would break an SQL statement that was put
        // together from unescaped text.
        e.set("Text2", "O'Neil");
        e.set("Text15", "肝脏'大小'正常\r\n胆囊未见异常");
        e.set("Text13", "12.5");
        e.w.ButtnSave_Click();
        QVERIFY2(env.messages.isEmpty(), qPrintable(env.lastMessage()));
        QCOMPARE(reportCount(), 1);
        QCOMPARE(e.w.Opening().UpdateId, key);
        core::QueryResult r = core::QueryRecords("select * from reports");
        QCOMPARE(r.rs().Text(core::kBrname), QString("O'Neil"));
        QCOMPARE(r.rs().Text(core::kCheckSymptom), QString("肝脏'大小'正常\r\n胆囊未见异常"));
        QCOMPARE(r.rs().Text(core::kRpDate), QString("2024-01-02"));
        QCOMPARE(r.rs().Value(core::kTimes).toDouble(), 12.5);
        QCOMPARE(e.list.Rows(), 2);
        QCOMPARE(e.list.TextMatrix(1, 1), QString("O'Neil"));
        QCOMPARE(e.list.TextMatrix(1, 8), QString("2024-01-02"));
        QCOMPARE(e.list.TextMatrix(1, 11), key);
        QVERIFY(!e.w.IsEditing());
    }

    // The findings boxes store what was typed or pasted: a no-break space
    // and a line separator inside a line are kept; only the box's own line
    // breaks become CR LF. Loaded back, the boxes show the same text.
    void findingsKeepEveryCharacter_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("paste");
        QTest::newRow("超声描述 typed") << "Text15" << false;
        QTest::newRow("超声描述 pasted") << "Text15" << true;
        QTest::newRow("诊断意见 typed") << "Text16" << false;
        QTest::newRow("诊断意见 pasted") << "Text16" << true;
    }
    void findingsKeepEveryCharacter() {
        QFETCH(QString, box);
        QFETCH(bool, paste);
        Editor e;
        e.w.ButtnNew_Click();
        e.fillRequired();
        auto* text = e.w.findChild<platform::TextBox*>(box);
        QVERIFY(text);
        text->setFocus();
        // U+00A0 and U+2028 are the hard cases: Qt's toPlainText() turns the first into an
        // ordinary space and the second into a newline, so reading the box that way would lose
        // both.
        const QString line = QString("a") + QChar(0x00a0) + "b" + QChar::LineSeparator + "c";
        if (paste) {
            // The pasted text brings its line break as "\n" while the typed text gets it from the
            // Return key; both must end up as the same CR LF.
            text->insertPlainText(line + "\n" + line);
        } else {
            TypeText(text, line);
            QTest::keyClick(text, Qt::Key_Return);
            TypeText(text, line);
        }
        const QString stored = line + "\r\n" + line;
        // Checked before the save, so a failure here points to reading the box and not to the
        // database.
        QCOMPARE(e.w.FieldText(box), stored);
        e.w.ButtnSave_Click();
        QVERIFY2(env.messages.isEmpty(), qPrintable(env.lastMessage()));
        const core::QueryResult r = core::QueryRecords("select * from reports");
        const int column = box == "Text15" ? core::kCheckSymptom : core::kCheckConclusion;
        // Compared as bytes, because a failure then prints the codes of characters that look like
        // plain spaces on screen.
        QCOMPARE(r.rs().Text(column).toUtf8(), stored.toUtf8());

        // A second editor loads the report by its key, so the text can only come from the database
        // and not from the first window's boxes.
        DataRecord other;
        other.Load();
        QVERIFY(editor::LoadReportIntoEditor(other, e.w.Opening().UpdateId, editor::EditorLoadMode::View, false));
        QCOMPARE(other.FieldText(box).toUtf8(), stored.toUtf8());
    }

    // A failing save keeps the editor where the user was: nothing stored,
    // the day list untouched, still editing, the error shown.
    void failedSaveStaysInNew_data() {
        QTest::addColumn<bool>("vanishedPicture");
        QTest::newRow("picture file vanished") << true;
        QTest::newRow("failure between row and pictures") << false;
    }
    void failedSaveStaysInNew() {
        QFETCH(bool, vanishedPicture);
        Editor e;
        e.w.ButtnNew_Click();
        e.fillRequired();
        const QString file = writeJpeg(env.path("img/rpt2.jpg"), Qt::green);
        QVERIFY(e.w.SetReportPicture(2, file));
        // Removed only after the slot has accepted it, so the slot still holds the path and the
        // failure comes up during the save.
        if (vanishedPicture) QFile::remove(file);
        // A non-empty text from the hook makes the store fail with that text; an empty one lets it
        // go on. In the vanished-picture row the hook stays silent, so the missing file alone
        // causes the failure.
        FaultGuard fault([vanishedPicture](editor::StoreStep) { return vanishedPicture ? QString() : QString("写入失败"); });

        e.click("ButtnSave");
        // Zero rows means that not even a row without its pictures is left behind.
        QCOMPARE(reportCount(), 0);
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].title, QString("错误"));
        QCOMPARE(env.messages[0].icon, MsgIcon::Error);
        if (vanishedPicture) QVERIFY(env.messages[0].text.contains("rpt2.jpg"));
        else QCOMPARE(env.messages[0].text, QString("写入失败"));
        QVERIFY(e.w.IsEditing());
        QVERIFY(e.enabled("ButtnSave"));
        QCOMPARE(e.w.Opening().Savebj, QString("insert"));
        // Still empty, so a second attempt will insert a report and not look for one to update.
        QCOMPARE(e.w.Opening().UpdateId, QString());
        QCOMPARE(int(e.list.HighLight()), 0);
        QCOMPARE(e.list.TextMatrix(1, 0), QString());
    }

    void validationShowsOnlyTheFirstFailure() {
        Editor e;
        e.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e.w));
        e.w.ButtnNew_Click();
        e.fillRequired();
        // Three fields are wrong at once: age, age unit and fee. Only the age, which is checked
        // first, may be reported.
        e.set("Text4", "三十");
        e.set("ComboAge", "年");
        e.set("Text13", "十元");
        QTest::keyClick(e.w.focusWidget(), Qt::Key_F5);
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].text, QString("年龄应该为数字"));
        QCOMPARE(env.messages[0].title, QString("错误"));
        QCOMPARE(env.messages[0].icon, MsgIcon::Error);
        QCOMPARE(e.w.focusWidget(), e.field("Text4"));
        // The wrong text is selected so that typing replaces it.
        QCOMPARE(e.line("Text4")->selectedText(), QString("三十"));
        QCOMPARE(reportCount(), 0);

        // The next check in order once the age reads as a number.
        e.set("Text4", "30");
        // The age now passes and the unit is next. The fee is still wrong but stays unmentioned,
        // since checking stops at the first failure.
        e.w.ButtnSave_Click();
        QCOMPARE(env.lastMessage(), QString("年龄单位不正确，请重新填写"));
        QCOMPARE(e.w.focusWidget(), e.field("ComboAge"));
        QCOMPARE(e.combo("ComboAge")->lineEdit()->selectedText(), QString("年"));
        QVERIFY(e.w.IsEditing());
        e.w.close();
        env.answers.push_back(MsgAnswer::No);
    }

    // Each check through the window: its message under "错误", the field
    // that takes the focus, its text selected where the check asks for it.
    void validationThroughTheWindow_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("selected");
        auto row = [](const char* name, const char* control, const char* text, const char* message, const char* focus,
                      bool selected) {
            // The messages and some texts are Chinese and need fromUtf8; the control names are
            // plain ASCII, for which fromLatin1 is enough.
            QTest::newRow(name) << QString::fromLatin1(control) << QString::fromUtf8(text)
                                << QString::fromUtf8(message) << QString::fromLatin1(focus) << selected;
        };
        // Two blanks count as empty, so the check does not go by the length of the text.
        row("exam number of blanks", "Text1", "  ", "检查号不能为空", "Text1", false);
        row("patient name empty", "Text2", "", "病人姓名不能为空", "Text2", false);
        row("sex empty", "Text3", "", "病人姓别不能为空", "Text3", false);
        row("age empty", "Text4", "", "年龄不能为空", "Text4", false);
        row("age no number", "Text4", "三十五", "年龄应该为数字", "Text4", true);
        row("unit empty", "ComboAge", "", "年龄单位不能为空", "ComboAge", false);
        row("unit typed", "ComboAge", "年", "年龄单位不正确，请重新填写", "ComboAge", true);
        row("date empty", "Text9", "", "报告日期不能为空", "Text9", false);
        // The text has the right pattern but month 13 does not exist, so the check must read it as
        // a date and not only match its shape.
        row("date no date", "Text9", "2024-13-01", "报告日期格式不正确，请按照“yyyy-mm-dd”填写", "Text9", true);
        row("count empty", "Text10", "", "检查次数不能为空", "Text10", false);
        row("count no number", "Text10", "一次", "检查次数应该为数字", "Text10", true);
        row("fee no number", "Text13", "十元", "收费金额应该为数字", "Text13", true);
    }
    void validationThroughTheWindow() {
        QFETCH(QString, control);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(bool, selected);
        Editor e;
        // ViewSytle 0 selects the findings page, which ShowPage() puts up below; Text15 can take
        // the focus only while it is visible.
        SetOpening(e.w, &editor::EditorOpening::ViewSytle, 0);
        e.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e.w));
        e.w.ButtnNew_Click();
        e.w.ShowPage();
        e.fillRequired();
        e.set("Text13", "12.5");
        // Comes after fillRequired() so that the wrong text is not overwritten; the other fields
        // are valid and only this one can fail.
        e.w.SetFieldText(control, text);
        // The focus starts in a field that no row expects, so finding it in the expected one
        // proves that the check moved it.
        e.field("Text15")->setFocus();

        e.click("ButtnSave");
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].text, message);
        QCOMPARE(env.messages[0].title, QString("错误"));
        QCOMPARE(env.messages[0].icon, MsgIcon::Error);
        QCOMPARE(e.w.focusWidget() ? e.w.focusWidget()->objectName() : QString(), focus);
        // The field is either a line edit or a combo box, whose text and selection sit in its
        // inner line edit.
        QLineEdit* edit = e.line(qPrintable(focus));
        if (!edit) edit = e.combo(qPrintable(focus))->lineEdit();
        QCOMPARE(edit->selectedText(), selected ? text : QString());
        QCOMPARE(reportCount(), 0);
        QVERIFY(e.w.IsEditing());
        env.answers.push_back(MsgAnswer::No);
        e.w.close();
    }

    void saveInViewDoesNothing() {
        Editor e;
        e.fillRequired();
        e.w.ApplyState(EditorState::View);
        // The fields are filled and the button is bypassed, so only the state check inside
        // SaveReport() can keep the report from being stored.
        e.w.SaveReport();
        QCOMPARE(reportCount(), 0);
        QVERIFY(env.messages.isEmpty());
    }

    void closingQuestionYesSaves() {
        Editor e;
        e.w.ButtnNew_Click();
        e.fillRequired();
        e.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&e.w));
        env.answers.push_back(MsgAnswer::Yes);
        e.click("ButtnBack");
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].text, QString("报告未保存，是否保存？"));
        // Yes saves but cancels the close; a second click on ButtnBack is needed to leave, by then
        // without a question.
        QVERIFY(e.w.isVisible());
        QCOMPARE(reportCount(), 1);
        QVERIFY(!e.w.IsEditing());
        e.click("ButtnBack");  // View: closes without asking
        QVERIFY(!e.w.isVisible());
    }
};

QTEST_MAIN(TestEditorSave)
#include "test_editor_save.moc"
