#include "core/data/backuprestore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

#include "core/data/apperror.h"
#include "core/data/database.h"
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
#include "platform/dbfilecheck.h"
#include "platform/filesync.h"
#include "platform/programfolder.h"

namespace core {
namespace {

const QString kInUseText = QStringLiteral("数据库文件正在使用中，请关闭相关的应用再进行操作");
const QString kNotFoundText = QStringLiteral("文件未找到");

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

// A journal beside the closed live file: another program is writing to it.
bool beingWritten(const QString& live) { return QFileInfo(live + "-journal").size() > 0; }

// Copies the live file to to by way of a temporary file beside to, so that to
// is either its old self or a complete copy. A copy made while another
// program was in the middle of a save (part of it may stand in the file
// already) is no database: it is dropped and to left alone.
FileError copyReplacing(const QString& live, const QString& to) {
    const QString temp = to + ".copying";
    if (FileError e = copyFile(live, temp)) return e;
    FileError e = beingWritten(live) ? FileError{kErrPermission, kInUseText} : replaceFile(temp, to);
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


}  // namespace

QString FileErrorText(const FileError& e) {
    if (e.number == kErrPermission || e.number == 55) return kInUseText;
    if (e.number == kErrFileNotFound) return kNotFoundText;
    return QStringLiteral("错误 ") + QString::number(e.number) + ":" + e.description;
}

bool HasBackupSuffix(const QString& name) { return name.right(3).toUpper() == QLatin1String("BAK"); }

bool IsValidBackupFile(const QString& path) { return platform::CheckDatabaseFile(path, "pragma integrity_check"); }

bool IsUsableDatabaseFile(const QString& path) { return platform::CheckDatabaseFile(path, "pragma quick_check"); }

BackupOutcome CopyDatabaseTo(const QString& file) {
    BackupOutcome out;
    // Another program in the middle of a save may have written part of it
    // into data.mdb already: no copy is made while its journal is there.
    const QString live = platform::ProgramPath("data.mdb");
    if (beingWritten(live)) {
        out.copied = {kErrPermission, kInUseText};
        return out;
    }
    CloseDatabase();
    out.copied = copyReplacing(live, file);
    out.opened = reopen();
    // Qt's own text names the temporary file beside the backup: name the
    // file the user chose instead.
    if (out.copied.number == kErrPathAccess)
        out.copied.description = QStringLiteral("无法写入备份文件 ") + QDir::toNativeSeparators(file);
    return out;
}

RestoreOutcome RestoreDatabaseFrom(const QString& file) {
    const QString live = platform::ProgramPath("data.mdb");
    const QString incoming = live + ".restoring";
    const QString previous = live + ".previous";
    CloseDatabase();

    RestoreOutcome out;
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
        out.errors.push_back(e);
        if (opened) out.errors.push_back(opened);
        return out;
    }
    const FileError opened = reopen();
    if (!opened) {
        QFile::remove(previous);
        platform::SyncFolderOf(live);
        out.restored = true;
        return out;
    }
    // The restored file does not open: the previous one goes back.
    CloseDatabase();
    replaceFile(previous, live);
    const FileError again = reopen();
    out.errors.push_back(opened);
    if (again) out.errors.push_back(again);
    return out;
}

QueryResult ClearReportData() {
    // Every table the users fill; the stock-phrase cells stay, emptied.
    using Clear = QueryResult (*)();
    static const Clear steps[] = {
        ClearReports, ClearStudies,     ClearSections, ClearDoctors, ClearCheckjs,
        ClearBodyParts, ClearAssortParts, ClearTemplets, ClearZymc,  ClearCymsTexts,
    };
    return InTransaction([] {
        for (const Clear step : steps) {
            QueryResult one = step();
            if (one.failed()) return one;
        }
        return QueryResult{};
    });
}

}  // namespace core
