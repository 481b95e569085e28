// The report editor's helper area: the helper panes built into the body
// Picmc at each load over the editor's own controls and state.
#include <QGuiApplication>
#include <QScreen>

#include "editor/datarecord.h"
#include "editor/helperpanes/helperpanes.h"
#include "platform/qvbotton.h"
#include "platform/textbox.h"

namespace editor {

namespace {
template <class T>
T* child(QObject* root, const char* name) {
    return root->findChild<T*>(QString::fromLatin1(name));
}
}  // namespace

HelperPanes* DataRecord::HelperArea() const { return panes_; }

QSize DataRecord::ScreenPixels() const {
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry().size() : QSize(1024, 768);
}

void DataRecord::BuildHelperPanes() {
    QWidget* body = child<QWidget>(this, "Picmc");
    if (!body) return;
    delete panes_;

    HelperPaneHost host;
    host.tabRow = child<QWidget>(this, "PicmcRect");
    host.body = body;
    host.btnYC = child<platform::Qvbotton>(this, "btnYC");
    host.btnCK = child<platform::Qvbotton>(this, "btnCK");
    host.btnFH = child<platform::Qvbotton>(this, "btnFH");
    host.btnMS = child<platform::Qvbotton>(this, "btnMS");
    host.butnCKup = child<platform::Qvbotton>(this, "butnCKup");
    host.butnCKdown = child<platform::Qvbotton>(this, "butnCKdown");
    host.prestore = child<QWidget>(this, "Picyc");
    host.text15 = child<platform::TextBox>(this, "Text15");
    host.text16 = child<platform::TextBox>(this, "Text16");
    host.text14 = child<QWidget>(this, "Text14");
    host.handleTabClicks = false;  // the window runs its own tab switch

    panes_ = new HelperPanes(host, &paneState_, body);
    panes_->setObjectName(QStringLiteral("HelperPanes"));
    panes_->ResetSuggestions();
    panes_->ApplySkinColours();
    connect(panes_, &HelperPanes::stateChanged, this, [this] {
        if (!panes_) return;
        LastFocusedText = paneState_.LastFocusedText;
        WordInserted = paneState_.WordInserted;
        DescriptionCategory = paneState_.DescriptionCategory;
        SuggestionCount = panes_->SuggestionCount();
    });
    SuggestionCount = panes_->SuggestionCount();
}

}  // namespace editor
