// The report editor's load: captions, lists, defaults, rights, settings,
// the helper panes and the foot-switch port.
#include <QLabel>
#include <QTreeWidget>
#include <QtTest>

#include "core/data/recordset.h"
#include "editor/datarecord.h"
#include "editor/helperpanes/descriptionpane.h"
#include "editor/helperpanes/helperpanes.h"
#include "editor/helperpanes/quickbuttonpane.h"
#include "platform/mscomm.h"
#include "platform/picturebox.h"
#include "platform/videocapture.h"
#include "editor/editorfields.h"
#include "editor/editortoolbar.h"
#include "platform/combobox.h"
#include "platform/qvbotton.h"
#include "platform/textbox.h"
#include <QLineEdit>
#include "tests/support/editorsupport.h"
#include "tests/support/sessiontest.h"
#include "tests/support/testenv.h"

using editor::DataRecord;
using platform::ComboBox;

// The captions of the quick buttons built (the pane's design button has none).
static QStringList quickCaptions(const DataRecord& w) {
    // Captions are gathered in button index order, so a caller's comparison checks the order of
    // the buttons as well as their texts.
    QStringList seen;
    editor::QuickButtonPane* pane = w.HelperArea()->QuickPane();
    for (int i = 0; i < pane->ButtonCount(); ++i)
        if (!pane->Button(i)->Caption().isEmpty()) seen << pane->Button(i)->Caption();
    return seen;
}

// QtTest runs the private slots one by one, and a slot whose name ends in _data supplies the rows
// for the slot it is named after. The usual shape is to set up tables, settings or rights first,
// then build a DataRecord, call Load and read the controls back by object name. Setup has to come
// before Load, because Load is what reads it.
class TestEditorLoad : public SessionTest {
    Q_OBJECT

    static QStringList items(const ComboBox* box) {
        QStringList l;
        for (int i = 0; i < box->ListCount(); ++i) l << box->List(i);
        return l;
    }
    static QString labelText(const DataRecord& w, const char* name) { return EditorChild<QLabel>(w, name)->text(); }
    // Walks the labels in kCaptionLabels order and takes the caption of the first field row naming
    // each one. Rows without a label name are skipped before the comparison. The result lines up
    // index by index with captions(), so the two lists can be compared directly.
    static QStringList designCaptions() {
        QStringList l;
        for (const char* label : editor::kCaptionLabels)
            for (const auto& f : editor::kEditorFields)
                if (f.labelName && QByteArray(f.labelName) == label) { l << QString::fromUtf8(f.caption); break; }
        return l;
    }
    // Reads the texts on the live labels, in the same kCaptionLabels order that designCaptions()
    // uses.
    static QStringList captions(const DataRecord& w) {
        QStringList l;
        for (const char* label : editor::kCaptionLabels) l << labelText(w, label);
        return l;
    }

private slots:
    void captionsFromTwentyThreeItems() {
        // Gives each item a caption made from its own id, so '08' becomes N08 and a label shows
        // which row it was filled from.
        env.sql("update bgxm set xmmc = 'N' || xmid");
        DataRecord w;
        w.Load();
        QVERIFY(env.messages.isEmpty());
        QStringList want;
        // Only ids 01 to 21 are expected on labels, although the table holds 23 rows. The arg call
        // pads to two digits with zeros, so 8 gives N08, matching the text ids in the table.
        for (int i = 1; i <= 21; ++i) want << QString("N%1").arg(i, 2, 10, QChar('0'));
        QCOMPARE(captions(w), want);
        // Row order to labels: row 8 captions 床号, row 17 检查部位, row 21 临床诊断.
        QCOMPARE(labelText(w, "Label32"), QString("N08"));
        QCOMPARE(labelText(w, "Label18"), QString("N17"));
        QCOMPARE(labelText(w, "Label16"), QString("N21"));
    }

    // The rows start from the 23 items of the test data: removing one leaves 22, adding one makes
    // 24, and both must report an error. An empty table is a case of its own, in which the load
    // stays silent.
    void wrongItemCount_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("messages");
        QTest::newRow("22 rows") << "delete from bgxm where xmid = '23'" << 1;
        QTest::newRow("24 rows") << "insert into bgxm values ('24', 'x', 'y')" << 1;
        QTest::newRow("empty") << "delete from bgxm" << 0;
    }
    void wrongItemCount() {
        QFETCH(QString, sql);
        QFETCH(int, messages);
        // The captions are renamed before the row count is changed, so a caption wrongly taken
        // from the table would differ from the design text.
        env.sql("update bgxm set xmmc = 'N' || xmid");
        env.sql(sql);
        DataRecord w;
        w.Load();
        QCOMPARE(env.messages.size(), messages);
        // messages[0] exists only in the rows that expect a message; the size check above has
        // already ended the test if the count was wrong.
        if (messages) {
            QCOMPARE(env.messages[0].text, QString("打印项目设置错误"));
            QCOMPARE(env.messages[0].title, QString("错误"));
            QCOMPARE(env.messages[0].icon, platform::MsgIcon::Error);
        }
        // With a wrong count no label may be partly updated: the whole list has to remain as
        // designed, in the empty case too.
        QCOMPARE(captions(w), designCaptions());
        // The load went on: the defaults are there.
        QCOMPARE(w.FieldText("Text10"), QString("1"));
        // One message per opening.
        w.Load();
        // The message list in env keeps growing across loads, so the total is 2 for the wrong
        // counts and still 0 for the empty table.
        QCOMPARE(env.messages.size(), 2 * messages);
    }

    // Every member holds the control its row names; each load starts from a
    // new set, the previous opening's controls gone.
    void membersHoldTheControlsTheyName() {
        DataRecord w;
        // Controls are made by Load and not by the constructor, so before the first load the
        // members and the field lookup are null.
        QVERIFY(!w.Controls().ButtnSave);
        QVERIFY(!w.Field("Text1"));
        w.Load();
        const editor::EditorControls& ui = w.Controls();
        // Tests for null first, so a member that was never filled fails the check instead of
        // crashing it.
        const auto named = [](const QObject* c, const char* name) { return c && c->objectName() == QLatin1String(name); };
        // By each member's own name, not through the tables that fill them.
#define PART(m) {ui.m, #m}
        // PART pairs a member's pointer with its own spelling: PART(Picdata) becomes {ui.Picdata,
        // "Picdata"}. The list copies raw pointers, so it may be used only until the next Load
        // destroys these controls.
        const QList<QPair<const QObject*, const char*>> parts = {
            PART(MSComm1),     PART(Pictool),     PART(Linetool1),   PART(Linetool2),     PART(ButtnNew),
            PART(ButtnEnable), PART(ButtnDel),    PART(ButtnPrint),  PART(ButtnClear),    PART(ButtnSave),
            PART(Buttnmbzr),   PART(ButtnSwmb),   PART(ButtnBack),   PART(Picbottom),     PART(Picdata),
            PART(PicdataLine), PART(Pictitle),    PART(Buttninfo),   PART(Buttnpic),      PART(Picdata2),
            PART(Picpic),      PART(PicmcRect),   PART(btnYC),       PART(btnCK),         PART(btnFH),
            PART(btnMS),       PART(butnCKup),    PART(butnCKdown),  PART(Picmc),         PART(PicVideo),
            PART(QvVFW1),      PART(BVidOn),      PART(BVidForm),    PART(BVidSet),       PART(Bcodec),
            PART(BVidavi),     PART(PicRect),     PART(RptPictureBox), PART(Bpicback),    PART(Bpicview2),
            PART(ButtonDelPicR), PART(RptPictureBoxLine), PART(Picyc), PART(Picyc2),      PART(Picyc3),
            PART(BVidCapture), PART(ButtonAddPic), PART(Bpicview1),  PART(ButtonDelPic),  PART(ButtonConvert),
        };
#undef PART
        for (const auto& [control, name] : parts) QVERIFY2(named(control, name), name);
        QCOMPARE(w.MSComm1(), ui.MSComm1);
        // ui.fields and ui.labels run parallel to kEditorFields: index i in each belongs to row i
        // of the table.
        for (int i = 0; i < editor::kEditorFieldCount; ++i) {
            const editor::EditorFieldRow& f = editor::kEditorFields[i];
            QVERIFY2(named(ui.fields[i], f.boxName), f.boxName);
            QCOMPARE(w.Field(f.boxName), ui.fields[i]);
            if (QByteArray(f.boxName) == "ComboAge") QVERIFY(!ui.labels[i]);  // Text4's label captions both
            else QVERIFY2(named(ui.labels[i], f.labelName), f.labelName);
        }
        QCOMPARE(w.FieldLabel("Label4"), ui.labels[editor::FieldIndex("Text4")]);
        QVERIFY(!w.Field("Picdata"));  // only field controls are fields
        // The accessors count from 1 while the Index property counts from 0, so Picload(1) carries
        // Index 0 and Picload(4) carries Index 3.
        for (int j = 1; j <= 4; ++j) {
            QVERIFY(named(w.Picload(j), "Picload") && named(w.ShapeSelR(j), "ShapeSelR"));
            QCOMPARE(w.Picload(j)->property("Index").toInt(), j - 1);
            QCOMPARE(w.ShapeSelR(j)->property("Index").toInt(), j - 1);
        }
        for (int k = 1; k <= 18; ++k) {
            QVERIFY(named(w.Pictmp(k), "Pictmp") && named(w.ShapeSel(k), "ShapeSel"));
            QCOMPARE(w.Pictmp(k)->property("Index").toInt(), k - 1);
            QCOMPARE(w.ShapeSel(k)->property("Index").toInt(), k - 1);
        }
        // Numbers just outside the ranges 1 to 4 and 1 to 18 give null, not a neighbouring
        // control.
        QVERIFY(!w.Picload(0) && !w.Picload(5) && !w.Pictmp(19));

        // A QPointer turns null when its widget is destroyed, so the old controls can be checked
        // after the reload without touching freed memory. They must be gone by the time Load
        // returns, as no event loop runs in between.
        QPointer<QWidget> save = ui.ButtnSave, text1 = w.Field("Text1"), slot = w.Pictmp(1);
        w.Load();
        QVERIFY(!save && !text1 && !slot);
        QVERIFY(named(w.Controls().ButtnSave, "ButtnSave"));
        QVERIFY(named(w.Field("Text1"), "Text1"));
        QVERIFY(named(w.Pictmp(1), "Pictmp"));
    }

    void designCaptionsAndColours() {
        DataRecord w;
        w.Load();
        QCOMPARE(w.objectName(), QString("DataRecord"));
        QCOMPARE(w.windowTitle(), QString("报告信息"));
        // The spacing is part of the caption: this one has two ideographic spaces (U+3000), while
        // the next has three ordinary ones.
        QCOMPARE(labelText(w, "Label3"), QString("性\u3000\u3000别"));
        QCOMPARE(labelText(w, "Label14"), QString("结   果"));
        for (const auto& f : editor::kEditorFields) {
            // ComboAge stands under Text4's label.
            auto* label = EditorChild<QLabel>(w, f.labelName ? f.labelName : "Label4");
            QWidget* field = w.Field(f.boxName);
            QVERIFY2(field, f.boxName);
            // A QLabel has a single buddy, and the shared label's is Text4, so ComboAge is left
            // out.
            if (QByteArray(f.boxName) != "ComboAge") QCOMPARE(label->buddy(), field);
            // ComboAge is checked against the same label as Text4, so both rows must agree on the
            // required flag or one of the two comparisons fails. The Active colour group is named
            // explicitly because the fields are disabled.
            const QColor want = platform::WinColor(f.more.required ? editor::kRequiredLabelColor : editor::kOptionalLabelColor);
            QCOMPARE(label->palette().color(QPalette::Active, QPalette::WindowText), want);
            QCOMPARE(field->font().pointSizeF(), 10.5);
            QVERIFY(field->font().bold());
            QCOMPARE(field->palette().color(QPalette::Active, QPalette::Text), platform::WinColor(0x808000));
            QVERIFY2(!field->isEnabled(), f.boxName);  // disabled in the design
        }
        // Kinds: text boxes, combo boxes, the multi-line findings boxes.
        QVERIFY(qobject_cast<QLineEdit*>(w.Field("Text1")));
        QVERIFY(qobject_cast<ComboBox*>(w.Field("Text12")));
        QVERIFY(qobject_cast<platform::TextBox*>(w.Field("Text15")));
        // Tool-bar captions, tips and accelerator letters.
        for (const auto& b : editor::kEditorButtons) {
            auto* button = EditorChild<platform::Qvbotton>(w, b.name);
            QCOMPARE(button->Caption(), QString::fromUtf8(b.caption));
            QCOMPARE(button->toolTip(), QString::fromUtf8(b.toolTip));
            // A row whose accel is zero must give a button with a null accelerator.
            QCOMPARE(button->Accelerator(), b.accel ? QChar(b.accel) : QChar());
        }
        QCOMPARE(EditorChild<platform::Qvbotton>(w, "BVidCapture")->Caption(), QString("截图(F9)"));
        QVERIFY(!EditorChild(w, "BVidCapture")->isEnabled());
        QCOMPARE(EditorChild<platform::Qvbotton>(w, "Buttninfo")->Caption(), QString("报告描述"));
        QCOMPARE(EditorChild<platform::Qvbotton>(w, "Buttnpic")->Caption(), QString("视频图像"));
    }

    void defaults() {
        // The sign-in comes before Load because Text12 takes the signed-in user's name as its
        // default.
        SignInForTest("王医生");
        DataRecord w;
        w.Load();
        QCOMPARE(w.FieldText("Text3"), QString("男"));
        QCOMPARE(items(EditorChild<ComboBox>(w, "Text3")), (QStringList{"男", "女"}));
        QCOMPARE(items(EditorChild<ComboBox>(w, "ComboAge")), (QStringList{"岁", "月", "天"}));
        QCOMPARE(w.FieldText("ComboAge"), QString("岁"));
        QCOMPARE(items(EditorChild<ComboBox>(w, "Combojs")), (QStringList{"阴性", "阳性"}));
        QCOMPARE(w.FieldText("Text9"), QDate::currentDate().toString("yyyy-MM-dd"));
        QCOMPARE(w.FieldText("Text10"), QString("1"));
        QCOMPARE(w.FieldText("Text12"), QString("王医生"));
        QCOMPARE(w.FieldText("Text1"), QString());
        QVERIFY(!w.VideoOn);
        QCOMPARE(w.HelperArea()->SuggestionCount(), 50);
        QCOMPARE(w.PaneState().HelperPane, 3);
        QCOMPARE(w.LastStudyId, QString());

        // A second opening shows the defaults again, members kept.
        w.SetFieldText("Text10", "4");
        w.SetFieldText("Text2", "张三");
        SetOpening(w, &editor::EditorOpening::UpdateId, "12");
        w.VideoOn = true;
        w.LastStudyId = "1.2.3";
        // The window's current opening is handed back in, and UpdateId "12" survives, while
        // VideoOn and LastStudyId are reset by the load.
        w.Load(w.Opening());
        QCOMPARE(w.FieldText("Text10"), QString("1"));
        QCOMPARE(w.FieldText("Text2"), QString());
        QCOMPARE(w.Opening().UpdateId, QString("12"));
        QVERIFY(!w.VideoOn);
        QCOMPARE(w.LastStudyId, QString());
    }

    void rights_data() {
        QTest::addColumn<bool>("qx4");
        QTest::addColumn<bool>("qx6");
        QTest::newRow("all") << true << true;
        QTest::newRow("no qx6") << true << false;
        QTest::newRow("no qx4") << false << true;
        QTest::newRow("neither") << false << false;
    }
    void rights() {
        QFETCH(bool, qx4);
        QFETCH(bool, qx6);
        SignInForTest("管理员", {1, 2, 3, 5});
        // The qx array counts from 0, so right 4 is qx[3] and right 6 is qx[5]. They are set after
        // the sign-in, which sets up rights itself, and before Load, which applies them.
        core::Mmain().UserRights.qx[3] = qx4;
        core::Mmain().UserRights.qx[5] = qx6;
        DataRecord w;
        w.Load();
        // Each right governs one button: qx6 the ButtnSwmb button, qx4 the BVidOn button. The four
        // data rows show that neither depends on the other, and the caption of BVidOn is the same
        // with or without the right.
        QCOMPARE(EditorChild(w, "ButtnSwmb")->isEnabled(), qx6);
        auto* video = EditorChild<platform::Qvbotton>(w, "BVidOn");
        QCOMPARE(video->isEnabled(), qx4);
        QCOMPARE(video->Caption(), QString("开启视频"));
    }

    void lists() {
        env.sql("insert into section values ('05', '内科'), ('12', '外科')");
        env.sql("insert into doctor values ('d1', '李医生', '5')");
        env.sql("insert into checkjs values ('1', '胆囊炎')");
        env.sql("insert into bodypart (partid, partname) values (1, '肝脏')");
        DataRecord w;
        w.Load();
        QVERIFY2(env.messages.isEmpty(), qPrintable(env.lastMessage()));
        auto* dept = EditorChild<ComboBox>(w, "Text6");
        QCOMPARE(items(dept), (QStringList{"内科", "外科"}));
        // The section id travels with the item as a number, so the text '05' comes back as 5.
        QCOMPARE(dept->ItemData(0).toInt(), 5);
        QCOMPARE(dept->ItemData(1).toInt(), 12);
        // No user is added in this test, so the single name in both boxes comes from the starting
        // data.
        QCOMPARE(items(EditorChild<ComboBox>(w, "Text11")), QStringList{"管理员"});
        QCOMPARE(items(EditorChild<ComboBox>(w, "Text12")), QStringList{"管理员"});
        QCOMPARE(items(EditorChild<ComboBox>(w, "Text7")), QStringList{"李医生"});
        QCOMPARE(items(EditorChild<ComboBox>(w, "Text14")), QStringList{"胆囊炎"});
        QCOMPARE(items(EditorChild<ComboBox>(w, "Combopart")), QStringList{"肝脏"});
        // The lists are filled afresh at each opening.
        w.Load();
        // Appending to the old entries would give 4 items. The box has to be looked up again,
        // since the one dept pointed to was destroyed by the reload.
        QCOMPARE(items(dept = EditorChild<ComboBox>(w, "Text6")).size(), 2);
    }

    // A query that returns no rows is not an error: the department box stays empty and the later
    // steps still run. Compare failingListEndsTheLoad, where the query itself fails.
    void emptyListGoesOn() {
        DataRecord w;
        w.Load();
        QVERIFY(env.messages.isEmpty());
        QCOMPARE(EditorChild<ComboBox>(w, "Text6")->ListCount(), 0);
        QCOMPARE(EditorChild<ComboBox>(w, "Text11")->ListCount(), 1);
    }

    void failingListEndsTheLoad() {
        SignInForTest("管理员", {1, 2, 3, 5});  // no qx4, no qx6
        env.sql("drop table doctor");
        // This term would produce a quick button if the load got that far; without it the empty
        // caption list at the end would prove nothing.
        env.sql("insert into zymc (name, fl) values ('±', 'V')");
        DataRecord w;
        w.Load();
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].title, QString("错误"));
        QCOMPARE(env.messages[0].icon, platform::MsgIcon::Error);
        QVERIFY2(env.messages[0].text.contains("doctor"), qPrintable(env.messages[0].text));
        // Lists so far, rights applied, no defaults, no quick buttons.
        QCOMPARE(EditorChild<ComboBox>(w, "Text11")->ListCount(), 1);
        QCOMPARE(EditorChild<ComboBox>(w, "Text14")->ListCount(), 0);
        QVERIFY(!EditorChild(w, "ButtnSwmb")->isEnabled());
        QVERIFY(!EditorChild(w, "BVidOn")->isEnabled());
        QCOMPARE(w.FieldText("Text10"), QString());
        QCOMPARE(w.FieldText("Text12"), QString());
        QVERIFY(quickCaptions(w).isEmpty());
    }

    void quickButtonsHook() {
        // Inside this test captions means quickCaptions and hides the class's static function of
        // the same name, which reads label texts.
        const auto captions = quickCaptions;
        DataRecord w;
        w.Load();
        QVERIFY(captions(w).isEmpty());  // no quick-button terms: nothing is built
        env.sql("insert into zymc (name, fl) values ('±', 'V'), ('肝', 'g'), ('→', 'v')");
        SetSystemSetting("kz", "1");
        w.Load();
        // The fl codes 'V' and 'v' both count, and the row with 'g' is left out.
        QCOMPARE(captions(w), (QStringList{"±", "→"}));
        QCOMPARE(w.FitWindow, short(1));

        // A failing quick-button query ends the load without a message.
        env.sql("drop table zymc");
        // The previous load had set Text10 to 1. It is blank now because the controls are new and
        // the defaults step, which follows the quick buttons, was not reached.
        w.Load();
        QVERIFY(env.messages.isEmpty());
        QCOMPARE(w.FieldText("Text10"), QString());
    }

    void helperHooksAndSettings() {
        SetSystemSetting("mrms", "4");
        SetSystemSetting("machine", "B超一室");
        DataRecord w;
        w.Load();
        QCOMPARE(w.findChildren<editor::HelperPanes*>().size(), 1);
        QCOMPARE(w.HelperArea()->SuggestionCount(), 50);
        QStringList categories;
        QTreeWidget* tree = w.HelperArea()->PhrasePane()->Tree();
        for (int i = 0; i < tree->topLevelItemCount(); ++i) categories << tree->topLevelItem(i)->text(0);
        QCOMPARE(categories, (QStringList{"腹部", "泌尿", "妇科", "产科", "心脏", "浅表器官", "血管", "其他"}));
        // The panes' own state and the window's copy must both show the stored mrms value.
        QCOMPARE(w.HelperArea()->State().DescriptionCategory, 4);
        QCOMPARE(w.PaneState().DescriptionCategory, 4);
        QCOMPARE(w.MachineName, QString("B超一室"));
        QCOMPARE(w.FitWindow, short(0));

        // Empty or non-numeric settings keep the previous values.
        SetSystemSetting("kz", "1");
        w.Load();
        QCOMPARE(w.FitWindow, short(1));
        // An empty kz leaves FitWindow at 1 and a non-numeric mrms leaves the category at 4. The
        // machine name is plain text, so there an empty setting does replace the old value.
        SetSystemSetting("kz", "");
        SetSystemSetting("mrms", "abc");
        SetSystemSetting("machine", "");
        w.Load();
        QCOMPARE(w.FitWindow, short(1));
        QCOMPARE(w.PaneState().DescriptionCategory, 4);
        QCOMPARE(w.MachineName, QString(""));
    }

    // The helper panes take the window's places and tab switch.
    void panesFromTheHook() {
        DataRecord w;
        w.Load();
        QCOMPARE(w.findChildren<QWidget*>("Picts").size(), 1);
        // isVisible is true only when the parents are shown too, so the window must be on screen
        // before the tab switch can be checked.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.SelectHelperTab(1);
        QVERIFY(EditorChild(w, "Picts")->isVisible());
        QVERIFY(!EditorChild(w, "Picms")->isVisible());
        QCOMPARE(EditorChild(w, "Picts")->width(), EditorChild(w, "Picmc")->width());
        w.ApplyState(editor::EditorState::View);
        w.close();
    }

    // None of these settings can open a port, and each must leave the load running to its end
    // without a message.
    void footSwitchPortWithoutMessage_data() {
        QTest::addColumn<QString>("comport");
        QTest::newRow("empty") << "";
        QTest::newRow("not a number") << "abc";
        QTest::newRow("no such port") << "200";
        QTest::newRow("zero") << "0";
    }
    void footSwitchPortWithoutMessage() {
        QFETCH(QString, comport);
        SetSystemSetting("comport", comport);
        DataRecord w;
        w.Load();
        QVERIFY(env.messages.isEmpty());
        QVERIFY(w.MSComm1());
        QVERIFY(!w.MSComm1()->PortOpen());
        QCOMPARE(w.FieldText("Text10"), QString("1"));
        // The port number is kept even though opening failed. Device names count from 0, so port
        // 200 maps to ttyS199.
        if (comport == "200") {
            QCOMPARE(w.MSComm1()->CommPort(), short(200));
            QCOMPARE(w.MSComm1()->Device(), QString("/dev/ttyS199"));
        }
    }

    void oneWindowPerRun() {
        // Comparing addresses proves that both calls return one object, and a value set through
        // the first reference is then read through a fresh call. No Load is needed, as the opening
        // is held by the window and not by its controls.
        DataRecord& a = editor::DataRecordWindow();
        SetOpening(a, &editor::EditorOpening::Savebj, "update");
        QCOMPARE(&editor::DataRecordWindow(), &a);
        QCOMPARE(editor::DataRecordWindow().Opening().Savebj, QString("update"));
    }
};

// Supplies main with the application object that widgets need. The moc include below is required
// because a Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestEditorLoad)
#include "test_editor_load.moc"
