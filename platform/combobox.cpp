#include "platform/combobox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace platform {

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
    SetListOnly(false);
    connect(this, &QComboBox::activated, this, &ComboBox::onActivated);
}

void ComboBox::SetListOnly(bool listOnly) {
    setEditable(!listOnly);
    if (QLineEdit* edit = lineEdit()) {
        setInsertPolicy(QComboBox::NoInsert);
        setCompleter(nullptr);
        edit->setReadOnly(locked_);
        connect(edit, &QLineEdit::textEdited, this, &ComboBox::onTextEdited, Qt::UniqueConnection);
    }
}

void ComboBox::onTextEdited() {
    typed_ = true;
    listChoice_ = false;
    emit Change();
}

void ComboBox::onActivated(int) {
    // Qt also activates the entry that typed text matches when the editing
    // ends (Enter, focus leaving); that is typing, not a choice.
    if (isEditable() && typed_ && !listChoice_) return;
    listChoice_ = false;
    typed_ = false;
    emit Click();
}

void ComboBox::AddItem(const QString& text, const QVariant& data) {
    const QString keep = currentText();
    const int index = currentIndex();
    const bool wasTyped = typed_;
    {
        // Adding to the list never changes the text or the choice.
        QSignalBlocker block(this);
        addItem(text, data);
        if (index == -1) setCurrentIndex(-1);
        if (isEditable()) setEditText(keep);
    }
    typed_ = wasTyped;
}

void ComboBox::Clear() {
    const bool hadText = !currentText().isEmpty();
    {
        QSignalBlocker block(this);
        clear();
        if (isEditable()) setEditText(QString());
    }
    typed_ = false;
    if (isEditable() && hadText) emit Change();
}

int ComboBox::ListIndex() const {
    if (typed_) return -1;
    return currentIndex();
}

void ComboBox::SetListIndex(int index) {
    if (index < -1 || index >= count()) return;
    {
        QSignalBlocker block(this);
        setCurrentIndex(index);
        if (index == -1 && isEditable()) setEditText(QString());
    }
    typed_ = false;
    emit Click();
}

void ComboBox::SetText(const QString& text) {
    const bool changed = text != currentText();
    {
        QSignalBlocker block(this);
        if (isEditable()) {
            const int found = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
            setCurrentIndex(found);
            setEditText(text);
        } else {
            const int found = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (found >= 0) setCurrentIndex(found);
        }
    }
    typed_ = false;
    if (changed) emit Change();
}

void ComboBox::SetLocked(bool locked) {
    locked_ = locked;
    if (QLineEdit* edit = lineEdit()) edit->setReadOnly(locked);
}

void ComboBox::showPopup() {
    if (locked_) return;
    listChoice_ = true;
    QComboBox::showPopup();
}

void ComboBox::keyPressEvent(QKeyEvent* event) {
    if (locked_) {
        switch (event->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
            case Qt::Key_Home:
            case Qt::Key_End:
            case Qt::Key_F4: event->accept(); return;
            default: break;
        }
    }
    switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: listChoice_ = true; break;
        default: break;
    }
    QComboBox::keyPressEvent(event);
}

void ComboBox::wheelEvent(QWheelEvent* event) {
    if (locked_) return;
    listChoice_ = true;
    QComboBox::wheelEvent(event);
}

}  // namespace platform
