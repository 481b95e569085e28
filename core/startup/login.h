#pragma once
#include <QWidget>
#include <functional>

#include "core/window/windowdesc.h"

class QLabel;
namespace platform {
class Ctltext;
class Qvbotton;
}  // namespace platform

namespace core {

// The sign-in window's title band: a gradient from the light accent colour
// down to the accent colour, closed by a frame-colour line on its last row.
class LoginTitleBand : public QWidget {
    Q_OBJECT
public:
    explicit LoginTitleBand(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};

// The sign-in window "用户登录": user id and password checked against the
// table user; on success the user's id, name and rights go into Mmain(), the
// main window opens and this window closes.
class Login : public Described<QWidget> {
    Q_OBJECT
public:
    explicit Login(QWidget* parent = nullptr);

    // 登 录: checks the boxes and signs the user in.
    void SignIn();

    // What a successful sign-in opens: the main window, handed in by the
    // program (the sign-in knows nothing of it). Without one a bare
    // placeholder window named FrmMain stands in.
    using OpenMainWindow = std::function<void()>;
    void SetMainWindowOpen(OpenMainWindow open) { openMainWindow_ = std::move(open); }

private:
    void ApplySkin();
    void OnIdKey(int keyCode);
    void OnPasswordKey(int keyCode);
    void Quit() { close(); }

    LoginTitleBand* Pictitle = nullptr;
    QLabel* Label3 = nullptr;  // the program's name
    QLabel* Label4 = nullptr;  // its version
    platform::Ctltext* userId = nullptr;    // Text1 "代  号："
    platform::Ctltext* password = nullptr;  // Text2 "密  码："
    platform::Qvbotton* signIn = nullptr;   // buttonlogin
    platform::Qvbotton* quit = nullptr;     // buttonquit
    OpenMainWindow openMainWindow_;
};

// Shows a freshly loaded sign-in window (at start and at re-login); it is
// deleted when it closes.
Login* ShowLogin(Login::OpenMainWindow openMainWindow = {});

}  // namespace core
