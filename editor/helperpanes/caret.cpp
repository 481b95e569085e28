/*
 * Works out the text and caret position that result from putting a term into a text box, and
 * applies them. The splice functions work on plain strings; only the selection helpers,
 * ApplySplice and InsertAtCaret touch the box. Positions count UTF-16 units, so a surrogate pair
 * takes two and must not be split.
 */
#include "editor/helperpanes/caret.h"

#include <algorithm>

#include "platform/textbox.h"

namespace editor {

Selection GetSelection(const platform::TextBox* box) {
    const int start = box->SelStart();
    return {start, start + box->SelLength()};
}

// A negative start becomes 0 and a reversed range becomes empty: 5 to 3 gives a caret at 5.
void SetSelection(platform::TextBox* box, int start, int end) {
    start = std::max(0, start);
    box->SetSelection(start, std::max(0, end - start));
}

namespace {
bool insidePair(const QString& text, int pos) {
    return pos > 0 && pos < text.size() && text[pos - 1].isHighSurrogate() && text[pos].isLowSurrogate();
}

// Clamps a selection to the text and widens it to whole characters, so a
// stale or odd range never cuts outside the text or through a character.
Selection clamp(const QString& text, Selection sel) {
    const int n = static_cast<int>(text.size());
    sel.start = CharacterStart(text, std::clamp(sel.start, 0, n));
    // The end is bounded below by the new start: in a text of 4, the range 6 to 2 becomes 4 to 4.
    sel.end = CharacterEnd(text, std::clamp(sel.end, sel.start, n));
    return sel;
}
}  // namespace

int CharacterStart(const QString& text, int pos) { return insidePair(text, pos) ? pos - 1 : pos; }

int CharacterEnd(const QString& text, int pos) { return insidePair(text, pos) ? pos + 1 : pos; }

int PreviousCharacter(const QString& text, int pos) {
    if (pos <= 0) return 0;
    // With one letter and a surrogate pair, position 3 steps back to 1, over both halves.
    return insidePair(text, pos - 1) ? pos - 2 : pos - 1;
}

Splice SpliceAtCaret(const QString& text, Selection sel, const QString& term) {
    sel = clamp(text, sel);
    const int len = static_cast<int>(term.size());
    if (sel.start > 0) return {text.left(sel.start) + term + text.mid(sel.end), sel.start + len};
    // At position 0 the term goes before the whole text, selected part included.
    return {term + text, len};
}

// Until a word has been inserted, it replaces the character typed before the caret: "ab" with the
// caret at 2 and the word "bone" gives "abone", caret 5.
Splice SpliceSuggestion(const QString& text, Selection sel, const QString& word, bool wordInserted) {
    sel = clamp(text, sel);
    const int len = static_cast<int>(word.size());
    if (sel.start == 0) return {word + text.mid(sel.end), len};
    if (!wordInserted && sel.start == sel.end) {
        // The character just typed goes whole, also when it is a surrogate pair.
        const int from = PreviousCharacter(text, sel.start);
        return {text.left(from) + word + text.mid(sel.end), from + len};
    }
    return {text.left(sel.start) + word + text.mid(sel.end), sel.start + len};
}

void ApplySplice(platform::TextBox* box, const Splice& splice) {
    // The text goes in first, because the caret position counts in the new text.
    box->SetText(splice.text);
    SetSelection(box, splice.caret, splice.caret);
}

void InsertAtCaret(platform::TextBox* box, const QString& term) {
    box->setFocus();
    ApplySplice(box, SpliceAtCaret(box->Text(), GetSelection(box), term));
}

}  // namespace editor
