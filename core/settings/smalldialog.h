#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
namespace platform { class Qvbotton; }

namespace core {

// The white data panel of a small dialog, framed in the skin's frame colour.
class DataPanel : public QWidget {
    Q_OBJECT
public:
    explicit DataPanel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};

// The small modal dialog of the settings windows: a fixed 3870 x 3000 twips
// window centred on the screen with the data panel Picdata and the buttons
// ButtnQuit "退 出" (closes, changes nothing) and ButtnSave "保 存".
class SmallDialog : public QDialog {
    Q_OBJECT
public:
    explicit SmallDialog(const QString& name, const QString& caption, QWidget* parent = nullptr);

    // Back colour PanelBackColor, white framed panel, dialog-style buttons.
    void ApplySkin();

protected:
    // A caption label at (left, top) twips and its text box at 1080 twips,
    // both inside the panel; the label is the box's buddy.
    QLineEdit* addField(const QString& labelName, const QString& caption, int labelLeft, int labelTop,
                        const QString& boxName, int boxTop);
    virtual void Save() = 0;
    // Enter in a text box or the check box moves on to the next control.
    void keyPressEvent(QKeyEvent* event) override;

    DataPanel* Picdata;
    platform::Qvbotton* ButtnQuit;
    platform::Qvbotton* ButtnSave;
};

}  // namespace core
