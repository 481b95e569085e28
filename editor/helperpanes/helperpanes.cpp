/*
 * Creates the word, quick-button and phrase panes in the host's body, switches between them, and
 * carries text from a pane into a findings box. Typing in a box looks up terms by the character
 * before the caret and lists them in the word pane. Clicking a word, button or phrase comes back
 * as a signal, and its text goes into the box that had the focus last. That box's name, the pane
 * shown and the word-inserted flag live in a state object; when the caller supplies it, it must
 * outlive this object.
 */
#include "editor/helperpanes/helperpanes.h"

#include <QEvent>
#include <cmath>

#include "core/tables/zymc.h"
#include "core/data/inifile.h"
#include "core/skin/skinpalette.h"
#include "editor/helperpanes/caret.h"
#include "editor/helperpanes/descriptionpane.h"
#include "editor/helperpanes/panegeometry.h"
#include "editor/helperpanes/quickbuttonpane.h"
#include "editor/helperpanes/suggestionpane.h"
#include "editor/helperpanes/suggestions.h"
#include "platform/programfolder.h"
#include "platform/qvbotton.h"
#include "platform/textbox.h"
#include "platform/twips.h"
#include "platform/wincolor.h"

namespace editor {

namespace {
// Makes a scroll button for a host that brings none. It stays hidden until updateScrollButtons
// finds the list taller than the body.
platform::Qvbotton* makeScrollButton(QWidget* parent, const QString& name, const QString& caption, int leftTwips) {
    auto* b = new platform::Qvbotton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(platform::TwipsToPixels(leftTwips), platform::TwipsToPixels(30), platform::TwipsToPixels(270),
                   platform::TwipsToPixels(270));
    b->hide();
    return b;
}

void setBackColour(QWidget* w, platform::WinColorValue colour) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, platform::WinColor(colour));
    w->setPalette(pal);
}
}  // namespace

// A null state selects the object's own, which ends with it. host.body must not be null: the panes
// are built in it and followBody reads its size.
HelperPanes::HelperPanes(const HelperPaneHost& host, HelperPaneState* state, QObject* parent)
    : QObject(parent), host_(host), state_(state ? state : &ownState_) {
    words_ = new SuggestionPane(host_.body);
    quick_ = new QuickButtonPane(host_.body);
    quick_->hide();
    phrases_ = new DescriptionPane(host_.body, *state_);
    words_->show();

    QWidget* scrollParent = host_.tabRow ? host_.tabRow : host_.body;
    if (!host_.butnCKup) host_.butnCKup = makeScrollButton(scrollParent, "butnCKup", QStringLiteral("▲"), 4710);
    if (!host_.butnCKdown) host_.butnCKdown = makeScrollButton(scrollParent, "butnCKdown", QStringLiteral("▼"), 4995);
    connect(host_.butnCKup, &QAbstractButton::clicked, this, &HelperPanes::ScrollWordsBack);
    connect(host_.butnCKdown, &QAbstractButton::clicked, this, &HelperPanes::ScrollWordsOn);

    // Tabs the host did not supply are skipped. With handleTabClicks off nothing is connected, or
    // a click would switch twice.
    for (platform::Qvbotton* tab : {host_.btnYC, host_.btnCK, host_.btnFH, host_.btnMS})
        if (tab && host_.handleTabClicks) connect(tab, &QAbstractButton::clicked, this, [this, tab] { ShowTab(tab); });

    // Each box needs both links: the text change drives the suggestions, and the event filter
    // notes which box gets the focus.
    for (platform::TextBox* box : {host_.text15, host_.text16}) {
        if (!box) continue;
        connect(box, &QPlainTextEdit::textChanged, this, [this, box] { SuggestWords(box); });
        box->installEventFilter(this);
    }
    connect(words_, &SuggestionPane::labelClicked, this, &HelperPanes::InsertSuggestion);
    connect(quick_, &QuickButtonPane::buttonClicked, this, &HelperPanes::InsertQuickButton);
    connect(phrases_, &DescriptionPane::phrasePicked, this, &HelperPanes::InsertPhrase);

    host_.body->installEventFilter(this);
    // The body may already have its final size, in which case no resize event would follow to fit
    // the panes.
    followBody();
}

// The event filters go with this object (Qt drops a deleted filter by itself).
HelperPanes::~HelperPanes() = default;

int HelperPanes::SuggestionCount() const { return words_->LabelCount(); }

bool HelperPanes::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // Only gaining the focus is recorded. When a click in a pane takes it away, the name
        // stays, and target() still finds the box.
        if (watched == host_.text15 || watched == host_.text16) {
            state_->LastFocusedText = watched == host_.text15 ? QStringLiteral("Text15") : QStringLiteral("Text16");
        }
    } else if (event->type() == QEvent::Resize && watched == host_.body) {
        followBody();
    }
    // The event is only observed; the base class returns false, so the watched widget still gets
    // it.
    return QObject::eventFilter(watched, event);
}

// The panes are as wide as the body; the quick-button and description panes as high.
void HelperPanes::followBody() {
    const int w = host_.body->width();
    const int h = host_.body->height();
    // Only the width follows the body here, because the height of the word pane depends on the
    // terms it shows.
    words_->setGeometry(words_->x(), words_->y(), w, words_->height());
    quick_->setGeometry(0, 0, w, h);
    phrases_->setGeometry(0, 0, w, h);
}

// ---------------------------------------------------------------------------
void HelperPanes::ResetSuggestions() { words_->ResetLabels(); }

bool HelperPanes::BuildQuickButtons(int fitWindow, QSize screenPixels) {
    const core::Result<QStringList> captions = core::ReadQuickButtonCaptions();
    // No captions counts as success and leaves the bar as it is; only a failed query gives false.
    if (captions.noRows()) return true;
    if (captions.failed()) return false;
    LayoutQuickButtons(captions.value, fitWindow, screenPixels);
    return true;
}

void HelperPanes::LayoutQuickButtons(const QStringList& captions, int fitWindow, QSize screenPixels) {
    quick_->Build(captions, QuickButtonsPerRow(fitWindow, screenPixels));
}

// The namespace is needed: the bare name would find this member itself, which takes no argument.
void HelperPanes::ReadDescriptionCategory() { editor::ReadDescriptionCategory(*state_); }

void HelperPanes::LoadCategoryTree() { phrases_->LoadCategoryTree(); }
void HelperPanes::SetCategoryCaptions(const QStringList& captions) { phrases_->SetCategoryCaptions(captions); }
void HelperPanes::CancelDescriptionEdit() { phrases_->CancelDescriptionEdit(); }

// Goes through ShowTab, so a missing tab button or an unknown number changes nothing.
void HelperPanes::ShowPane(int helperPane) {
    switch (helperPane) {
        case kWordPane: ShowTab(host_.btnCK); break;
        case kQuickButtonPane: ShowTab(host_.btnFH); break;
        case kDescriptionPane: ShowTab(host_.btnMS); break;
        case kPrestorePane: ShowTab(host_.btnYC); break;
        default: break;
    }
}

void HelperPanes::LayoutAndFillPhraseGrid(int fitWindow, QSize screenPixels) {
    phrases_->LayoutDescriptionGrid(fitWindow, screenPixels);
    phrases_->LoadDescriptionGrid(state_->DescriptionCategory);
}

void HelperPanes::ApplySkinColours() {
    // The colours are read at the time of the call, so a skin change shows only after calling this
    // again.
    setBackColour(quick_, core::Skin().PanelBackColor);
    setBackColour(phrases_, core::Skin().PanelBackColor);
}

void HelperPanes::WriteClosingSettings() { WritePaneSettings(*state_); }

void HelperPanes::ClearSuggestions() {
    words_->ClearCaptions();
    words_->SetHeightTwips(0);
}

// ---------------------------------------------------------------------------
void HelperPanes::ShowTab(platform::Qvbotton* tab) {
    if (!tab) return;
    // This must come before the pane is hidden. A child of a hidden pane counts as not visible, so
    // the cancel would then do nothing and the editor would reappear with the pane.
    if (tab == host_.btnCK || tab == host_.btnFH) phrases_->CancelDescriptionEdit();
    // The pre-store strip is only shown in addition: the other panes keep their visibility until
    // another tab is chosen, which hides the strip again.
    if (tab == host_.btnYC) {
        state_->HelperPane = kPrestorePane;
        if (host_.prestore) host_.prestore->show();
    } else {
        words_->setVisible(tab == host_.btnCK);
        quick_->setVisible(tab == host_.btnFH);
        phrases_->setVisible(tab == host_.btnMS);
        // A tab that is none of btnYC, btnCK and btnFH is taken as the description tab.
        state_->HelperPane = tab == host_.btnCK ? kWordPane : tab == host_.btnFH ? kQuickButtonPane : kDescriptionPane;
        if (host_.prestore) host_.prestore->hide();
    }
    ColourHelperTabs(tab);
}

void HelperPanes::ColourHelperTabs(platform::Qvbotton* selected) {
    const platform::WinColorValue a = core::Skin().AccentColor;
    // With null no tab counts as selected, and the loop below gives them all the unselected
    // colours.
    if (selected) core::SetTabColors(selected, core::AdjustColor(a, 30), core::AdjustColor(a, 10));
    for (platform::Qvbotton* tab : {host_.btnYC, host_.btnCK, host_.btnFH, host_.btnMS})
        if (tab && tab != selected) core::SetTabColors(tab, core::AdjustColor(a, 80), core::AdjustColor(a, 40));
}

// Runs on every text change, including those made by the program, so the early returns decide
// which changes count as typing.
void HelperPanes::SuggestWords(platform::TextBox* box) {
    const QString text = box->Text();
    if (text.isEmpty()) {
        words_->SetHeightTwips(0);
        return;
    }
    // Text put into a disabled box brings up no suggestions.
    if (!box->isEnabled()) return;
    const Selection sel = GetSelection(box);
    // Nothing stands before the caret at 0. This also stops the change event raised inside
    // ApplySplice, where the caret is still at 0, so after a word is inserted the list stays up
    // and WordInserted is not reset.
    if (sel.start == 0) return;
    // A character was typed, so the next word picked replaces it instead of following it.
    state_->WordInserted = false;
    words_->ClearCaptions();
    const core::Result<QStringList> terms = LookupTerms(CharacterBeforeCaret(text, sel.start));
    // A lookup that is not ok just collapses the list; typing is not interrupted by a message.
    if (!terms.ok()) {
        words_->SetHeightTwips(0);
        return;
    }
    words_->ShowTerms(terms.value);
    updateScrollButtons();
}

void HelperPanes::updateScrollButtons() {
    // Both heights are compared in twips, so the body's pixels are converted first. The buttons
    // appear only when the list does not fit.
    const bool more = words_->HeightTwips() > platform::PixelsToTwips(host_.body->height());
    host_.butnCKup->setVisible(more);
    host_.butnCKdown->setVisible(more);
}

// Null until one of the two boxes has had the focus, or when the host did not supply that box;
// callers have to check.
platform::TextBox* HelperPanes::target() const {
    if (state_->LastFocusedText == QLatin1String("Text15")) return host_.text15;
    if (state_->LastFocusedText == QLatin1String("Text16")) return host_.text16;
    return nullptr;
}

// Text14 decides when it is there, even if text15 is enabled; without both the answer is false.
bool HelperPanes::editing() const {
    return host_.text14 ? host_.text14->isEnabled() : (host_.text15 && host_.text15->isEnabled());
}

void HelperPanes::InsertSuggestion(int index) {
    platform::TextBox* t = target();
    if (!t || !t->isEnabled()) return;
    // The click may have taken the focus from the box, so it is given back and typing can go on
    // there.
    t->setFocus();
    const Selection sel = GetSelection(t);
    // With "abc" typed, the caret at 3 and the flag false, picking "cde" replaces the "c" and
    // gives "abcde". A second word then goes in at the caret and removes no typed character.
    ApplySplice(t, SpliceSuggestion(t->Text(), sel, words_->Caption(index), state_->WordInserted));
    // Set after the splice, so that nothing in the box's change event can undo it.
    state_->WordInserted = true;
}

void HelperPanes::InsertQuickButton(int index) {
    if (!editing()) return;
    platform::TextBox* t = target();
    // An index without a button gives null and is ignored.
    if (!t || !quick_->Button(index)) return;
    InsertAtCaret(t, quick_->Button(index)->Caption());
}

void HelperPanes::InsertPhrase(const QString& phrase) {
    if (!editing()) return;
    if (platform::TextBox* t = target()) InsertAtCaret(t, phrase);
}

void HelperPanes::ScrollWordsOn() { words_->ScrollOn(); }
void HelperPanes::ScrollWordsBack() { words_->ScrollBack(); }

}  // namespace editor
