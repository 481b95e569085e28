#pragma once
#include <QString>

// State of the editor window that the helper panes read and write. The editor
// keeps one of these from one opening to the next within a run.
namespace editor {

enum HelperPaneIndex { kWordPane = 0, kQuickButtonPane = 1, kDescriptionPane = 2, kPrestorePane = 3 };

struct HelperPaneState {
    int HelperPane = kPrestorePane;  // pane under the findings; [system] fzindex at close
    QString LastFocusedText;        // "Text15" or "Text16", "" until one had the focus
    bool WordInserted = false;      // a suggested word went in since the last look-up
    int DescriptionCategory = 0;    // stock-phrase category shown; [system] mrms
};

// DescriptionCategory from [system] mrms, a whole number (blanks allowed,
// decimals rounded); empty, not a number or past 32 bits leaves it unchanged.
void ReadDescriptionCategory(HelperPaneState& state);
// [system] fzindex = HelperPane and mrms = DescriptionCategory, as the editor closes.
void WritePaneSettings(const HelperPaneState& state);

}  // namespace editor
