#include "editor/reportstore.h"

#include <QDir>
#include <QFile>

#include "core/data/database.h"
#include "core/data/queryerror.h"
#include "core/tables/study.h"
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

// A full disk and a busy database are told in words of our own.
StoreOutcome Failure(const core::QueryResult& r) { return Failure(core::QueryErrorText(r), r.errorNumber); }

core::QueryResult FailedResult(const QString& text) {
    core::QueryResult r;
    r.errorNumber = kStoreErrorNumber;
    r.errorDescription = text;
    return r;
}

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

bool ParseKey(const QString& key, qlonglong* value) {
    bool ok = false;
    *value = key.trimmed().toLongLong(&ok);
    return ok;
}

void MakeImageFolder() { QDir().mkpath(platform::ProgramPath(QStringLiteral("img"))); }

}  // namespace

void SetStoreFaultHook(StoreFaultHook hook) { faultHook() = std::move(hook); }

namespace {
// Reads the pictures first, then writes the row and its pictures in one
// transaction. key <= 0: the row is new and its key comes from the insert.
StoreOutcome StoreRow(const std::function<core::QueryResult()>& writeRow, qlonglong key,
                      const ReportPictureFiles& pictures) {
    MakeImageFolder();
    core::SqlValues bytes;
    QString error;
    if (!ReadPictures(pictures, &bytes, &error)) return Failure(error);

    qlonglong k = key;
    const core::QueryResult r = core::InTransaction([&] {
        core::QueryResult step = writeRow();
        if (!step.ok()) return step;
        // The data layer calls an update of no row a success; for the save of
        // a stored report it means the row is gone and nothing was kept.
        if (k > 0 && step.rowsChanged == 0) return FailedResult(QStringLiteral("该报告已被删除，修改未保存"));
        if (k <= 0) {
            k = core::LastInsertKey();
            if (k <= 0) return FailedResult(QStringLiteral("无法读取新报告的序号"));
        }
        if (const QString fault = InjectedFault(StoreStep::AfterRow); !fault.isEmpty()) return FailedResult(fault);
        return core::WriteReportPictures(k, bytes);
    });
    if (!r.ok()) return Failure(r);
    StoreOutcome o;
    o.key = QString::number(k);
    return o;
}
}  // namespace

StoreOutcome InsertReport(const core::ReportFieldTexts& fields, const QString& machineName, const QDate& today,
                          const ReportPictureFiles& pictures) {
    return StoreRow([&] { return core::InsertReportRow(fields, machineName, today); }, 0, pictures);
}

StoreOutcome UpdateReport(const QString& key, const core::ReportFieldTexts& fields, const QString& machineName,
                          const ReportPictureFiles& pictures) {
    qlonglong k = 0;
    if (!ParseKey(key, &k)) return Failure(QStringLiteral("报告序号不正确：%1").arg(key));
    return StoreRow([&] { return core::UpdateReportRow(key, fields, machineName); }, k, pictures);
}

StoreOutcome DeleteReport(const QString& key) {
    qlonglong k = 0;
    if (!ParseKey(key, &k)) return Failure(QStringLiteral("报告序号不正确：%1").arg(key));
    const core::QueryResult r = core::InTransaction([&] {
        core::QueryResult step = core::DeleteReportRow(QString::number(k));
        if (!step.ok()) return step;
        if (const QString fault = InjectedFault(StoreStep::AfterReportDelete); !fault.isEmpty())
            return FailedResult(fault);
        return core::ReleaseStudiesOfReport(k);
    });
    if (!r.ok()) return Failure(r);
    StoreOutcome o;
    o.key = QString::number(k);
    return o;
}

}  // namespace editor
