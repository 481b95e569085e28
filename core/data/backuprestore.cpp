#include "core/data/backuprestore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

#include "core/data/apperror.h"
#include "core/data/database.h"
#include "core/data/queryerror.h"
#include "core/tables/assortpart.h"
#include "core/tables/bodypart.h"
#include "core/tables/checkjs.h"
#include "core/tables/cyms.h"
#include "core/tables/doctor.h"
#include "core/tables/reports.h"
#include "core/tables/section.h"
#include "core/tables/study.h"
#include "core/tables/templet.h"
#include "core/tables/zymc.h"
#include "core/filedialog.h"
#include "platform/dbfilecheck.h"
#include "platform/filesync.h"
#include "platform/messagebox.h"
#include "platform/programfolder.h"

namespace core {
namespace {

using platform::MsgIcon;
using platform::ShowMessage;

const QString& kCancelTitle = platform::kCancelledTitle;
const QString kInUseText = QStringLiteral("数据库文件正在使用中，请关闭相关的应用再进行操作");
const QString kNotFoundText = QStringLiteral("文件未找到");
const QString kInvalidBackupText = QStringLiteral("所选文件不是有效的数据库备份文件，数据库未还原");

// The error numbers the messages are chosen by.
constexpr int kErrFileNotFound = 53;
constexpr int kErrPermission = 70;
constexpr int kErrPathAccess = 75;

struct FileError {
    int number = 0;
    QString description;
    explicit operator bool() const { return number != 0; }
};

void reportError(const FileError& e, QWidget* parent) {
    QString text;
    if (e.number == kErrPermission || e.number == 55) text = kInUseText;
    else if (e.number == kErrFileNotFound) text = kNotFoundText;
    else text = QStringLiteral("错误 ") + QString::number(e.number) + ":" + e.description;
    ShowMessage(MsgIcon::Error, kCancelTitle, text, platform::MsgButtons::Ok, parent);
}

FileError reopen() {
    try {
        OpenDatabase();
    } catch (const AppError& e) {
        return {e.number(), e.description()};
    }
    return {};
}

FileError renameFile(const QString& from, const QString& to) {
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), ec);
    if (!ec) return {};
    if (ec == std::errc::permission_denied || ec == std::errc::device_or_resource_busy ||
        ec == std::errc::read_only_file_system)
        return {kErrPermission, QString::fromLocal8Bit(ec.message())};
    return {kErrPathAccess, QString::fromLocal8Bit(ec.message())};
}

// Copies from to a new file to (removed first), every write checked and the
// copy flushed to the disk, so that once it is renamed into place a power cut
// finds it whole.
FileError copyFile(const QString& from, const QString& to) {
    if (!QFileInfo(from).isFile()) return {kErrFileNotFound, kNotFoundText};
    QFile::remove(to);
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) return {kErrPermission, source.errorString()};
    QFile target(to);
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return {kErrPathAccess, target.errorString()};
    const auto failed = [&](const QString& text) {
        target.close();
        QFile::remove(to);
        return FileError{kErrPathAccess, text};
    };
    constexpr qint64 kChunk = 1 << 20;
    QByteArray chunk;
    while (!source.atEnd()) {
        chunk = source.read(kChunk);
        if (chunk.isEmpty() && source.error() != QFileDevice::NoError) return failed(source.errorString());
        if (target.write(chunk) != chunk.size()) return failed(target.errorString());
    }
    if (!platform::SyncFile(target)) return failed(target.errorString());
    target.close();
    if (QFileInfo(to).size() != QFileInfo(from).size()) return failed(QStringLiteral("复制的文件不完整"));
    return {};
}

// Renames from over to in one step and flushes the folder, so that to names
// its old file or the new one at every moment, also after a power cut.
FileError replaceFile(const QString& from, const QString& to) {
    FileError e = renameFile(from, to);
    if (!e) platform::SyncFolderOf(to);
    return e;
}

// Copies from to to by way of a temporary file beside to, so that to is
// either its old self or a complete copy.
FileError copyReplacing(const QString& from, const QString& to) {
    const QString temp = to + ".copying";
    if (FileError e = copyFile(from, temp)) return e;
    FileError e = replaceFile(temp, to);
    if (e) QFile::remove(temp);
    return e;
}

// Keeps the live file under a second name: a second link to it where the file
// system has links (no bytes copied), a flushed copy where it has not.
FileError keepAs(const QString& live, const QString& kept) {
    QFile::remove(kept);
    std::error_code ec;
    std::filesystem::create_hard_link(QFile::encodeName(live).toStdString(), QFile::encodeName(kept).toStdString(),
                                      ec);
    if (!ec) {
        platform::SyncFolderOf(kept);
        return {};
    }
    return copyFile(live, kept);
}

// A journal beside the closed live file: another program is writing to it.
bool beingWritten(const QString& live) { return QFileInfo(live + "-journal").size() > 0; }

bool hasSuffixBak(const QString& name) { return name.right(3).toUpper() == QLatin1String("BAK"); }

}  // namespace

bool IsValidBackupFile(const QString& path) { return platform::CheckDatabaseFile(path, "pragma integrity_check"); }

bool IsUsableDatabaseFile(const QString& path) { return platform::CheckDatabaseFile(path, "pragma quick_check"); }

// The backup file chosen in the file dialog; "" when cancelled.
static QString chooseBackupFile(QWidget* parent, FileDialogRequest::Kind kind, const QString& title) {
    FileDialogRequest request;
    request.kind = kind;
    request.title = title;
    request.filter = kBackupFilter;
    request.folder = platform::ProgramFolder();
    return ChooseFile(parent, request);
}

bool BackupDatabase(QWidget* parent) {
    const QString file = chooseBackupFile(parent, FileDialogRequest::Save, QStringLiteral("备份数据库"));
    if (file.isEmpty()) return false;  // cancelled
    if (!hasSuffixBak(file)) {
        ShowMessage(MsgIcon::Error, kCancelTitle, QStringLiteral("请设置备份文件的后缀名为BAK"),
                    platform::MsgButtons::Ok, parent);
        return false;
    }
    CloseDatabase();
    FileError copied = copyReplacing(platform::ProgramPath("data.mdb"), file);
    const FileError opened = reopen();
    // Qt's own text names the temporary file beside the backup: name the
    // file the user chose instead.
    if (copied.number == kErrPathAccess)
        copied.description = QStringLiteral("无法写入备份文件 ") + QDir::toNativeSeparators(file);
    if (copied) reportError(copied, parent);
    if (opened) reportError(opened, parent);
    return !copied;
}

bool RestoreDatabase(QWidget* parent) {
    const QString file = chooseBackupFile(parent, FileDialogRequest::Open, QStringLiteral("恢复数据库"));
    if (file.isEmpty()) return false;  // cancelled
    if (!hasSuffixBak(file)) {
        ShowMessage(MsgIcon::Error, kCancelTitle, QStringLiteral("请选择正确的备份文件"), platform::MsgButtons::Ok,
                    parent);
        return false;
    }
    if (!QFileInfo(file).isFile()) {
        reportError({kErrFileNotFound, kNotFoundText}, parent);
        return false;
    }
    if (!IsValidBackupFile(file)) {
        ShowMessage(MsgIcon::Error, kCancelTitle, kInvalidBackupText, platform::MsgButtons::Ok, parent);
        return false;
    }

    const QString live = platform::ProgramPath("data.mdb");
    const QString incoming = live + ".restoring";
    const QString previous = live + ".previous";
    CloseDatabase();

    // The backup is copied beside the live file first, so that a failed copy
    // leaves the live file alone.
    FileError e = copyFile(file, incoming);
    if (!e && beingWritten(live)) e = {kErrPermission, kInUseText};
    // The live file stays under its own name until the copy takes its place
    // in one rename: there is never a moment without data.mdb. A previous
    // file left by an earlier restore is replaced.
    if (!e) e = keepAs(live, previous);
    if (!e) e = replaceFile(incoming, live);
    if (e) {
        QFile::remove(incoming);
        QFile::remove(previous);
        const FileError opened = reopen();
        reportError(e, parent);
        if (opened) reportError(opened, parent);
        return false;
    }
    const FileError opened = reopen();
    if (!opened) {
        QFile::remove(previous);
        platform::SyncFolderOf(live);
        return true;
    }
    // The restored file does not open: the previous one goes back.
    CloseDatabase();
    replaceFile(previous, live);
    const FileError again = reopen();
    reportError(opened, parent);
    if (again) reportError(again, parent);
    return false;
}

bool ClearDatabase(QWidget* parent) {
    const auto answer = ShowMessage(
        MsgIcon::None, QStringLiteral("请注意"),
        QStringLiteral("执行此操作,将删除数据库中全部数据,数据将永远丢失,你确认清空数据库吗?"),
        platform::MsgButtons::YesNo, parent);
    if (answer != platform::MsgAnswer::Yes) return false;

    // Every table the users fill; the stock-phrase cells stay, emptied.
    using Clear = QueryResult (*)();
    static const Clear steps[] = {
        ClearReports, ClearStudies,     ClearSections, ClearDoctors, ClearCheckjs,
        ClearBodyParts, ClearAssortParts, ClearTemplets, ClearZymc,  ClearCymsTexts,
    };
    const QueryResult r = InTransaction([] {
        for (const Clear step : steps) {
            QueryResult one = step();
            if (one.failed()) return one;
        }
        return QueryResult{};
    });
    if (r.ok()) return true;
    if (r.errorNumber == kTransactionErrorNumber) {
        ShowMessage(MsgIcon::Error, platform::kSystemErrorTitle, QStringLiteral("数据库操作失败"),
                    platform::MsgButtons::Ok, parent);
    } else {
        ShowQueryError(r, parent);
    }
    return false;
}

}  // namespace core
