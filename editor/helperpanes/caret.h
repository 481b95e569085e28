#pragma once
#include <QString>

namespace platform { class TextBox; }

// Caret and selection of the findings boxes. Positions count characters of
// the stored text (a CR LF line break counts as two); 0 is before the first
// character, and with no selection start = end = the caret.
namespace editor {

struct Selection {
    int start = 0;
    int end = 0;
};

Selection GetSelection(const platform::TextBox* box);
void SetSelection(platform::TextBox* box, int start, int end);

// Whole characters: a position in UTF-16 units that falls between the two
// halves of a surrogate pair moves to the start (CharacterStart) or the end
// (CharacterEnd) of that character; PreviousCharacter is where the character
// just left of a position begins (two units back for a surrogate pair).
int CharacterStart(const QString& text, int pos);
int CharacterEnd(const QString& text, int pos);
int PreviousCharacter(const QString& text, int pos);

// A new text and the caret that goes with it.
struct Splice {
    QString text;
    int caret = 0;
};

// The caret insertion rule: with the selection starting after the first
// character the selection is replaced; with it starting at 0 the term goes in
// front of the whole text and nothing is removed. The caret stands behind the term.
Splice SpliceAtCaret(const QString& text, Selection sel, const QString& term);

// The suggestion rule: at 0 the word replaces the selection; the first word
// after a keystroke replaces the character just typed; otherwise the word
// replaces the selection (or goes in at the caret).
Splice SpliceSuggestion(const QString& text, Selection sel, const QString& word, bool wordInserted);

// Focus, splice, set the text, place the caret.
void InsertAtCaret(platform::TextBox* box, const QString& term);

// Sets the box's text and then the caret (its change event runs in between,
// with the caret still at 0).
void ApplySplice(platform::TextBox* box, const Splice& splice);

}  // namespace editor
