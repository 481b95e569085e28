#pragma once
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

#include "core/data/result.h"

// Word suggestions: the vocabulary terms that contain the character just
// typed, and the flow layout of their labels in the word pane (twips).
namespace editor {

constexpr int kSuggestionLabelStep = 50;  // labels are created in steps of 50

// The character of the stored text just left of position s (s counted from 0,
// in UTF-16 units): a whole character, two units for one outside the Basic
// Multilingual Plane.
QString CharacterBeforeCaret(const QString& text, int s);

// The names of the zymc terms whose name or keyword contains the text, in id
// order. The text is matched literally: %, _ and \ are escaped.
core::Result<QStringList> LookupTerms(const QString& character);

// Label count after a look-up with n rows: never less than current, else
// n rounded up to the next multiple of 50.
int NeededLabelCount(int current, int rows);

struct FlowItem {
    int left = 0;
    int top = 0;
};
struct FlowResult {
    QVector<FlowItem> items;
    int paneHeight = 0;
};
using TextMeasure = std::function<int(const QString&)>;  // twips, whole numbers

// Flow layout of captions in a pane of width W: words 120 twips apart, rows
// 30 apart, the first row 30 below the top; a word wider than the rest of its
// row gets a row of its own.
FlowResult FlowLayout(const QStringList& captions, int width, const TextMeasure& textWidth,
                      const TextMeasure& textHeight);

}  // namespace editor
