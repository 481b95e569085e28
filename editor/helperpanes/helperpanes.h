#pragma once
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QStringList>

#include "editor/helperpanes/helperpanestate.h"

class QWidget;
namespace platform {
class Qvbotton;
class TextBox;
}

// The helper area under the findings boxes of the report editor: the four
// tabs, the word-suggestion pane, the quick-button pane and the
// common-descriptions pane. The editor window hands over the controls it
// owns; the panes are created inside its helper body.
namespace editor {

class SuggestionPane;
class QuickButtonPane;
class DescriptionPane;

// The editor's controls the helper area works with.
struct HelperPaneHost {
    QWidget* tabRow = nullptr;  // PicmcRect: holds the tabs (and the scroll buttons)
    QWidget* body = nullptr;    // Picmc: the panes' body under the tab row
    platform::Qvbotton* btnYC = nullptr;
    platform::Qvbotton* btnCK = nullptr;
    platform::Qvbotton* btnFH = nullptr;
    platform::Qvbotton* btnMS = nullptr;
    // Scroll buttons of the word list; created in tabRow when not given.
    platform::Qvbotton* butnCKup = nullptr;
    platform::Qvbotton* butnCKdown = nullptr;
    QWidget* prestore = nullptr;           // Picyc, the capture pre-store strip (may be null)
    platform::TextBox* text15 = nullptr;   // 超声描述
    platform::TextBox* text16 = nullptr;   // 诊断意见
    QWidget* text14 = nullptr;             // 临床诊断: enabled exactly while the editor is editing
    // True: the tab clicks run ShowTab here. False: the window runs its own
    // tab switch and calls ShowTab (or CancelDescriptionEdit and ColourHelperTabs).
    bool handleTabClicks = true;
};

class HelperPanes : public QObject {
    Q_OBJECT
public:
    // state: the editor's own, kept between openings; null = one of our own.
    HelperPanes(const HelperPaneHost& host, HelperPaneState* state, QObject* parent = nullptr);
    ~HelperPanes() override;

    HelperPaneState& State() { return *state_; }
    SuggestionPane* WordPane() const { return words_; }
    QuickButtonPane* QuickPane() const { return quick_; }
    DescriptionPane* PhrasePane() const { return phrases_; }
    int SuggestionCount() const;

    // ---- The editor's load, in its order -------------------------------
    // 50 empty word labels, the word pane collapsed.
    void ResetSuggestions();
    // The quick-button bar from the zymc terms with keyword "V", in id order.
    // False when the query fails (the load ends there, silently).
    bool BuildQuickButtons(int fitWindow, QSize screenPixels);
    // The same from captions the window read itself.
    void LayoutQuickButtons(const QStringList& captions, int fitWindow, QSize screenPixels);
    // DescriptionCategory from [system] mrms (empty or not a number: unchanged).
    void ReadDescriptionCategory();
    // The eight category nodes from [system] ms1 to ms8.
    void LoadCategoryTree();
    // The same from captions the window read itself.
    void SetCategoryCaptions(const QStringList& captions);
    // The stock-phrase grid laid out for the screen and filled for DescriptionCategory.
    void LayoutAndFillPhraseGrid(int fitWindow, QSize screenPixels);
    // Back colours of the quick-button and description panes from the skin.
    void ApplySkinColours();

    // ---- The editor's unload and save ---------------------------------
    // [system] fzindex = HelperPane, mrms = DescriptionCategory.
    void WriteClosingSettings();
    // After a save: every word caption emptied, the word pane collapsed.
    void ClearSuggestions();

    // ---- Tab switch and operations -------------------------------------
    void ShowTab(platform::Qvbotton* tab);  // as a click of btnCK, btnFH, btnMS or btnYC
    void ShowPane(int helperPane);          // the same by HelperPane number 0 to 3
    void CancelDescriptionEdit();
    void ColourHelperTabs(platform::Qvbotton* selected);
    void SuggestWords(platform::TextBox* box);
    void InsertSuggestion(int index);
    void InsertQuickButton(int index);
    void InsertPhrase(const QString& phrase);
    void ScrollWordsOn();    // butnCKdown
    void ScrollWordsBack();  // butnCKup

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    platform::TextBox* target() const;
    bool editing() const;
    void followBody();
    void updateScrollButtons();

    HelperPaneHost host_;
    HelperPaneState ownState_;
    HelperPaneState* state_;
    SuggestionPane* words_ = nullptr;
    QuickButtonPane* quick_ = nullptr;
    DescriptionPane* phrases_ = nullptr;
};

}  // namespace editor
