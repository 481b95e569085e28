#pragma once
#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QTimer>
#include <QVariantMap>
#include <QPointer>
#include <QWidget>
#include <QtTest>
#include <functional>

#include "core/data/database.h"
#include "core/tables/reports.h"

// Stored reports for the tests of the lists and of loading a report.

// The field texts of a report that passes every check before a save.
inline core::ReportFieldTexts ValidReportFields() {
    using namespace core;
    ReportFieldTexts f;
    f[kObligate5] = "US001";
    f[kBrname] = "张三";
    f[kSex] = "男";
    f[kAge] = "35";
    f[kAgeUnit] = "岁";
    f[kPgDate] = "2024-03-05";
    f[kRpDr] = "管理员";
    f[kObligate1] = "1";
    return f;
}

// A small valid JPEG of a colour, as a picture column holds it.
inline QByteArray JpegBytes(const QColor& color, int width = 32, int height = 24) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

// Inserts a report row: the defaults below overridden by columns; returns its ctid.
inline qlonglong InsertReport(const QVariantMap& columns = {}) {
    QVariantMap row{
        {"obligate5", "E001"},  {"brname", "张三"},         {"sex", "男"},
        {"age", 35},            {"ageunit", "岁"},          {"sectionoffice", "内科"},
        {"utpatientid", "李医生"}, {"inpatientid", "Z100"}, {"obligate3", "M200"},
        {"pgdate", "2024-03-05"}, {"rpdate", "2024-03-05"}, {"rpdr", "管理员"},
        {"checkconclusion", "未见异常"}, {"times", 0.0},   {"obligate1", 1},
        {"facility", ""},
    };
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) row[it.key()] = it.value();
    QStringList names, marks;
    core::SqlValues values;
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        names << it.key();
        marks << "?";
        values << it.value();
    }
    const core::QueryResult r = core::ExecuteStatement(
        QString("insert into reports (%1) values (%2)").arg(names.join(", "), marks.join(", ")), values);
    if (!r.ok()) qWarning("insert report: %s", qPrintable(r.errorDescription));
    const core::QueryResult key = core::QueryRecords("select max(ctid) from reports");
    return key.ok() ? key.rs().Value(0).toLongLong() : 0;
}

// Checks waiting for a modal window; a test's cleanup drops those whose
// window never came.
inline QList<QPointer<QTimer>>& PendingModalChecks() {
    static QList<QPointer<QTimer>> timers;
    return timers;
}
inline void CancelModalChecks() {
    for (const QPointer<QTimer>& t : PendingModalChecks()) delete t.data();
    PendingModalChecks().clear();
}

// Runs check on the next modal window of that objectName once it is shown
// (the check then closes it). Call before the command that opens it.
inline void OnModal(const QString& objectName, std::function<void(QWidget*)> check) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    PendingModalChecks() << timer;
    QObject::connect(timer, &QTimer::timeout, [timer, objectName, check] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal->objectName() != objectName) return;
        timer->stop();
        timer->deleteLater();
        check(modal);
    });
    timer->start();
}
