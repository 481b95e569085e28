// Word suggestions: the look-up, the label flow, the caret rules of the findings boxes.
#include <QtTest>

#include "core/data/database.h"
#include "core/data/inifile.h"
#include "editor/helperpanes/caret.h"
#include "editor/helperpanes/suggestions.h"
#include "platform/textbox.h"
#include "core/skin/skinpalette.h"
#include "editor/helperpanes/suggestionpane.h"
#include "tests/support/helperarea.h"
#include "tests/support/sessiontest.h"
#include "tests/support/testenv.h"

using namespace editor;

namespace {
// Captions of the word labels that have one, in label order.
QStringList shownWords(const HelperArea& a) {
    QStringList out;
    const SuggestionPane* pane = a.panes->WordPane();
    for (int i = 0; i < pane->LabelCount(); ++i)
        if (!pane->Caption(i).isEmpty()) out << pane->Caption(i);
    return out;
}

// Gives the box the focus (as the user does by clicking into it) and types.
void typeInto(HelperArea& a, platform::TextBox* box, const QString& keys) {
    a.window.activateWindow();
    box->setFocus();
    QCoreApplication::processEvents();
    for (QChar ch : keys) {
        if (ch == '\n') QTest::keyClick(box, Qt::Key_Return);
        else QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

QStringList names(const core::Result<QStringList>& r) { return r.value; }
}  // namespace

class TestSuggestions : public SessionTest {
    Q_OBJECT

public:
    TestSuggestions() : SessionTest({.signIn = false}) {}

private slots:
    void lookupMatchesNameOrKeywordInIdOrder() {
        env.sql("insert into zymc (id, name, fl) values (5, '肝脏', null), (2, '胆囊', '肝'), (9, '脾脏', null),"
                " (3, '肝内胆管', 'V'), (7, '100%', null), (8, 'a_b', null)");
        QCOMPARE(names(LookupTerms("肝")), QStringList({"胆囊", "肝内胆管", "肝脏"}));
        QCOMPARE(names(LookupTerms("脏")), QStringList({"肝脏", "脾脏"}));
        // Pattern characters typed by the user are matched literally.
        QCOMPARE(names(LookupTerms("%")), QStringList({"100%"}));
        QCOMPARE(names(LookupTerms("_")), QStringList({"a_b"}));
        QVERIFY(LookupTerms("\\").noRows());
        QVERIFY(LookupTerms("星").noRows());
    }

    void characterBeforeCaretCountsStoredText() {
        QCOMPARE(CharacterBeforeCaret("ab\r\ncd", 5), QString("c"));
        QCOMPARE(CharacterBeforeCaret("ab\r\ncd", 4), QString("\n"));
        QCOMPARE(CharacterBeforeCaret("abc", 0), QString());
    }

    // A character outside the Basic Multilingual Plane is two UTF-16 units and one character.
    void wholeCharactersBeforeTheCaret_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("character");
        const QString rare = QString::fromUcs4(U"\U00020000");   // 𠀀
        const QString smile = QString::fromUcs4(U"\U0001F600");  // 😀
        QTest::newRow("rare name character") << "肝" + rare << 3 << rare;
        QTest::newRow("emoji first") << smile + "a" << 2 << smile;
        QTest::newRow("after the pair") << rare + "a" << 3 << "a";
        QTest::newRow("caret inside the pair") << "a" + rare << 2 << rare;
        QTest::newRow("two pairs") << smile + rare << 4 << rare;
        QTest::newRow("line break") << rare + "\r\n" << 4 << "\n";
    }
    void wholeCharactersBeforeTheCaret() {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(QString, character);
        QCOMPARE(CharacterBeforeCaret(text, caret), character);
    }

    void splicesNeverCutACharacter() {
        const QString rare = QString::fromUcs4(U"\U00020000");
        // The typed 𠀀 goes whole, the word in its place.
        Splice typed = SpliceSuggestion("肝" + rare, {3, 3}, rare + "字", false);
        QCOMPARE(typed.text, "肝" + rare + "字");
        QCOMPARE(typed.caret, 4);
        // A selection that ends or starts inside a pair takes the whole character.
        QCOMPARE(SpliceSuggestion("a" + rare + "b", {1, 2}, "X", false).text, QString("aXb"));
        QCOMPARE(SpliceAtCaret("a" + rare + "b", {2, 3}, "X").text, QString("aXb"));
        QCOMPARE(SpliceAtCaret("a" + rare + "b", {2, 3}, "X").caret, 2);
        QCOMPARE(PreviousCharacter(rare, 2), 0);
        QCOMPARE(PreviousCharacter("ab", 2), 1);
    }

    void labelsGrowInStepsOfFiftyAndNeverShrink() {
        QCOMPARE(NeededLabelCount(50, 0), 50);
        QCOMPARE(NeededLabelCount(50, 50), 50);
        QCOMPARE(NeededLabelCount(50, 51), 100);
        QCOMPARE(NeededLabelCount(50, 120), 150);
        QCOMPARE(NeededLabelCount(150, 10), 150);
    }

    void flowLayoutWrapsRowsAndGivesLongWordsARow() {
        // Each caption 10 twips a character, 200 high.
        auto tw = [](const QString& s) { return static_cast<int>(s.size()) * 10; };
        auto th = [](const QString&) { return 200; };
        // Width 400: "aaaaaaaaaa" (100) + 120 -> x 220; next (100) would reach 440 > 400: new row.
        FlowResult r = FlowLayout({"aaaaaaaaaa", "bbbbbbbbbb", "cc", "dddddddddddddddddddddddddddddddddddddddd", "e"},
                                  400, tw, th);
        QCOMPARE(r.items.size(), 5);
        QCOMPARE(r.items[0].left, 0);
        QCOMPARE(r.items[0].top, 30);
        QCOMPARE(r.items[1].left, 0);
        QCOMPARE(r.items[1].top, 260);
        QCOMPARE(r.items[2].left, 220);  // 100 + 120
        QCOMPARE(r.items[2].top, 260);
        // The long word (400) does not fit after "cc": it starts a row of its own at the left edge.
        QCOMPARE(r.items[3].left, 0);
        QCOMPARE(r.items[3].top, 490);
        QCOMPARE(r.items[4].left, 0);
        QCOMPARE(r.items[4].top, 720);
        // The last word did not end a row: the pane ends one text height below its row.
        QCOMPARE(r.paneHeight, 720 + 200);
        // One word only: the first row, and the pane one row high plus 30.
        FlowResult one = FlowLayout({"a"}, 400, tw, th);
        QCOMPARE(one.paneHeight, 230);
    }

    void spliceSuggestionReplacesTypedCharacterFirstThenAppends() {
        // Fourth character typed at the end of a three-character text.
        Splice a = SpliceSuggestion("肝脏回x", {4, 4}, "回声", false);
        QCOMPARE(a.text, QString("肝脏回回声"));
        QCOMPARE(a.caret, 5);
        Splice b = SpliceSuggestion(a.text, {a.caret, a.caret}, "均匀", true);
        QCOMPARE(b.text, QString("肝脏回回声均匀"));
        QCOMPARE(b.caret, 7);
        // A selection is replaced, whether or not a word was inserted.
        QCOMPARE(SpliceSuggestion("abcdef", {1, 3}, "XY", false).text, QString("aXYdef"));
        QCOMPARE(SpliceSuggestion("abcdef", {0, 3}, "XY", false).text, QString("XYdef"));
        QCOMPARE(SpliceSuggestion("abcdef", {0, 3}, "XY", false).caret, 2);
    }

    void spliceAtCaretKeepsASelectionFromTheStart() {
        QCOMPARE(SpliceAtCaret("abcdef", {0, 3}, "±").text, QString("±abcdef"));
        QCOMPARE(SpliceAtCaret("abcdef", {1, 4}, "±").text, QString("a±ef"));
        QCOMPARE(SpliceAtCaret("abcdef", {1, 4}, "±").caret, 2);
        // An empty term removes a selection that starts after the first character.
        QCOMPARE(SpliceAtCaret("abcdef", {2, 4}, "").text, QString("abef"));
        QCOMPARE(SpliceAtCaret("abcdef", {2, 4}, "").caret, 2);
    }

    void typingListsTermsContainingTheCharacter() {
        env.sql("insert into zymc (id, name, fl) values (5, '肝脏', null), (2, '胆囊', '肝'), (9, '脾脏', null),"
                " (3, '肝内胆管', 'V'), (7, '100%', null)");
        HelperArea a;
        QVERIFY(a.showOnTab(a.btnCK));
        QCOMPARE(a.panes->SuggestionCount(), 50);
        typeInto(a, a.text15, "肝");
        QCOMPARE(a.panes->State().LastFocusedText, QString("Text15"));
        QCOMPARE(shownWords(a), QStringList({"胆囊", "肝内胆管", "肝脏"}));
        QVERIFY(a.panes->WordPane()->HeightTwips() > 0);
        // A typed pattern character matches only itself.
        typeInto(a, a.text16, "%");
        QCOMPARE(a.panes->State().LastFocusedText, QString("Text16"));
        QCOMPARE(shownWords(a), QStringList({"100%"}));
        // No match: the pane collapses, the captions are gone.
        typeInto(a, a.text16, "星");
        QCOMPARE(a.panes->WordPane()->HeightTwips(), 0);
        QVERIFY(shownWords(a).isEmpty());
        // Words stay while the caret is at 0 or the box is not editable; an empty box collapses.
        typeInto(a, a.text15, "脏");
        QCOMPARE(shownWords(a), QStringList({"肝脏", "脾脏"}));
        a.text15->SetText("脏肝");  // set by the program: caret at 0
        QCOMPARE(shownWords(a), QStringList({"肝脏", "脾脏"}));
        a.setEditing(false);
        a.text15->SetSelection(2, 0);
        a.text15->SetText("脏肝胆");
        QCOMPARE(shownWords(a), QStringList({"肝脏", "脾脏"}));
        a.text15->SetText("");
        QCOMPARE(a.panes->WordPane()->HeightTwips(), 0);
    }

    void labelsGrowTo150AndStay() {
        QStringList values;
        for (int i = 1; i <= 120; ++i) values << QString("('甲%1', null)").arg(i);
        for (int i = 1; i <= 10; ++i) values << QString("('乙%1', null)").arg(i);
        env.sql("insert into zymc (name, fl) values " + values.join(","));
        HelperArea a;
        QVERIFY(a.showOnTab(a.btnCK));
        typeInto(a, a.text15, "ab甲");  // the third character
        const SuggestionPane* pane = a.panes->WordPane();
        QCOMPARE(a.panes->SuggestionCount(), 150);
        QCOMPARE(a.window.findChildren<QLabel*>("Labelzych").size(), 150);
        QCOMPARE(shownWords(a).size(), 120);
        QCOMPARE(pane->Caption(0), QString("甲1"));
        QCOMPARE(pane->Caption(119), QString("甲120"));
        // Many rows: taller than the body, so the scroll buttons show.
        auto* up = a.find<platform::Qvbotton>("butnCKup");
        auto* down = a.find<platform::Qvbotton>("butnCKdown");
        QVERIFY(up && down);
        QVERIFY(up->isVisibleTo(&a.window) && down->isVisibleTo(&a.window));
        QCOMPARE(pane->TopTwips(), 0);
        QTest::mouseClick(up, Qt::LeftButton);
        QCOMPARE(pane->TopTwips(), 0);
        QTest::mouseClick(down, Qt::LeftButton);
        QTest::mouseClick(down, Qt::LeftButton);
        QCOMPARE(pane->TopTwips(), -500);
        QTest::mouseClick(up, Qt::LeftButton);
        QCOMPARE(pane->TopTwips(), -250);
        // Scrolling on stops once the pane lies its whole height above the body.
        for (int i = 0; i < 200; ++i) QTest::mouseClick(down, Qt::LeftButton);
        QVERIFY(-pane->TopTwips() >= pane->HeightTwips());
        QVERIFY(-pane->TopTwips() < pane->HeightTwips() + 250);

        typeInto(a, a.text15, "乙");
        QCOMPARE(a.panes->SuggestionCount(), 150);
        QCOMPARE(shownWords(a).size(), 10);
        QCOMPARE(pane->TopTwips(), 0);
        QVERIFY(!up->isVisibleTo(&a.window));
        // After a save the words are gone and the pane collapses.
        a.panes->ClearSuggestions();
        QVERIFY(shownWords(a).isEmpty());
        QCOMPARE(pane->HeightTwips(), 0);
        QCOMPARE(a.panes->SuggestionCount(), 150);
        // Collapsed from outside (as the editor's save does it): scrolling leaves it collapsed.
        typeInto(a, a.text15, "甲");
        QVERIFY(up->isVisibleTo(&a.window));
        a.find<QWidget>("Piczymc")->resize(pane->width(), 0);
        QCOMPARE(pane->HeightTwips(), 0);
        QTest::mouseClick(down, Qt::LeftButton);
        QCOMPARE(pane->TopTwips(), 0);
        QCOMPARE(pane->height(), 0);
        // The next opening starts again with 50.
        a.panes->ResetSuggestions();
        QCOMPARE(a.panes->SuggestionCount(), 50);
    }

    void flowInThePaneFollowsItsWidth() {
        env.sql("insert into zymc (name) values ('肝'), ('肝肝'), ('肝肝肝')");
        HelperArea a;
        QVERIFY(a.showOnTab(a.btnCK));
        typeInto(a, a.text15, "肝");
        const SuggestionPane* pane = a.panes->WordPane();
        QCOMPARE(pane->width(), a.body->width());
        const int w0 = pane->TextWidthTwips("肝");
        QCOMPARE(pane->Label(0)->pos(), QPoint(0, 2));
        QCOMPARE(pane->Label(1)->x(), (w0 + 120) / 15);
        QCOMPARE(pane->Label(1)->y(), 2);
        // One row: the pane is one text height plus 30 twips.
        QCOMPARE(pane->HeightTwips(), pane->TextHeightTwips("#") + 30);
    }

    void clickingWordsReplacesTheTypedCharacterThenAppends() {
        env.sql("insert into zymc (id, name) values (1, '回声均匀'), (2, '回声增强')");
        HelperArea a;
        QVERIFY(a.showOnTab(a.btnCK));
        typeInto(a, a.text15, "肝脏\n回");
        QCOMPARE(a.text15->Text(), QString("肝脏\r\n回"));
        QCOMPARE(shownWords(a), QStringList({"回声均匀", "回声增强"}));
        const SuggestionPane* pane = a.panes->WordPane();
        QTest::mouseClick(pane->Label(0), Qt::LeftButton);
        QCOMPARE(a.text15->Text(), QString("肝脏\r\n回声均匀"));
        QCOMPARE(GetSelection(a.text15).start, 8);
        QVERIFY(a.panes->State().WordInserted);
        // The words stay on show; the next one goes in behind the first.
        QCOMPARE(shownWords(a), QStringList({"回声均匀", "回声增强"}));
        QTest::mouseClick(pane->Label(1), Qt::LeftButton);
        QCOMPARE(a.text15->Text(), QString("肝脏\r\n回声均匀回声增强"));
        QCOMPARE(GetSelection(a.text15).start, 12);
        // A selection is replaced, also one from the first character.
        SetSelection(a.text15, 0, 2);
        QTest::mouseClick(pane->Label(0), Qt::LeftButton);
        QCOMPARE(a.text15->Text(), QString("回声均匀\r\n回声均匀回声增强"));
        QCOMPARE(GetSelection(a.text15).start, 4);
        SetSelection(a.text15, 6, 10);
        QTest::mouseClick(pane->Label(1), Qt::LeftButton);
        QCOMPARE(a.text15->Text(), QString("回声均匀\r\n回声增强回声增强"));
        // Viewing a report: a click changes nothing.
        a.setEditing(false);
        QTest::mouseClick(pane->Label(0), Qt::LeftButton);
        QCOMPARE(a.text15->Text(), QString("回声均匀\r\n回声增强回声增强"));
    }

    void rareCharacterFindsItsTermsAndIsReplacedWhole() {
        const QString rare = QString::fromUcs4(U"\U00020000");  // 𠀀, a rare name character
        env.sql(QString("insert into zymc (id, name) values (1, '%1字'), (2, '😀'), (3, '肝脏')").arg(rare));
        HelperArea a;
        QVERIFY(a.showOnTab(a.btnCK));
        typeInto(a, a.text15, "肝");
        // One key press gives the whole character, as an input method does.
        QTest::sendKeyEvent(QTest::Click, a.text15, Qt::Key_unknown, rare, Qt::NoModifier);
        QCOMPARE(a.text15->Text(), "肝" + rare);
        QCOMPARE(shownWords(a), QStringList{rare + "字"});
        QTest::mouseClick(a.panes->WordPane()->Label(0), Qt::LeftButton);
        const QString text = a.text15->Text();
        QCOMPARE(text, "肝" + rare + "字");
        QCOMPARE(GetSelection(a.text15).start, 4);
        for (int i = 0; i < text.size(); ++i) {
            if (text[i].isHighSurrogate()) QVERIFY(i + 1 < text.size() && text[++i].isLowSurrogate());
            else QVERIFY2(!text[i].isSurrogate(), "a lone surrogate half");
        }
        // An emoji finds itself too.
        QTest::sendKeyEvent(QTest::Click, a.text15, Qt::Key_unknown, QString::fromUcs4(U"\U0001F600"),
                            Qt::NoModifier);
        QCOMPARE(shownWords(a), QStringList{QString::fromUcs4(U"\U0001F600")});
    }

    void clickBeforeEitherBoxHadTheFocusDoesNothing() {
        env.sql("insert into zymc (name) values ('肝脏')");
        editor::HelperPaneState fresh;
        HelperArea a(&fresh);
        QVERIFY(a.load());
        a.text15->SetText("肝");
        a.text15->SetSelection(1, 0);
        a.panes->SuggestWords(a.text15);  // as the change event would
        QCOMPARE(shownWords(a), QStringList({"肝脏"}));
        a.panes->InsertSuggestion(0);
        QCOMPARE(a.text15->Text(), QString("肝"));
    }

    void tabsSelectThePaneAndColourTheTabs() {
        core::ApplySkinPalette(2);
        HelperArea a;
        a.window.show();
        QVERIFY(a.load());
        auto* words = a.find<QWidget>("Piczymc");
        auto* quick = a.find<QWidget>("Picts");
        auto* phrases = a.find<QWidget>("Picms");
        QVERIFY(words && quick && phrases);
        // The load selects the pre-store tab: the strip shows over the panes.
        QCOMPARE(a.panes->State().HelperPane, 3);
        QVERIFY(a.prestore->isVisible());
        const auto A = core::Skin().AccentColor;
        auto first = [](platform::Qvbotton* b) { return b->Color(platform::Qvbotton::ColorBottomHover); };
        auto second = [](platform::Qvbotton* b) { return b->Color(platform::Qvbotton::ColorTopHover); };
        struct Case { platform::Qvbotton* tab; int pane; QWidget* shown; };
        for (Case c : {Case{a.btnCK, 0, words}, Case{a.btnFH, 1, quick}, Case{a.btnMS, 2, phrases}}) {
            QTest::mouseClick(c.tab, Qt::LeftButton);
            QCOMPARE(a.panes->State().HelperPane, c.pane);
            QVERIFY(!a.prestore->isVisible());
            for (QWidget* w : {words, quick, phrases}) QCOMPARE(w->isVisible(), w == c.shown);
            for (platform::Qvbotton* t : {a.btnYC, a.btnCK, a.btnFH, a.btnMS}) {
                QCOMPARE(first(t), core::AdjustColor(A, t == c.tab ? 30 : 80));
                QCOMPARE(second(t), core::AdjustColor(A, t == c.tab ? 10 : 40));
            }
        }
        // The pre-store tab leaves the panes as they are.
        QTest::mouseClick(a.btnYC, Qt::LeftButton);
        QCOMPARE(a.panes->State().HelperPane, 3);
        QVERIFY(a.prestore->isVisible());
        QVERIFY(phrases->isVisible());
        QCOMPARE(first(a.btnYC), core::AdjustColor(A, 30));
        QCOMPARE(first(a.btnMS), core::AdjustColor(A, 80));
        // The unload stores the pane shown.
        a.panes->WriteClosingSettings();
        QCOMPARE(core::ReadIniValue("system", "fzindex", "", env.path("options.ini")), QString("3"));
    }

    void caretPositionsCountLineBreaksAsTwo() {
        platform::TextBox box;
        box.SetText("ab\r\ncd");
        SetSelection(&box, 5, 5);  // between c and d
        QCOMPARE(GetSelection(&box).start, 5);
        QCOMPARE(GetSelection(&box).end, 5);
        InsertAtCaret(&box, "℃");
        QCOMPARE(box.Text(), QString("ab\r\nc℃d"));
        QCOMPARE(GetSelection(&box).start, 6);
        SetSelection(&box, 1, 5);  // "b\r\nc"
        QCOMPARE(box.SelText(), QString("b\r\nc"));
        InsertAtCaret(&box, "-");
        QCOMPARE(box.Text(), QString("a-℃d"));
    }
};

QTEST_MAIN(TestSuggestions)
#include "test_suggestions.moc"
