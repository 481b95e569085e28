#pragma once
#include <QComboBox>
#include <QVariant>

namespace platform {

// Combo box with the members the windows use: ListIndex, ItemData, Text,
// AddItem, Clear, Locked. It tells a choice from the list from typing:
// Click() comes when an entry is chosen (mouse or keyboard, or ListIndex set
// by code); Change() when the text changes by typing or by SetText, never
// for a choice from the list. ListIndex is -1 once the user has typed.
class ComboBox : public QComboBox {
    Q_OBJECT
public:
    // An editable box (text can be typed); SetListOnly(true) for a pure list.
    explicit ComboBox(QWidget* parent = nullptr);

    void AddItem(const QString& text, const QVariant& itemData = QVariant());
    void Clear();  // list and text
    int ListCount() const { return count(); }
    QString List(int index) const { return itemText(index); }

    int ListIndex() const;
    void SetListIndex(int index);  // -1 clears the choice (and the text)

    QVariant ItemData(int index) const { return itemData(index); }
    void SetItemData(int index, const QVariant& value) { setItemData(index, value); }

    QString Text() const { return currentText(); }
    void SetText(const QString& text);

    bool Locked() const { return locked_; }
    void SetLocked(bool locked);

    void SetListOnly(bool listOnly);

    // Free text kept with the control (as the Tag of the original controls).
    QString Tag;

signals:
    void Click();
    void Change();

protected:
    void showPopup() override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void onActivated(int index);
    void onTextEdited();
    bool typed_ = false;
    bool locked_ = false;
    struct CodeChange;
    bool settingByCode_ = false;
    int shownIndex_ = -1;  // the entry whose text the line edit last took
    // The list was opened, or the keyboard or wheel moved in it, since the
    // last typing: an activation is then a choice from the list.
    bool listChoice_ = false;
};

}  // namespace platform
