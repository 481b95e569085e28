/*
 * Finds the character a look-up starts from, fetches the matching terms, and computes how many
 * labels they need and where each one goes. FlowLayout works on numbers and measuring callbacks
 * alone and touches no widget.
 */
#include "editor/helperpanes/suggestions.h"

#include <cmath>

#include "core/tables/zymc.h"
#include "editor/helperpanes/caret.h"

namespace editor {

QString CharacterBeforeCaret(const QString& text, int s) {
    if (s <= 0 || s > text.size()) return {};
    // A position inside a character stands behind it: the look-up takes the
    // whole character, never half of a surrogate pair.
    const int end = CharacterEnd(text, s);
    const int start = PreviousCharacter(text, end);
    return text.mid(start, end - start);
}

core::Result<QStringList> LookupTerms(const QString& character) { return core::ReadTermNamesContaining(character); }

int NeededLabelCount(int current, int rows) {
    // Integer division rounds up: 50 rows need 50 labels, 51 need 100, and 0 rows need none, which
    // leaves current.
    const int needed = kSuggestionLabelStep * ((std::max(0, rows) + kSuggestionLabelStep - 1) / kSuggestionLabelStep);
    return std::max(current, needed);
}

FlowResult FlowLayout(const QStringList& captions, int width, const TextMeasure& textWidth,
                      const TextMeasure& textHeight) {
    FlowResult r;
    const int lineHeight = textHeight("#");
    double x = 0;
    double y = 30;
    r.paneHeight = lineHeight + 30;
    const int n = static_cast<int>(captions.size());
    r.items.reserve(n);
    for (int i = 0; i < n; ++i) {
        r.items.push_back({static_cast<int>(x), static_cast<int>(y)});
        const int w = textWidth(captions[i]);
        const int next = i + 1 < n ? textWidth(captions[i + 1]) : 0;
        bool newRow = false;
        if (x + w + 120 <= width) {
            x = x + w + 120;
            // Looks ahead to the next word. At width 1000, words of 300 and 500 give x = 420, and
            // 420 + 500 + 120 = 1040 is too wide, so the second word starts a new row.
            newRow = x + next + 120 > width;
        } else {
            // Because of that look-ahead, a word lands here only at x = 0, when it is too wide
            // even for an empty row.
            newRow = true;
        }
        if (newRow) {
            y = std::nearbyint(y + textHeight(captions[i]) + 30);
            r.paneHeight = static_cast<int>(y) + lineHeight;
            x = 0;
        }
    }
    return r;
}

}  // namespace editor
