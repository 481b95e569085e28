#pragma once
#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QTimer>
#include <QVariantMap>
#include <QWidget>
#include <QtTest>
#include <functional>

#include "core/data/modadoconnect.h"

// Stored reports for the tests of the lists and of loading a report.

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

// Runs check on the next modal window that opens (once it is shown), then
// lets the test close it. Call before the command that opens it.
inline void OnModal(std::function<void(QWidget*)> check) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, check] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        check(modal);
    });
    timer->start();
}
