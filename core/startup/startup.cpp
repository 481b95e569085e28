#include "core/startup/startup.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFont>
#include <QLibraryInfo>
#include <QLockFile>
#include <QTimer>
#include <QTranslator>
#include <climits>
#include <cmath>
#include <memory>

#include "core/data/apperror.h"
#include "core/data/backuprestore.h"
#include "core/data/database.h"
#include "core/data/datasource.h"
#include "core/data/inifile.h"
#include "core/serialports.h"
#include "core/session.h"
#include "core/skin/skinpalette.h"
#include "core/startup/login.h"
#include "platform/fonts.h"
#include "platform/messagebox.h"
#include "platform/programfolder.h"

namespace core {
namespace {

std::unique_ptr<QLockFile>& instanceLock() {
    static std::unique_ptr<QLockFile> lock;
    return lock;
}

bool IsProgramWindow(const QWidget* w) {
    if (!w || !w->isWindow()) return false;
    const Qt::WindowType type = w->windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop && type != Qt::SplashScreen;
}

// Ends the program when no window is left. The check runs after the event
// that hid a window, so a window that replaces another (the sign-in window
// after the main window at re-login) keeps the program running.
class QuitWhenNoWindowLeft : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && watched->isWidgetType() &&
            IsProgramWindow(static_cast<QWidget*>(watched)) && !pending_) {
            pending_ = true;
            QTimer::singleShot(0, this, [this] {
                pending_ = false;
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (IsProgramWindow(w) && w->isVisible()) return;
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    bool pending_ = false;
};

}  // namespace

void PrepareApplication() {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    qunsetenv("QT_AUTO_SCREEN_SCALE_FACTOR");
    qputenv("QT_FONT_DPI", "96");
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

bool InstallQtTranslations(QApplication& app) {
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

void SetUpApplication(QApplication& app) {
    InstallQtTranslations(app);
    platform::InstallFontSubstitutions();
    QApplication::setFont(platform::SongTi(9));
    QApplication::setQuitOnLastWindowClosed(false);
    app.installEventFilter(new QuitWhenNoWindowLeft(&app));
}

bool RefuseSecondInstance() {
    if (instanceLock() && instanceLock()->isLocked()) return true;
    auto lock = std::make_unique<QLockFile>(platform::ProgramPath("sonvara.lock"));
    lock->setStaleLockTime(0);  // a lock is stale only when its process is gone
    bool locked = lock->tryLock(0);
    if (!locked && lock->error() != QLockFile::LockFailedError) {
        // A program folder we may not write to: lock in the temporary folder,
        // under a name that belongs to this program folder.
        const QByteArray key =
            QCryptographicHash::hash(platform::ProgramFolder().toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
        lock = std::make_unique<QLockFile>(QDir::tempPath() + "/sonvara-" + QString::fromLatin1(key) + ".lock");
        lock->setStaleLockTime(0);
        locked = lock->tryLock(0);
    }
    if (!locked) {
        platform::ShowMessage(platform::MsgIcon::Error, platform::kSorryTitle, QStringLiteral("此程式已经在执行中！"));
        return false;
    }
    instanceLock() = std::move(lock);
    return true;
}

void ReleaseInstanceLock() { instanceLock().reset(); }

int SkinIdFromText(const QString& value) {
    bool ok = false;
    const double number = value.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(number)) return 1;
    const double whole = std::floor(number);
    if (whole > INT_MAX) return INT_MAX;
    if (whole < INT_MIN) return INT_MIN;
    return static_cast<int>(whole);
}

void LoadSkin() {
    const QString value = ReadIniValue("system", "skinid", "", platform::OptionsFile());
    Mmain().CurrentSkinId = SkinIdFromText(value);
    // An id outside 1 to 3 would leave every colour black: paint with skin 1.
    ApplySkinPalette(IsSkinId(Mmain().CurrentSkinId) ? Mmain().CurrentSkinId : 1);
}

void LoadHospitalName() { Mmain().HospitalName = ReadIniValue("system", "hname", "", platform::OptionsFile()); }

bool Main(const std::function<void()>& openMainWindow) {
    if (!RefuseSecondInstance()) return false;
    CreateDataSource(kDataSourceName, platform::ProgramPath("data.mdb"));
    UseSerialSettings();
    try {
        // A file left by a failed copy opens as an empty database: it is as
        // unusable as a damaged one.
        if (!IsUsableDatabaseFile(platform::ProgramPath("data.mdb")))
            throw AppError(kOpenErrorNumber, OpenErrorText());
        OpenDatabase();
    } catch (const AppError& e) {
        platform::ShowMessage(platform::MsgIcon::Error, platform::kErrorTitle,
                              QStringLiteral("实时错误 '%1':").arg(e.number()) + "\r\n\r\n" + e.description());
        return false;
    }
    LoadSkin();
    LoadHospitalName();
    ShowLogin(openMainWindow);
    return true;
}

}  // namespace core
