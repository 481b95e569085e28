#pragma once
#include <QLineEdit>

namespace platform {

// The maker's single-line text box: a text property and a key event that
// reports the Windows key code of each key pressed (13 for Enter). In
// password mode it shows each character as "*".
class Ctltext : public QLineEdit {
    Q_OBJECT
public:
    explicit Ctltext(QWidget* parent = nullptr);
    ~Ctltext() override;

    QString Text() const { return text(); }
    void SetText(const QString& text) { setText(text); }

    void SetPasswordMode(bool on);
    bool PasswordMode() const { return echoMode() == QLineEdit::Password; }

    // The Windows key code of a Qt key (0 when it has none).
    static int KeyCode(int qtKey);

signals:
    void KeyPressed(int keyCode);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    class StarStyle;
    StarStyle* starStyle_ = nullptr;
};

}  // namespace platform
