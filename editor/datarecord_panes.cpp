// The report editor's helper area: the helper panes built into the body
// Picmc at each load over the editor's own controls and state.
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>

#include "editor/datarecord.h"
#include "editor/helperpanes/helperpanes.h"
#include "platform/combobox.h"
#include "platform/picturebox.h"
#include "platform/qvbotton.h"
#include "platform/textbox.h"

namespace editor {

HelperPanes* DataRecord::HelperArea() const { return panes_; }

QSize DataRecord::ScreenPixels() const {
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry().size() : QSize(1024, 768);
}

void DataRecord::BuildHelperPanes() {
    QWidget* body = ui_.Picmc;
    if (!body) return;
    delete panes_;

    HelperPaneHost host;
    host.tabRow = ui_.PicmcRect;
    host.body = body;
    host.btnYC = ui_.btnYC;
    host.btnCK = ui_.btnCK;
    host.btnFH = ui_.btnFH;
    host.btnMS = ui_.btnMS;
    host.butnCKup = ui_.butnCKup;
    host.butnCKdown = ui_.butnCKdown;
    host.prestore = ui_.Picyc;
    host.text15 = ui_.findings;
    host.text16 = ui_.conclusion;
    host.text14 = ui_.clinicalDiagnosis;
    host.handleTabClicks = false;  // the window runs its own tab switch

    panes_ = new HelperPanes(host, &paneState_, body);
    panes_->setObjectName(QStringLiteral("HelperPanes"));
    panes_->ResetSuggestions();
    panes_->ApplySkinColours();
}

}  // namespace editor
