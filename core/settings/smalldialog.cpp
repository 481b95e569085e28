#include "core/settings/smalldialog.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>

#include "core/skin/skinpalette.h"
#include "platform/qvbotton.h"
#include "platform/twips.h"

namespace core {

using platform::TwipsToPixels;

DataPanel::DataPanel(QWidget* parent) : QWidget(parent) {}

void DataPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    DrawDataFrame(p, width(), height());
}

SmallDialog::SmallDialog(const QString& name, const QString& caption, QWidget* parent) : QDialog(parent) {
    setObjectName(name);
    setWindowTitle(caption);
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(TwipsToPixels(3870), TwipsToPixels(3000));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    Picdata = new DataPanel(this);
    Picdata->setObjectName("Picdata");
    Picdata->setGeometry(TwipsToPixels(240), TwipsToPixels(240), TwipsToPixels(3375), TwipsToPixels(1815));

    ButtnQuit = new platform::Qvbotton(this);
    ButtnQuit->setObjectName("ButtnQuit");
    ButtnQuit->SetCaption(QStringLiteral("退 出"));
    ButtnQuit->setGeometry(TwipsToPixels(240), TwipsToPixels(2280), TwipsToPixels(1455), TwipsToPixels(530));
    connect(ButtnQuit, &QAbstractButton::clicked, this, &QDialog::reject);

    ButtnSave = new platform::Qvbotton(this);
    ButtnSave->setObjectName("ButtnSave");
    ButtnSave->SetCaption(QStringLiteral("保 存"));
    ButtnSave->setGeometry(TwipsToPixels(2160), TwipsToPixels(2280), TwipsToPixels(1455), TwipsToPixels(530));
    connect(ButtnSave, &QAbstractButton::clicked, this, [this] { Save(); });
}

void SmallDialog::ApplySkin() {
    SetBackColor(this, Skin().PanelBackColor);
    Picdata->update();
    DialogButtonStyle(ButtnSave);
    DialogButtonStyle(ButtnQuit);
}

void SmallDialog::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    QWidget* focus = focusWidget();
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (enter && plain && (qobject_cast<QLineEdit*>(focus) || qobject_cast<QCheckBox*>(focus))) {
        focusNextChild();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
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
