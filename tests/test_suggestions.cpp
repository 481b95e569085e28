// Word suggestions: the look-up, the label flow, the caret rules of the findings boxes.
#include <QtTest>

#include "core/data/modadoconnect.h"
#include "editor/helperpanes/caret.h"
#include "editor/helperpanes/suggestions.h"
#include "platform/textbox.h"
#include "tests/support/testenv.h"

using namespace editor;

namespace {
QStringList names(const core::QueryResult& r) {
    QStringList out;
    if (!r.data) return out;
    for (r.rs().MoveFirst(); !r.rs().Eof(); r.rs().MoveNext()) out << r.rs().Text(1);
    return out;
}
}  // namespace

class TestSuggestions : public QObject {
    Q_OBJECT

private slots:
    void lookupMatchesNameOrKeywordInIdOrder() {
        TestEnv env;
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
