#include "core/startup/login.h"

#include <QApplication>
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
    PaintGradientBand(p, w, Skin().AccentLightColor, Skin().AccentColor, 0, 1, h - 2);
    DrawPixelLine(p, 0, h - 1, w, h - 1, Skin().FrameColor);
}

Login::Login(QWidget* parent) : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("login");
    setWindowTitle(QStringLiteral("用户登录"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setFixedSize(kClientWidth, kClientHeight);

    Pictitle = new LoginTitleBand(this);
    Pictitle->setGeometry(0, 0, kClientWidth, kTitleHeight);

    Label3 = new QLabel(QStringLiteral("Sonvara"), Pictitle);
    Label3->setObjectName("Label3");
    QFont titleFont(QStringLiteral("宋体"));
    titleFont.setPointSizeF(14.25);
    titleFont.setBold(true);
    Label3->setFont(titleFont);
    QPalette red = Label3->palette();
    red.setColor(QPalette::WindowText, platform::WinColor(128));
    Label3->setPalette(red);
    Label3->adjustSize();
    Label3->move(24, (kTitleHeight - Label3->height()) / 2);

    Label4 = new QLabel(QStringLiteral("V8.0"), Pictitle);
    Label4->setObjectName("Label4");
    QFont versionFont(QStringLiteral("Arial"));
    versionFont.setPointSize(12);
    Label4->setFont(versionFont);
    QPalette black = Label4->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    Label4->setPalette(black);
    Label4->adjustSize();
    Label4->move(Label3->x() + Label3->width() + 8, Label3->y() + Label3->height() - Label4->height());

    const int labelX = 50, boxX = 112, boxW = 140, boxH = 22;
    Label1 = new QLabel(QStringLiteral("代  号："), this);
    Label1->setObjectName("Label1");
    Text1 = new platform::Ctltext(this);
    Text1->setObjectName("Text1");
    Text1->setFont(BoxFont());
    Text1->setGeometry(boxX, 68, boxW, boxH);
    Label1->adjustSize();
    Label1->move(labelX, Text1->y() + (boxH - Label1->height()) / 2);
    Label1->setBuddy(Text1);

    Label2 = new QLabel(QStringLiteral("密  码："), this);
    Label2->setObjectName("Label2");
    Text2 = new platform::Ctltext(this);
    Text2->setObjectName("Text2");
    Text2->setFont(BoxFont());
    Text2->SetPasswordMode(true);
    Text2->setGeometry(boxX, 100, boxW, boxH);
    Label2->adjustSize();
    Label2->move(labelX, Text2->y() + (boxH - Label2->height()) / 2);
    Label2->setBuddy(Text2);

    buttonlogin = new platform::Qvbotton(QStringLiteral("登 录"), this);
    buttonlogin->setObjectName("buttonlogin");
    buttonlogin->setGeometry(78, 140, 68, 25);
    buttonquit = new platform::Qvbotton(QStringLiteral("退 出"), this);
    buttonquit->setObjectName("buttonquit");
    buttonquit->setGeometry(158, 140, 68, 25);

    setTabOrder(Text1, Text2);
    setTabOrder(Text2, buttonlogin);
    setTabOrder(buttonlogin, buttonquit);

    connect(Text1, &platform::Ctltext::KeyPressed, this, &Login::OnIdKey);
    connect(Text2, &platform::Ctltext::KeyPressed, this, &Login::OnPasswordKey);
    connect(buttonlogin, &QAbstractButton::clicked, this, &Login::SignIn);
    connect(buttonquit, &QAbstractButton::clicked, this, &QWidget::close);

    ApplySkin();
    Text1->setFocus();
}

void Login::ApplySkin() {
    SetBackColor(this, Skin().ToolbarBackColor);
    DialogButtonStyle(buttonlogin);
    DialogButtonStyle(buttonquit);
}

void Login::OnIdKey(int keyCode) {
    if (keyCode == 13) Text2->setFocus();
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
    auto* label = new QLabel(Mmain().CurrentUserName.isEmpty() ? Mmain().CurrentUserId : Mmain().CurrentUserName, w);
    label->setObjectName("LabelUser");
    label->setAlignment(Qt::AlignCenter);
    w->setCentralWidget(label);
    w->resize(640, 480);
    w->show();
}
}  // namespace

void Login::SignIn() {
    const QString id = Text1->Text();
    const QString typed = Text2->Text();
    if (id.isEmpty()) {
        platform::ShowMessage(platform::MsgIcon::Error, platform::kErrorTitle, QStringLiteral("用户代号不能为空！"),
                              platform::MsgButtons::Ok, this);
    } else {
        QueryResult r = QueryUser(id);
        bool taken = false;
        if (r.ok()) {
            RecordSet& rs = r.rs();
            for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
                if (VerifyPassword(typed, rs.Value(kUserPassword))) {
                    taken = true;
                    break;
                }
            }
        }
        if (taken) {
            RecordSet& rs = r.rs();
            MainState& m = Mmain();
            m.CurrentUserId = rs.Text(kUserId);
            m.CurrentUserName = rs.Text(kUserName);
            m.UserRights = ReadUserRights(rs);
            const QVariant stored = rs.Value(kUserPassword);
            if (!stored.isNull() && !IsHashedPassword(stored)) {
                // A plain password of an earlier installation: store it hashed.
                bool ok = false;
                const QVariant hashed = EncodePassword(typed, &ok);
                if (ok) WriteUserPassword(m.CurrentUserId, hashed);
            }
            QPointer<Login> self(this);
            if (openMainWindow_)
                openMainWindow_();
            else
                OpenPlaceholderMainWindow();
            if (self) close();
            return;
        }
        if (r.ok() || r.noRows())
            platform::ShowMessage(platform::MsgIcon::Error, platform::kErrorTitle,
                                  QStringLiteral("用户登录的用户代号或密码错误！"), platform::MsgButtons::Ok, this);
        else
            ShowQueryError(r, this);
        Text1->SetText(QString());
    }
    Text2->SetText(QString());
    Text1->setFocus();
}

Login* ShowLogin(Login::OpenMainWindow openMainWindow) {
    auto* w = new Login;
    w->SetMainWindowOpen(std::move(openMainWindow));
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // The window with its border and caption centred (move places the frame).
        w->move(area.center() - QPoint(kOuterWidth / 2, kOuterHeight / 2));
    }
    w->show();
    w->activateWindow();
    return w;
}

}  // namespace core
