/*
 * Connects the report editor window with its helper panes through a set of callbacks. The build
 * step finds the window's controls by object name, removes the empty design panes and creates a
 * named controller under the helper body. The other callbacks look that controller up on each call
 * and do nothing when there is none, so they take effect only after a build. The pane state is
 * static: it outlives a window, and windows open at the same time share it.
 */
#include "editor/helperpanes/editorhooks.h"

#include <QGuiApplication>
#include <QScreen>

#include "editor/datarecord.h"
#include "editor/helperpanes/helperpanes.h"
#include "platform/qvbotton.h"
#include "platform/textbox.h"

namespace editor {

namespace {
constexpr const char* kControllerName = "HelperPanes";

template <class T>
T* child(QObject* root, const char* name) {
    // The search goes through all levels below root and gives null when the name or type does not
    // match, so host fields filled from it may be null.
    return root->findChild<T*>(QString::fromLatin1(name));
}

HelperPanes* panesOf(DataRecord& window) { return window.findChild<HelperPanes*>(kControllerName); }

QSize screenOf(DataRecord& window) {
    // Falls back to the primary screen, and to 1024 x 768 when there is no screen at all.
    QScreen* s = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry().size() : QSize(1024, 768);
}

// The panes' state, kept from one opening of the editor to the next.
HelperPaneState& runState() {
    static HelperPaneState state;
    return state;
}

void buildPanes(DataRecord& window) {
    QWidget* body = child<QWidget>(&window, "Picmc");
    if (!body) return;
    // The window's empty design panes give way to the panes built here.
    for (const char* name : {"Piczymc", "Picts", "Picms"}) delete child<QWidget>(body, name);
    // A controller from an earlier build of this window has to go, so that panesOf finds just the
    // new one. Deleting null does nothing.
    delete panesOf(window);

    HelperPaneHost host;
    host.tabRow = child<QWidget>(&window, "PicmcRect");
    host.body = body;
    host.btnYC = child<platform::Qvbotton>(&window, "btnYC");
    host.btnCK = child<platform::Qvbotton>(&window, "btnCK");
    host.btnFH = child<platform::Qvbotton>(&window, "btnFH");
    host.btnMS = child<platform::Qvbotton>(&window, "btnMS");
    host.butnCKup = child<platform::Qvbotton>(&window, "butnCKup");
    host.butnCKdown = child<platform::Qvbotton>(&window, "butnCKdown");
    host.prestore = child<QWidget>(&window, "Picyc");
    host.text15 = child<platform::TextBox>(&window, "Text15");
    host.text16 = child<platform::TextBox>(&window, "Text16");
    host.text14 = child<QWidget>(&window, "Text14");
    host.handleTabClicks = false;  // the window runs its own tab switch

    HelperPaneState& state = runState();
    // The body is the parent, so the controller is destroyed along with it.
    auto* panes = new HelperPanes(host, &state, body);
    panes->setObjectName(kControllerName);
    panes->ResetSuggestions();
    panes->ApplySkinColours();
    // The guard turns null when the window is destroyed, so a late signal does not write into a
    // dead object.
    QPointer<DataRecord> guard(&window);
    QObject::connect(panes, &HelperPanes::stateChanged, panes, [guard, panes] {
        if (!guard) return;
        const HelperPaneState& s = panes->State();
        guard->LastFocusedText = s.LastFocusedText;
        guard->WordInserted = s.WordInserted;
        guard->DescriptionCategory = s.DescriptionCategory;
        guard->SuggestionCount = panes->SuggestionCount();
    });
    // Read after ResetSuggestions, which creates the labels being counted.
    window.SuggestionCount = panes->SuggestionCount();
}

}  // namespace

void InstallHelperPaneHooks() {
    EditorHelperHooks& hooks = HelperHooks();
    hooks.buildPanes = buildPanes;
    hooks.layoutQuickButtons = [](DataRecord& window, core::RecordSet& rows) {
        if (HelperPanes* p = panesOf(window)) p->LayoutQuickButtons(rows, window.FitWindow, screenOf(window));
    };
    hooks.setDescriptionCategories = [](DataRecord& window, const QStringList& captions) {
        if (HelperPanes* p = panesOf(window)) p->SetCategoryCaptions(captions);
    };
    hooks.showDescriptions = [](DataRecord& window, int category) {
        if (HelperPanes* p = panesOf(window)) {
            // The category must be in the state first, because LayoutAndFillPhraseGrid takes it
            // from there.
            p->State().DescriptionCategory = category;
            p->LayoutAndFillPhraseGrid(window.FitWindow, screenOf(window));
        }
    };
    hooks.cancelDescriptionEdit = [](DataRecord& window) {
        if (HelperPanes* p = panesOf(window)) p->CancelDescriptionEdit();
    };
}

}  // namespace editor
