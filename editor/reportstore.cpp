#include "editor/reportstore.h"

#include <QDir>
#include <QFile>

#include "core/data/database.h"
#include "platform/programfolder.h"

namespace editor {

namespace {

constexpr int kStoreErrorNumber = -1;

StoreFaultHook& faultHook() {
    static StoreFaultHook hook;
    return hook;
}

StoreOutcome Failure(const QString& text, int number = kStoreErrorNumber) {
    StoreOutcome o;
    o.errorNumber = number == 0 ? kStoreErrorNumber : number;
    o.errorDescription = text;
    return o;
}

StoreOutcome Failure(const core::QueryResult& r) { return Failure(r.errorDescription, r.errorNumber); }

QString InjectedFault(StoreStep step) { return faultHook() ? faultHook()(step) : QString(); }

// The bytes of each slot's file, or Null for an empty slot. False with the
// error text when a named file cannot be read.
bool ReadPictures(const ReportPictureFiles& files, core::SqlValues* values, QString* error) {
    for (const QString& path : files) {
        if (path.isEmpty()) {
            *values << QVariant();
            continue;
        }
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("无法读取图像文件 %1：%2").arg(QDir::toNativeSeparators(path), f.errorString());
            return false;
        }
        *values << QVariant(f.readAll());
    }
    return true;
}

// The four picture columns of the row.
core::QueryResult WritePictures(qlonglong key, core::SqlValues pictures) {
    pictures << QVariant(key);
    return core::ExecuteStatement(
        QStringLiteral("update reports set rptimage1 = ?, rptimage2 = ?, rptimage3 = ?, rptimage4 = ? where ctid = ?"),
        pictures);
}

bool ParseKey(const QString& key, qlonglong* value) {
    bool ok = false;
    *value = key.trimmed().toLongLong(&ok);
    return ok;
}

// Runs the body in one transaction: committed when it succeeds, rolled back otherwise.
StoreOutcome InTransaction(const std::function<StoreOutcome()>& body) {
    if (!core::BeginTransaction()) return Failure(QStringLiteral("数据库事务无法开始"));
    StoreOutcome o = body();
    if (!o.ok()) {
        core::RollbackTransaction();
        return o;
    }
    if (!core::CommitTransaction()) {
        core::RollbackTransaction();
        return Failure(QStringLiteral("数据库事务无法提交"));
    }
    return o;
}

void MakeImageFolder() { QDir().mkpath(platform::ProgramPath(QStringLiteral("img"))); }

}  // namespace

void SetStoreFaultHook(StoreFaultHook hook) { faultHook() = std::move(hook); }

namespace {
// Reads the pictures first, then writes the row and its pictures in one
// transaction. key <= 0: the row is new and its key comes from the insert.
StoreOutcome StoreRow(const QString& statement, const core::SqlValues& values, qlonglong key,
                      const ReportPictureFiles& pictures) {
    MakeImageFolder();
    core::SqlValues bytes;
    QString error;
    if (!ReadPictures(pictures, &bytes, &error)) return Failure(error);

    return InTransaction([&] {
        core::QueryResult r = core::ExecuteStatement(statement, values);
        if (!r.ok()) return Failure(r);
        qlonglong k = key;
        if (k <= 0) {
            k = core::LastInsertKey();
            if (k <= 0) return Failure(QStringLiteral("无法读取新报告的序号"));
        }
        if (const QString fault = InjectedFault(StoreStep::AfterRow); !fault.isEmpty()) return Failure(fault);
        r = WritePictures(k, bytes);
        if (!r.ok()) return Failure(r);
        StoreOutcome o;
        o.key = QString::number(k);
        return o;
    });
}
}  // namespace

StoreOutcome InsertReport(const ReportFieldTexts& fields, const QString& machineName, const QDate& today,
                          const ReportPictureFiles& pictures) {
    return StoreRow(ReportInsertStatement(), ReportInsertValues(fields, machineName, today), 0, pictures);
}

StoreOutcome UpdateReport(const QString& key, const ReportFieldTexts& fields, const QString& machineName,
                          const ReportPictureFiles& pictures) {
    qlonglong k = 0;
    if (!ParseKey(key, &k)) return Failure(QStringLiteral("报告序号不正确：%1").arg(key));
    return StoreRow(ReportUpdateStatement(), ReportUpdateValues(fields, machineName, key), k, pictures);
}

StoreOutcome DeleteReport(const QString& key) {
    qlonglong k = 0;
    if (!ParseKey(key, &k)) return Failure(QStringLiteral("报告序号不正确：%1").arg(key));
    return InTransaction([&] {
        core::QueryResult r = core::ExecuteStatement(QStringLiteral("delete from reports where ctid = ?"), {k});
        if (!r.ok()) return Failure(r);
        if (const QString fault = InjectedFault(StoreStep::AfterReportDelete); !fault.isEmpty()) return Failure(fault);
        r = core::ExecuteStatement(QStringLiteral("update Study set Status = Null where Status = ?"),
                                   {QString::number(k)});
        if (!r.ok()) return Failure(r);
        StoreOutcome o;
        o.key = QString::number(k);
        return o;
    });
}

}  // namespace editor
