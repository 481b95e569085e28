#pragma once
#include <functional>
#include <QWidget>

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
class Login : public QWidget {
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

    LoginTitleBand* Pictitle;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label1;
    platform::Ctltext* Text1;
    QLabel* Label2;
    platform::Ctltext* Text2;
    platform::Qvbotton* buttonlogin;
    platform::Qvbotton* buttonquit;
    OpenMainWindow openMainWindow_;
};

// Shows a freshly loaded sign-in window (at start and at re-login); it is
// deleted when it closes.
Login* ShowLogin(Login::OpenMainWindow openMainWindow = {});

}  // namespace core
