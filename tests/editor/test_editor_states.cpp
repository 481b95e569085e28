// The report editor's states, function keys, page and helper tabs, report
// picture slots and the closing question.
#include <QImage>
#include <QSignalSpy>
#include <QtTest>

#include "editor/datarecord.h"
#include "editor/editorfields.h"
#include "platform/picturebox.h"
#include "platform/qvbotton.h"
#include "tests/support/editorsupport.h"
#include "tests/support/sessiontest.h"
#include "tests/support/testenv.h"

using editor::DataRecord;
using editor::EditorState;

// Exercises the DataRecord window on its own: which controls each state enables, how keys, pages,
// helper tabs and picture slots react, and when closing asks to save. ApplyState() sets the state
// and Opening() holds the values an opener passes in, of which ViewSytle picks the page once
// ShowPage() runs or the window is activated. Tests count runs of the save command through the
// saveCommandRun signal, which comes even when validation then stops the save. A test that ends
// while editing must return to View or queue an answer before it closes the window.
Q_DECLARE_METATYPE(editor::EditorState)

namespace {

// Built once from kEditorFields by a lambda called on the spot, so a field added to that table
// enters the state checks by itself.
const QStringList kFields = [] {
    QStringList l;
    for (const auto& f : editor::kEditorFields) l << QString::fromLatin1(f.boxName);
    return l;
}();
const QStringList kButtons{"ButtnNew", "ButtnEnable", "ButtnDel", "ButtnPrint", "ButtnClear",
                           "ButtnSave", "Buttnmbzr", "ButtnSwmb", "ButtnBack"};

// Lists the enabled controls by name, fields first and then buttons. Qt's isEnabled() also takes
// disabled parents into account, but not whether a control is visible, so hidden pages count too.
// Each name must exist in the window, because the result of findChild is used directly.
QStringList EnabledControls(const DataRecord& w) {
    QStringList on;
    for (const QString& name : kFields + kButtons)
        if (w.findChild<QWidget*>(name)->isEnabled()) on << name;
    return on;
}

// Sends the key where a keyboard would, to the focused widget; the window itself takes it when
// nothing has the focus, as can happen in View with its fields disabled.
void PressKey(DataRecord& w, Qt::Key key) {
    QWidget* target = w.focusWidget() ? w.focusWidget() : &w;
    QTest::keyClick(target, key);
}

}  // namespace

class TestEditorStates : public SessionTest {
    Q_OBJECT

private slots:
    // The enabled controls of each state, with and without right qx6.
    void stateTable_data() {
        QTest::addColumn<EditorState>("state");
        QTest::addColumn<bool>("qx6");
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<QString>("savebj");
        QStringList editable = kFields;
        // Text12 stays disabled in New and Modify alike, so it is left out of the editable fields.
        editable.removeAll("Text12");
        const QStringList editButtons{"ButtnClear", "ButtnSave", "Buttnmbzr", "ButtnBack"};
        QTest::newRow("New") << EditorState::New << true << editable + QStringList{"ButtnClear", "ButtnSave", "Buttnmbzr", "ButtnSwmb", "ButtnBack"} << "insert";
        // The rows without qx6 differ from those before them only in ButtnSwmb.
        QTest::newRow("New without qx6") << EditorState::New << false << editable + editButtons << "insert";
        QTest::newRow("Modify") << EditorState::Modify << true << editable + QStringList{"ButtnClear", "ButtnSave", "Buttnmbzr", "ButtnSwmb", "ButtnBack"} << "update";
        QTest::newRow("Modify without qx6") << EditorState::Modify << false << editable + editButtons << "update";
        // View: the fields and the editing buttons off; New, Enable, Del and
        // Print as whoever entered the state left them (here: enabled).
        QTest::newRow("View") << EditorState::View << true << QStringList{"ButtnNew", "ButtnEnable", "ButtnDel", "ButtnPrint", "ButtnBack"} << "update";
    }
    void stateTable() {
        QFETCH(EditorState, state);
        QFETCH(bool, qx6);
        QFETCH(QStringList, enabled);
        QFETCH(QString, savebj);
        // The array counts from 0, so right 6 is element 5. It is set before the window loads and
        // the state is applied, so that both see it.
        core::Mmain().UserRights.qx[5] = qx6;
        DataRecord w;
        w.Load();
        // A marker key: New must empty it, while Modify and View must keep it because they work on
        // a stored report.
        SetOpening(w, &editor::EditorOpening::UpdateId, "7");
        w.ApplyState(state);
        QStringList got = EnabledControls(w);
        // Both lists are sorted so that only their contents count, not the order in which the
        // names were gathered.
        got.sort();
        enabled.sort();
        QCOMPARE(got, enabled);
        QCOMPARE(w.Opening().Savebj, savebj);
        QCOMPARE(w.Opening().UpdateId, state == EditorState::New ? QString() : QString("7"));
        QCOMPARE(w.IsEditing(), state != EditorState::View);
    }

    void viewKeepsTheButtonsOfWhoeverEnteredIt() {
        DataRecord w;
        w.Load();
        w.ApplyState(EditorState::New);
        // New disables these four buttons and View does not turn them on again. Code that enters
        // View after editing, such as a successful save, has to enable them itself.
        w.ApplyState(EditorState::View);
        for (const char* name : {"ButtnNew", "ButtnEnable", "ButtnDel", "ButtnPrint"})
            QVERIFY2(!EditorChild(w, name)->isEnabled(), name);
        QVERIFY(!EditorChild(w, "Text12")->isEnabled());
    }

    void functionKeys_data() {
        QTest::addColumn<EditorState>("state");
        QTest::addColumn<int>("saves");
        QTest::newRow("F5 in View does nothing") << EditorState::View << 0;
        QTest::newRow("F5 in New saves once") << EditorState::New << 1;
    }
    void functionKeys() {
        QFETCH(EditorState, state);
        QFETCH(int, saves);
        DataRecord w;
        w.Load();
        w.ApplyState(state);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QSignalSpy spy(&w, &DataRecord::saveCommandRun);
        // Only New gets a focused field, since a disabled field in View cannot take the focus.
        if (state == EditorState::New) w.Field("Text2")->setFocus();
        PressKey(w, Qt::Key_F5);
        QCOMPARE(spy.count(), saves);
        // Other keys run nothing.
        PressKey(w, Qt::Key_F6);
        PressKey(w, Qt::Key_A);
        QCOMPARE(spy.count(), saves);
        // Without this the New row would meet the closing question, for which no answer is queued.
        w.ApplyState(EditorState::View);
        w.close();
    }

    // The window sees F5 first from whichever field has the focus, and the
    // key still reaches that field afterwards.
    void functionKeyFromEveryKindOfField_data() {
        QTest::addColumn<QString>("field");
        QTest::newRow("text box") << "Text2";
        QTest::newRow("combo box") << "Text6";
        QTest::newRow("multi-line box") << "Text15";
    }
    void functionKeyFromEveryKindOfField() {
        QFETCH(QString, field);
        DataRecord w;
        w.Load();
        w.ApplyState(EditorState::New);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        if (field == "Text15") {
            // Text15 lies on the findings page and cannot take the focus until that page is shown.
            SetOpening(w, &editor::EditorOpening::ViewSytle, 0);
            w.ShowPage();
        }
        QWidget* target = w.Field(field);
        target->setFocus();
        QCOMPARE(w.focusWidget(), target);
        // Counts the F5 presses that reach the field. It returns false so that the field still
        // handles the event itself.
        struct Seen : QObject {
            int f5 = 0;
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F5) ++f5;
                return false;
            }
        } seen;
        target->installEventFilter(&seen);
        QSignalSpy spy(&w, &DataRecord::saveCommandRun);
        QTest::keyClick(target, Qt::Key_F5);
        QCOMPARE(spy.count(), 1);
        // Together the two counts show that the window runs the command without swallowing the
        // key: one save, and one F5 that arrives at the field.
        QCOMPARE(seen.f5, 1);
        target->removeEventFilter(&seen);
        w.ApplyState(EditorState::View);
        w.close();
    }

    void closingAsksWhileSaveIsEnabled_data() {
        QTest::addColumn<EditorState>("state");
        QTest::addColumn<int>("answer");  // MsgAnswer, or -1 when no question comes
        QTest::addColumn<bool>("staysOpen");
        QTest::addColumn<int>("saves");
        QTest::newRow("Yes keeps the window and saves") << EditorState::New << int(platform::MsgAnswer::Yes) << true << 1;
        QTest::newRow("No closes") << EditorState::New << int(platform::MsgAnswer::No) << false << 0;
        QTest::newRow("Modify, No") << EditorState::Modify << int(platform::MsgAnswer::No) << false << 0;
        QTest::newRow("View closes without asking") << EditorState::View << -1 << false << 0;
    }
    void closingAsksWhileSaveIsEnabled() {
        QFETCH(EditorState, state);
        QFETCH(int, answer);
        QFETCH(bool, staysOpen);
        QFETCH(int, saves);
        // The starting values are chosen to differ from what closing may write: fzindex must go
        // from 9 to 1, the selected helper tab, while mrms must stay at 6.
        SetSystemSetting("mrms", "6");
        SetSystemSetting("fzindex", "9");
        DataRecord w;
        w.Load();
        w.ApplyState(state);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.SelectHelperTab(1);  // quick buttons: HelperPane 1
        QSignalSpy spy(&w, &DataRecord::saveCommandRun);
        // Queued only for the rows that expect a question, since -1 is no MsgAnswer.
        if (answer >= 0) env.answers.push_back(platform::MsgAnswer(answer));
        EditorChild<platform::Qvbotton>(w, "ButtnBack")->click();
        if (answer >= 0) {
            // Yes runs the save, whose validation then speaks about the empty exam number.
            QCOMPARE(env.messages.size(), saves ? 2 : 1);
            if (saves) QCOMPARE(env.messages[1].text, QString("检查号不能为空"));
            QCOMPARE(env.messages[0].text, QString("报告未保存，是否保存？"));
            QCOMPARE(env.messages[0].title, QString("提示"));
            QCOMPARE(env.messages[0].icon, platform::MsgIcon::Information);
            QCOMPARE(env.messages[0].buttons, platform::MsgButtons::YesNo);
        } else {
            QVERIFY(env.messages.isEmpty());
        }
        // Yes keeps the window open whether or not the save works: here validation stops it, and
        // the window stays in New.
        QCOMPARE(w.isVisible(), staysOpen);
        QCOMPARE(spy.count(), saves);
        // Written in every case, also when the close was cancelled.
        QCOMPARE(SystemSettingForTest("fzindex"), QString("1"));
        QCOMPARE(SystemSettingForTest("mrms"), QString("6"));
        if (staysOpen) {
            // The window is still editing because that save failed, so it asks a second time and
            // needs its own answer.
            env.answers.push_back(platform::MsgAnswer::No);
            w.close();
            QVERIFY(!w.isVisible());
        }
    }

    // The editor builds its controls afresh at every opening: after several
    // openings of one window each button runs its command once, and the tab
    // order of the fields is that of the last build.
    void reopenedEditorRunsEachCommandOnce() {
        DataRecord w;
        // Loads the same window three times. A signal connection left over from an earlier build
        // would run the command more than once per click, and the counts of 1 below would fail.
        for (int i = 0; i < 3; ++i) w.Load();
        w.ApplyState(EditorState::New);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QSignalSpy saves(&w, &DataRecord::saveCommandRun);
        EditorChild<platform::Qvbotton>(w, "ButtnSave")->click();
        QCOMPARE(saves.count(), 1);
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].text, QString("检查号不能为空"));
        // Tab from the last field of the patient pane goes on to the findings page.
        SetOpening(w, &editor::EditorOpening::ViewSytle, 0);
        w.ShowPage();
        w.Field("Combojs")->setFocus();
        QTest::keyClick(w.focusWidget(), Qt::Key_Tab);
        // A combo box may hand the focus to its inner editor, so both the box and a child of it
        // are accepted.
        QVERIFY(w.Field("Combopart")->isAncestorOf(w.focusWidget()) || w.focusWidget() == w.Field("Combopart"));
        EditorChild<platform::Qvbotton>(w, "btnMS")->click();
        QCOMPARE(w.PaneState().HelperPane, 2);
        // In View the delete of a report never stored speaks once.
        w.ApplyState(EditorState::View);
        env.messages.clear();
        // The button is still disabled from New, because View leaves it alone; it is enabled by
        // hand so that the click gets through.
        EditorChild<platform::Qvbotton>(w, "ButtnDel")->setEnabled(true);
        EditorChild<platform::Qvbotton>(w, "ButtnDel")->click();
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].text, QString("新建状态下不能删除报告记录"));
        w.close();
    }

    void pagesAndTabs() {
        DataRecord w;
        w.Load();
        // The window is not shown yet, so isVisible() would be false for every child;
        // isVisibleTo() tells whether the child would appear together with its window.
        QVERIFY(!EditorChild(w, "Picdata2")->isVisibleTo(&w));  // both hidden in the design
        QVERIFY(!EditorChild(w, "Picpic")->isVisibleTo(&w));
        SetOpening(w, &editor::EditorOpening::ViewSytle, 1);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.ShowPage();
        QVERIFY(EditorChild(w, "Picpic")->isVisible());
        QVERIFY(!EditorChild(w, "Picdata2")->isVisible());
        QVERIFY(EditorChild(w, "Picyc")->isVisible());
        QVERIFY(EditorChild(w, "Picdata")->isVisible());
        QVERIFY(EditorChild(w, "RptPictureBox")->isVisible());
        // The findings tab; the strip stays while the pre-store tab is selected.
        EditorChild<platform::Qvbotton>(w, "Buttninfo")->click();
        QCOMPARE(w.Opening().ViewSytle, 0);
        QVERIFY(EditorChild(w, "Picdata2")->isVisible());
        QVERIFY(!EditorChild(w, "Picpic")->isVisible());
        QVERIFY(EditorChild(w, "Picyc")->isVisible());
        // Another helper tab hides it; the findings page then keeps it hidden.
        EditorChild<platform::Qvbotton>(w, "btnCK")->click();
        // HelperPane holds the number of the selected tab: 0 for btnCK, 2 for btnMS and 3 for
        // btnYC. The number 1 belongs to the quick buttons.
        QCOMPARE(w.PaneState().HelperPane, 0);
        QVERIFY(!EditorChild(w, "Picyc")->isVisible());
        QVERIFY(EditorChild(w, "Piczymc")->isVisible());
        EditorChild<platform::Qvbotton>(w, "Buttnpic")->click();
        // The picture page shows the strip although HelperPane is still 0. Going back to the
        // findings page hides it again, since there it appears only with its own tab selected.
        QVERIFY(EditorChild(w, "Picyc")->isVisible());
        EditorChild<platform::Qvbotton>(w, "Buttninfo")->click();
        QVERIFY(!EditorChild(w, "Picyc")->isVisible());
        EditorChild<platform::Qvbotton>(w, "btnMS")->click();
        QCOMPARE(w.PaneState().HelperPane, 2);
        QVERIFY(EditorChild(w, "Picms")->isVisible());
        QVERIFY(!EditorChild(w, "Piczymc")->isVisible());
        EditorChild<platform::Qvbotton>(w, "btnYC")->click();
        QCOMPARE(w.PaneState().HelperPane, 3);
        QVERIFY(EditorChild(w, "Picyc")->isVisible());
        QVERIFY(EditorChild(w, "Picms")->isVisible());  // left as it was, under the strip
        // Values other than 0 and 1 change nothing.
        SetOpening(w, &editor::EditorOpening::ViewSytle, 5);
        w.ShowPage();
        QVERIFY(EditorChild(w, "Picdata2")->isVisible());
        w.close();
    }

    // Each activation shows the page of ViewSytle, also when a modal window
    // opened from the editor closes.
    void activationShowsThePage() {
        DataRecord w;
        w.Load();
        SetOpening(w, &editor::EditorOpening::ViewSytle, 1);
        w.show();
        // Waits for activation and not just exposure: this test never calls ShowPage(), so the
        // page can only come from the activation.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QVERIFY(EditorChild(w, "Picpic")->isVisible());
        SetOpening(w, &editor::EditorOpening::ViewSytle, 0);  // as an opener or command sets it, without the tab
        QDialog child(&w);
        // exec() blocks, so the timer is started first; it fires inside the dialog's own event
        // loop and closes it.
        QTimer::singleShot(0, &child, [&] { child.accept(); });
        child.exec();
        // The window system gives the activation back to the editor.
        w.activateWindow();
        // Activation arrives through the event loop some time after the call, so the check is
        // repeated until it holds or times out.
        QTRY_VERIFY(EditorChild(w, "Picdata2")->isVisible());
        QVERIFY(!EditorChild(w, "Picpic")->isVisible());
        w.ApplyState(EditorState::View);
        w.close();
    }

    void tabColours() {
        // The expected colours are worked out from the current skin, so the checks hold under any
        // palette and fix only the offsets.
        const core::SkinPalette& s = core::Skin();
        DataRecord w;
        w.Load();
        SetOpening(w, &editor::EditorOpening::ViewSytle, 1);
        w.ShowPage();
        auto* pic = EditorChild<platform::Qvbotton>(w, "Buttnpic");
        auto* info = EditorChild<platform::Qvbotton>(w, "Buttninfo");
        QCOMPARE(pic->Color(0x68030017), core::AdjustColor(s.PanelBackColor, 10));
        QCOMPARE(pic->Color(0x68030014), core::AdjustColor(s.AccentColor, -20));
        QCOMPARE(info->Color(0x68030015), core::AdjustColor(s.AccentColor, 60));
        QCOMPARE(info->Color(0x68030012), core::AdjustColor(s.AccentColor, 5));
        // Helper tabs after the load: the pre-store tab selected.
        auto* yc = EditorChild<platform::Qvbotton>(w, "btnYC");
        auto* ck = EditorChild<platform::Qvbotton>(w, "btnCK");
        // The selected tab btnYC and the unselected btnCK are read through the same two ids, so
        // the offsets alone tell them apart: 30 and 10 against 80 and 40.
        QCOMPARE(yc->Color(0x68030016), core::AdjustColor(s.AccentColor, 30));
        QCOMPARE(yc->Color(0x68030013), core::AdjustColor(s.AccentColor, 10));
        QCOMPARE(ck->Color(0x68030016), core::AdjustColor(s.AccentColor, 80));
        QCOMPARE(ck->Color(0x68030013), core::AdjustColor(s.AccentColor, 40));
    }

    void reportSlotClicks() {
        DataRecord w;
        w.Load();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QString file = env.path("img/rpt2.jpg");
        QImage picture(320, 240, QImage::Format_RGB32);
        picture.fill(Qt::green);
        QVERIFY(picture.save(file, "JPG"));
        QVERIFY(w.SetReportPicture(2, file));
        QCOMPARE(w.SlotTag(2), file);
        // The file is 320 x 240 and the slot measures 160 x 120, half of that each way, so the
        // picture's proportions fit.
        QCOMPARE(w.Picload(2)->size(), QSize(160, 120));
        // Counts how many of the three slot buttons are enabled. They go on and off together, so
        // only 0 and 3 are expected.
        auto buttonsOn = [&] {
            QStringList on;
            for (const char* name : {"ButtonDelPicR", "Bpicview2", "Bpicback"})
                if (EditorChild(w, name)->isEnabled()) on << name;
            return on.size();
        };
        QCOMPARE(buttonsOn(), 0);  // disabled in the design
        // A click on an empty slot does nothing.
        QTest::mouseClick(w.Picload(1), Qt::LeftButton);
        QCOMPARE(buttonsOn(), 0);
        // A left click on a filled slot selects it: the buttons come on and only its own frame,
        // number 2, shows. A right click on it further down undoes both.
        QTest::mouseClick(w.Picload(2), Qt::LeftButton);
        QCOMPARE(buttonsOn(), 3);
        for (int j = 1; j <= 4; ++j) QCOMPARE(w.ShapeSelR(j)->isVisible(), j == 2);
        QTest::mouseClick(w.Picload(1), Qt::RightButton);  // empty: nothing
        QCOMPARE(buttonsOn(), 3);
        QTest::mouseClick(w.Picload(2), Qt::RightButton);
        QCOMPARE(buttonsOn(), 0);
        for (int j = 1; j <= 4; ++j) QVERIFY(!w.ShapeSelR(j)->isVisible());
        // Removing the picture empties the slot and keeps the file.
        QTest::mouseClick(w.Picload(2), Qt::LeftButton);
        w.ClearReportPicture(2);
        QCOMPARE(w.SlotTag(2), QString());
        QVERIFY(!w.ShapeSelR(2)->isVisible());
        QVERIFY(QFile::exists(file));
        w.close();
    }

    void newReportEntry() {
        // OpenNewReport() works on this shared window, so the test uses it and not one of its own.
        // The page 0 and key "9" set here are values the entry has to replace with 1 and an empty
        // key.
        DataRecord& w = editor::DataRecordWindow();
        SetOpening(w, &editor::EditorOpening::ViewSytle, 0);
        SetOpening(w, &editor::EditorOpening::UpdateId, "9");
        // Close the modal window as soon as it shows; No to the question.
        env.answers.push_back(platform::MsgAnswer::No);
        bool shownOnVideoPage = false;
        QStringList enabled;
        // OpenNewReport() returns only after the window has closed, so the timer collects what is
        // on screen in the meantime. The checks wait until afterwards, because a failing QVERIFY
        // in the lambda would leave only the lambda and skip the close.
        QTimer::singleShot(0, [&] {
            shownOnVideoPage = w.findChild<QWidget*>("Picpic")->isVisible();
            enabled = EnabledControls(w);
            w.close();
        });
        editor::OpenNewReport(nullptr);
        QVERIFY(shownOnVideoPage);
        QCOMPARE(w.Opening().ViewSytle, 1);
        QVERIFY(w.Opening().UpdateTable);
        QCOMPARE(w.Opening().Savebj, QString("insert"));
        QCOMPARE(w.Opening().UpdateId, QString());
        QVERIFY(!enabled.contains("Text12"));
        QVERIFY(enabled.contains("Text1"));
        QVERIFY(!enabled.contains("ButtnNew"));
        QVERIFY(enabled.contains("ButtnSave"));
        // The window was closed while in New, so one question is expected; more would mean that
        // the entry itself had shown a message.
        QCOMPARE(env.messages.size(), 1);  // the closing question
    }
};

QTEST_MAIN(TestEditorStates)
#include "test_editor_states.moc"
