#include "platform/combobox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace platform {

// Marks a change the box makes itself, so that its line edit's textChanged
// is not taken for the user's.
struct ComboBox::CodeChange {
    ComboBox& box;
    bool was;
    explicit CodeChange(ComboBox& b) : box(b), was(b.settingByCode_) { box.settingByCode_ = true; }
    ~CodeChange() {
        box.settingByCode_ = was;
        box.shownIndex_ = box.currentIndex();
    }
};

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
    SetListOnly(false);
    connect(this, &QComboBox::activated, this, &ComboBox::onActivated);
    // Comes after the line edit took the entry's text.
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) { shownIndex_ = index; });
}

void ComboBox::SetListOnly(bool listOnly) {
    setEditable(!listOnly);
    if (QLineEdit* edit = lineEdit()) {
        setInsertPolicy(QComboBox::NoInsert);
        setCompleter(nullptr);
        edit->setReadOnly(locked_);
        // Every change of the text counts, whatever its source (the keyboard,
        // a paste, the accessibility interface); the box's own changes
        // (a choice from the list, the members below) do not.
        connect(edit, &QLineEdit::textChanged, this, &ComboBox::onTextEdited, Qt::UniqueConnection);
    }
    shownIndex_ = currentIndex();
}

void ComboBox::onTextEdited() {
    if (settingByCode_) return;
    const int index = currentIndex();
    const bool entryText = index >= 0 && lineEdit()->text() == itemText(index);
    if (index != shownIndex_ || (listChoice_ && entryText)) {
        // The text of the entry just chosen (also the same entry again).
        shownIndex_ = index;
        return;
    }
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
        CodeChange guard(*this);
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
        CodeChange guard(*this);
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
        CodeChange guard(*this);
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
        CodeChange guard(*this);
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
