/*
 * Leads the user through backing up, restoring and clearing the database: a file choice or a
 * confirmation, then checks, the operation and a message for each error. The functions return
 * false for a cancel as well as for a failure, so a caller cannot tell the two apart. Errors have
 * already been shown by the time they return.
 */
#include "core/settings/databasemaintenance.h"

#include <QFileInfo>

#include "core/data/backuprestore.h"
#include "core/data/database.h"
#include "core/data/queryerror.h"
#include "core/filedialog.h"
#include "platform/messagebox.h"
#include "platform/programfolder.h"

namespace core {
namespace {

using platform::MsgIcon;
using platform::ShowMessage;

const QString& kCancelTitle = platform::kCancelledTitle;

void reportError(const FileError& e, QWidget* parent) {
    ShowMessage(MsgIcon::Error, kCancelTitle, FileErrorText(e), platform::MsgButtons::Ok, parent);
}

// The backup file chosen in the file dialog; "" when cancelled.
QString chooseBackupFile(QWidget* parent, FileDialogRequest::Kind kind, const QString& title) {
    FileDialogRequest request;
    request.kind = kind;
    request.title = title;
    request.filter = kBackupFilter;
    request.folder = platform::ProgramFolder();
    return ChooseFile(parent, request);
}

}  // namespace

bool BackupDatabase(QWidget* parent) {
    const QString file = chooseBackupFile(parent, FileDialogRequest::Save, QStringLiteral("备份数据库"));
    if (file.isEmpty()) return false;  // cancelled
    // The suffix is checked, not added: a name typed without it ends here, before anything is
    // copied.
    if (!HasBackupSuffix(file)) {
        ShowMessage(MsgIcon::Error, kCancelTitle, QStringLiteral("请设置备份文件的后缀名为BAK"),
                    platform::MsgButtons::Ok, parent);
        return false;
    }
    const BackupOutcome out = CopyDatabaseTo(file);
    if (out.copied) reportError(out.copied, parent);
    if (out.opened) reportError(out.opened, parent);
    // An error tests as true, so no copy error means success. An error in opened is reported but
    // does not change the result.
    return !out.copied;
}

bool RestoreDatabase(QWidget* parent) {
    const QString file = chooseBackupFile(parent, FileDialogRequest::Open, QStringLiteral("恢复数据库"));
    if (file.isEmpty()) return false;  // cancelled
    if (!HasBackupSuffix(file)) {
        ShowMessage(MsgIcon::Error, kCancelTitle, QStringLiteral("请选择正确的备份文件"), platform::MsgButtons::Ok,
                    parent);
        return false;
    }
    // The file dialog also hands back typed names of missing files, so existence is checked here;
    // a folder is turned away too.
    if (!QFileInfo(file).isFile()) {
        reportError({kErrFileNotFound, QString()}, parent);
        return false;
    }
    // This check has to stay ahead of RestoreDatabaseFrom, because the message tells the user that
    // the database was not restored.
    if (!IsValidBackupFile(file)) {
        ShowMessage(MsgIcon::Error, kCancelTitle, QStringLiteral("所选文件不是有效的数据库备份文件，数据库未还原"),
                    platform::MsgButtons::Ok, parent);
        return false;
    }
    const RestoreOutcome out = RestoreDatabaseFrom(file);
    for (const FileError& e : out.errors) reportError(e, parent);
    // The result comes from restored and not from the error list, so errors may be shown even when
    // true is returned.
    return out.restored;
}

bool ClearDatabase(QWidget* parent) {
    const auto answer = ShowMessage(
        MsgIcon::None, QStringLiteral("请注意"),
        QStringLiteral("执行此操作,将删除数据库中全部数据,数据将永远丢失,你确认清空数据库吗?"),
        platform::MsgButtons::YesNo, parent);
    if (answer != platform::MsgAnswer::Yes) return false;

    const QueryResult r = ClearReportData();
    if (r.ok()) return true;
    // This error number gets a fixed text; others go through ShowQueryError, which has its own
    // wording for a full disk or a busy database.
    if (r.errorNumber == kTransactionErrorNumber) {
        ShowMessage(MsgIcon::Error, platform::kSystemErrorTitle, QStringLiteral("数据库操作失败"),
                    platform::MsgButtons::Ok, parent);
    } else {
        ShowQueryError(r, parent);
    }
    return false;
}

}  // namespace core
