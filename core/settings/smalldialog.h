#pragma once
#include <QDialog>

#include "core/window/windowdesc.h"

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

// The small modal dialog of the settings windows: a described window of a
// fixed 3870 x 3000 twips centred on the screen with the data panel Picdata
// and the buttons ButtnQuit "退 出" (closes, changes nothing) and ButtnSave
// "保 存" (runs Save). Enter in a box moves on (DescribedWindow).
class SmallDialog : public DescribedWindow {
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

    DataPanel* Picdata;
    platform::Qvbotton* ButtnQuit;
    platform::Qvbotton* ButtnSave;
};

}  // namespace core
