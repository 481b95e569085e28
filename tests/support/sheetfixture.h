#pragma once
#include <QFile>
#include <QFont>
#include <QPainter>

#include "core/data/database.h"
#include "core/tables/bgxm.h"
#include "platform/fonts.h"
#include "printing/reportsheet.h"
#include "tests/support/reportfixture.h"
#include "tests/support/testenv.h"

// A stored report laid out on the sheet, as the print preview prepares it:
// its texts, its pictures written to files, the item names.

// The fonts the program maps its typefaces to (as at start-up).
inline void InstallSheetFonts() { platform::InstallFontSubstitutions(); }

// A JPEG of a picture with a few bands, so a page shows where it sits.
inline QByteArray SamplePictureBytes(const QColor& color) {
    QImage image(320, 240, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setBrush(color);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRect(60, 40, 200, 160));
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

// Stores a report with these findings and conclusion and pictures in the
// given slots (1 to 4); returns its key.
inline qlonglong StoreSheetReport(const QString& findings, const QString& conclusion, QList<int> pictureSlots = {}) {
    const qlonglong key = InsertReport({{"checksymptom", findings},
                                        {"checkconclusion", conclusion},
                                        {"part", "肝,胆,脾"},
                                        {"checkname", "腹痛待查"},
                                        {"obligate2", "12"},
                                        {"pgdr", "王医生"},
                                        {"facility", "US-3"},
                                        {"obligate5", "20240305001"},
                                        {"inpatientid", "100"},
                                        {"obligate3", "200"},
                                        {"times", 120.5}});
    const QList<QColor> colours = {QColor(200, 200, 200), QColor(120, 180, 255), QColor(255, 200, 120),
                                   QColor(160, 255, 160)};
    for (int slot : pictureSlots)
        core::ExecuteStatement(QString("update reports set rptimage%1 = ? where ctid = ?").arg(slot),
                               {SamplePictureBytes(colours[slot - 1]), key});
    return key;
}

// Fills the sheet's inputs from the stored report: texts, picture files in
// the program folder's img (print<j>.jpg), item names.
inline void FillSheetFromReport(printing::ReportSheet& sheet, const TestEnv& env, qlonglong key) {
    core::QueryResult r = core::QueryRecords("select * from reports where ctid = ?", {key});
    QVERIFY(r.ok());
    sheet.SheetFieldTexts = printing::SheetFieldTextsOf(r.rs());
    for (int j = 1; j <= 4; ++j) {
        sheet.SheetPicturePaths[j - 1].clear();
        const QByteArray bytes = core::ReportPicture(r.rs(), j);
        if (bytes.isEmpty()) continue;
        const QString file = env.path(QString("img/print%1.jpg").arg(j));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        sheet.SheetPicturePaths[j - 1] = file;
    }
    sheet.SheetItemNames = core::ReadReportItemNames().value.mid(0, printing::kSheetItemNameCount);
}

// Findings of n lines "第1行 ..." to "第n行 ...", joined by CR LF.
inline QString NumberedLines(int n) {
    QStringList lines;
    for (int i = 1; i <= n; ++i) lines << QStringLiteral("第%1行 肝脏形态大小正常").arg(i);
    return lines.join("\r\n");
}
