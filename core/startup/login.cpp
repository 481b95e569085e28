/*
 * Shows the sign-in window and, on success, fills the session and opens the main window. ShowLogin
 * creates the window, hands it the function that opens the main window and centres it. Enter in
 * the id box moves to the password box; Enter there, or the 登 录 button, runs SignIn. SignIn checks
 * the typed password against the accounts found for the id, stores the match in Mmain(), and only
 * then opens the main window and closes itself. On failure it clears the password and returns the
 * focus to the id box.
 */
#include "core/startup/login.h"

#include <QApplication>
#include <algorithm>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QPointer>
#include <QScreen>

#include "core/data/database.h"
#include "core/data/queryerror.h"
#include "core/tables/user.h"
#include "core/session.h"
#include "core/skin/skinpalette.h"
#include "core/data/password.h"
#include "platform/fonts.h"
#include "platform/ctltext.h"
#include "platform/messagebox.h"
#include "platform/qvbotton.h"
#include "platform/twips.h"

namespace core {
namespace {

using platform::TwipsToPixels;

// 4605 x 3120 twips outside; the client area leaves out a fixed single
// border (3 pixels a side) and the caption.
constexpr int kOuterWidth = 4605 / platform::kTwipsPerPixel;   // 307
constexpr int kOuterHeight = 3120 / platform::kTwipsPerPixel;  // 208
constexpr int kClientWidth = kOuterWidth - 6;    // 301
constexpr int kClientHeight = kOuterHeight - 28;  // 180
constexpr int kTitleHeight = 800 / platform::kTwipsPerPixel;         // 53

QFont BoxFont() { return platform::SongTi(10.5, true); }

}  // namespace

LoginTitleBand::LoginTitleBand(QWidget* parent) : QWidget(parent) {
    setObjectName("Pictitle");
    // Row 0 keeps the box's own back colour (the button face).
    SetBackColor(this, platform::kSysButtonFace);
}

void LoginTitleBand::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int w = width(), h = height();
    // For a band 53 pixels high this fills rows 1 to 51, leaving row 0 to the back colour and row
    // 52 to the frame line.
    PaintGradientBand(p, w, Skin().AccentLightColor, Skin().AccentColor, 0, 1, h - 2);
    DrawPixelLine(p, 0, h - 1, w, h - 1, Skin().FrameColor);
}

Login::Login(QWidget* parent)
    : Described<QWidget>({"login", "用户登录", kClientWidth * platform::kTwipsPerPixel,
                          kClientHeight * platform::kTwipsPerPixel},
                         parent) {
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);

    Pictitle = new LoginTitleBand(this);
    Pictitle->setGeometry(0, 0, kClientWidth, kTitleHeight);

    Label3 = new QLabel(QStringLiteral("Sonvara"), Pictitle);
    Label3->setObjectName("Label3");
    Label3->setFont(platform::SongTi(14.25, true));
    QPalette red = Label3->palette();
    red.setColor(QPalette::WindowText, platform::WinColor(128));
    Label3->setPalette(red);
    Label3->adjustSize();
    Label3->move(24, (kTitleHeight - Label3->height()) / 2);

    Label4 = new QLabel(QStringLiteral("V8.0"), Pictitle);
    Label4->setObjectName("Label4");
    Label4->setFont(platform::Arial(12));
    QPalette black = Label4->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    Label4->setPalette(black);
    Label4->adjustSize();
    Label4->move(Label3->x() + Label3->width() + 8, Label3->y() + Label3->height() - Label4->height());

    // In twips; each label is then centred on its box's height.
    constexpr int t = platform::kTwipsPerPixel;
    AddFields<Login, platform::Ctltext>(this, this, {
        {&Login::userId, "Label1", "代  号：", 50 * t, 68 * t, "Text1", 112 * t, 68 * t, 140 * t, 22 * t},
        {&Login::password, "Label2", "密  码：", 50 * t, 100 * t, "Text2", 112 * t, 100 * t, 140 * t, 22 * t},
    });
    AddButtons<Login>(this, this, {
        {&Login::signIn, "buttonlogin", "登 录", 78 * t, 140 * t, 68 * t, 25 * t, 0, nullptr, &Login::SignIn},
        {&Login::quit, "buttonquit", "退 出", 158 * t, 140 * t, 68 * t, 25 * t, 0, nullptr, &Login::Quit},
    });
    ApplyTabOrder();
    // The member pointers in the tables above fill in userId, password and the buttons, so this
    // loop has to stay after them.
    for (platform::Ctltext* box : {userId, password}) {
        box->setFont(BoxFont());
        QLabel* label = LabelOf(box);
        label->move(label->x(), box->y() + (box->height() - label->height()) / 2);
    }
    password->SetPasswordMode(true);

    connect(userId, &platform::Ctltext::KeyPressed, this, &Login::OnIdKey);
    connect(password, &platform::Ctltext::KeyPressed, this, &Login::OnPasswordKey);

    // Button colours are taken from Skin() here, so the skin should be chosen before the window is
    // created.
    ApplySkin();
    userId->setFocus();
}

void Login::ApplySkin() {
    SetBackColor(this, Skin().ToolbarBackColor);
    DialogButtonStyle(signIn);
    DialogButtonStyle(quit);
}

void Login::OnIdKey(int keyCode) {
    if (keyCode == 13) password->setFocus();
}

void Login::OnPasswordKey(int keyCode) {
    if (keyCode == 13) SignIn();
}

namespace {
// Stands in for the main window when the program has handed none in.
void OpenPlaceholderMainWindow() {
    auto* w = new QMainWindow;
    w->setObjectName("FrmMain");
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowTitle("Sonvara");
    // Falls back to the id for an account without a name; SignIn sets both before this runs.
    auto* label = new QLabel(Mmain().CurrentUserName.isEmpty() ? Mmain().CurrentUserId : Mmain().CurrentUserName, w);
    label->setObjectName("LabelUser");
    label->setAlignment(Qt::AlignCenter);
    w->setCentralWidget(label);
    w->resize(640, 480);
    w->show();
}
}  // namespace

void Login::SignIn() {
    const QString id = userId->Text();
    const QString typed = password->Text();
    if (id.isEmpty()) {
        platform::ShowMessage(platform::MsgIcon::Error, platform::kErrorTitle, QStringLiteral("用户代号不能为空！"),
                              platform::MsgButtons::Ok, this);
    } else {
        // One id may match several accounts; the first whose password fits is taken.
        const Result<std::vector<SignInAccount>> accounts = ReadSignInAccounts(id);
        const auto taken = std::find_if(accounts.value.begin(), accounts.value.end(), [&](const SignInAccount& a) {
            return VerifyPassword(typed, a.password);
        });
        if (taken != accounts.value.end()) {
            // Filled before the main window opens, which may read it while being built, as the
            // placeholder does.
            MainState& m = Mmain();
            m.CurrentUserId = taken->id;
            m.CurrentUserName = taken->name;
            m.UserRights = taken->rights;
            if (!taken->password.isNull() && !IsHashedPassword(taken->password)) {
                // A plain password of an earlier installation: store it hashed.
                bool ok = false;
                // The sign-in does not depend on this: when encoding fails nothing is written, and
                // the next sign-in tries again.
                const QVariant hashed = EncodePassword(typed, &ok);
                if (ok) WriteUserPassword(m.CurrentUserId, hashed);
            }
            // Opening the main window may run code that deletes this one; the guarded pointer then
            // turns null. The new window is opened before this one closes because Qt by default
            // ends the program when its last window closes.
            QPointer<Login> self(this);
            if (openMainWindow_)
                openMainWindow_();
            else
                OpenPlaceholderMainWindow();
            if (self) close();
            return;
        }
        // No account matched. failed() tells a wrong id or password from a query that went wrong.
        if (!accounts.failed())
            platform::ShowMessage(platform::MsgIcon::Error, platform::kErrorTitle,
                                  QStringLiteral("用户登录的用户代号或密码错误！"), platform::MsgButtons::Ok, this);
        else
            ShowQueryError(accounts, this);
        userId->SetText(QString());
    }
    // Reached by every failure, so the password must be typed afresh even when only the id was
    // empty.
    password->SetText(QString());
    userId->setFocus();
}

// The window deletes itself on closing, so the caller must not delete it or use the returned
// pointer after that.
Login* ShowLogin(Login::OpenMainWindow openMainWindow) {
    auto* w = new Login;
    w->SetMainWindowOpen(std::move(openMainWindow));
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // Half the outer size is 153 by 104 pixels, so a free area of 1920 x 1040 at the origin
        // has its centre at (959, 519) and the frame goes to (806, 415).
        const QRect area = screen->availableGeometry();
        // The window with its border and caption centred (move places the frame).
        w->move(area.center() - QPoint(kOuterWidth / 2, kOuterHeight / 2));
    }
    w->show();
    w->activateWindow();
    return w;
}

}  // namespace core
