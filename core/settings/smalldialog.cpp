/*
 * Builds the common body of the settings dialogs: a fixed-size window, a white framed panel and
 * two buttons. A derived constructor adds its boxes with addField, sets the tab order and calls
 * ApplySkin last; the base constructor does not call it, so without that call the buttons do not
 * get the skin's colours. Positions are in twips and turned into pixels as each widget is placed.
 */
#include "core/settings/smalldialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include "core/skin/skinpalette.h"
#include "platform/qvbotton.h"
#include "platform/twips.h"

namespace core {

using platform::TwipsToPixels;

DataPanel::DataPanel(QWidget* parent) : QWidget(parent) {}

void DataPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The fill covers the whole panel, so the frame has to be drawn after it.
    p.fillRect(rect(), Qt::white);
    DrawDataFrame(p, width(), height());
}

SmallDialog::SmallDialog(const QString& name, const QString& caption, QWidget* parent)
    : DescribedWindow(WindowDesc{name.toUtf8().constData(), caption.toUtf8().constData(), 3870, 3000}, parent) {
    CentreOnScreen();

    Picdata = new DataPanel(this);
    Picdata->setObjectName("Picdata");
    Picdata->setGeometry(TwipsToPixels(240), TwipsToPixels(240), TwipsToPixels(3375), TwipsToPixels(1815));

    // Save is virtual, so the pointer in this table reaches the derived dialog's version.
    AddButtons<SmallDialog>(this, this,
                            {
                                {&SmallDialog::ButtnQuit, "ButtnQuit", "退 出", 240, 2280, 1455, 530, 0, nullptr,
                                 &SmallDialog::reject},
                                {&SmallDialog::ButtnSave, "ButtnSave", "保 存", 2160, 2280, 1455, 530, 0, nullptr,
                                 &SmallDialog::Save},
                            });
}

void SmallDialog::ApplySkin() {
    SetBackColor(this, Skin().PanelBackColor);
    // The frame colour is read in paintEvent, so a repaint is enough to show a new skin.
    Picdata->update();
    DialogButtonStyle(ButtnSave);
    DialogButtonStyle(ButtnQuit);
}

QLineEdit* SmallDialog::addField(const QString& labelName, const QString& caption, int labelLeft, int labelTop,
                                 const QString& boxName, int boxTop) {
    auto* label = new QLabel(caption, Picdata);
    label->setObjectName(labelName);
    label->move(TwipsToPixels(labelLeft), TwipsToPixels(labelTop));
    label->adjustSize();
    auto* box = new QLineEdit(Picdata);
    box->setObjectName(boxName);
    box->setGeometry(TwipsToPixels(1080), TwipsToPixels(boxTop), TwipsToPixels(2055), TwipsToPixels(315));
    QPalette pal = box->palette();
    pal.setColor(QPalette::Base, platform::WinColor(0x80000018));  // tool-tip back
    box->setPalette(pal);
    label->setBuddy(box);
    return box;
}

}  // namespace core
