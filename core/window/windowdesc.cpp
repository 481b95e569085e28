#include "core/window/windowdesc.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

#include "platform/flexgrid.h"

namespace core {

using platform::TwipsToPixels;

DescribedWindow::DescribedWindow(const WindowDesc& desc, QWidget* parent) : QDialog(parent) {
    setObjectName(QString::fromUtf8(desc.name));
    setWindowTitle(QString::fromUtf8(desc.caption));
    setModal(true);
    if (desc.sizable) {
        setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
        resize(TwipsToPixels(desc.width), TwipsToPixels(desc.height));
    } else {
        setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint);
        setFixedSize(TwipsToPixels(desc.width), TwipsToPixels(desc.height));
    }
}

void DescribedWindow::CentreOnScreen() {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void DescribedWindow::CentreOnOwner() {
    QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (!owner) return CentreOnScreen();
    move(owner->frameGeometry().center() - rect().center());
}

platform::Qvbotton* DescribedWindow::makeButton(QWidget* parent, const char* name, const char* caption, int left,
                                                int top, int width, int height, char accel, const char* toolTip) {
    auto* b = new platform::Qvbotton(parent);
    b->setObjectName(QString::fromUtf8(name));
    b->SetCaption(QString::fromUtf8(caption));
    if (accel) b->SetAccelerator(QChar::fromLatin1(accel));
    if (toolTip) b->SetToolTipText(QString::fromUtf8(toolTip));
    b->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
    tabChain_.append(b);
    return b;
}

void DescribedWindow::placeField(QWidget* box, QWidget* parent, const char* labelName, const char* caption,
                                 int labelLeft, int labelTop, const char* boxName, int left, int top, int width,
                                 int height) {
    box->setObjectName(QString::fromUtf8(boxName));
    box->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
    if (labelName) {
        auto* label = new QLabel(QString::fromUtf8(caption), parent);
        label->setObjectName(QString::fromUtf8(labelName));
        label->move(TwipsToPixels(labelLeft), TwipsToPixels(labelTop));
        label->adjustSize();
        label->setBuddy(box);
    }
    tabChain_.append(box);
}

QLabel* DescribedWindow::LabelOf(QWidget* box) const {
    for (QLabel* label : findChildren<QLabel*>())
        if (label->buddy() == box) return label;
    return nullptr;
}

void DescribedWindow::SetGridColumns(platform::MSHFlexGrid* grid, std::initializer_list<GridColumn> columns) {
    grid->SetCols(int(columns.size()));
    int col = 0;
    for (const GridColumn& c : columns) {
        grid->SetTextMatrix(0, col, QString::fromUtf8(c.caption));
        grid->SetColWidth(col, c.width);
        grid->SetColAlignment(col, c.alignment);
        ++col;
    }
}

void DescribedWindow::ApplyTabOrder() {
    for (int i = 1; i < tabChain_.size(); ++i) setTabOrder(tabChain_[i - 1], tabChain_[i]);
}

void DescribedWindow::keyPressEvent(QKeyEvent* event) {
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

}  // namespace core
