#pragma once
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

// dicom3tools' dciodvfy over every DICOM file (Part 10, "DICM" after the
// preamble) below a folder: the errors it reports, each prefixed with its
// file; empty when every file conforms.
inline QStringList DicomValidationErrors(const QString& folder) {
    QStringList errors;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly) || f.read(132).mid(128) != "DICM") continue;
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("dciodvfy"), {file});
        if (!p.waitForFinished(30000)) {
            errors << file + QStringLiteral(": dciodvfy did not finish");
            continue;
        }
        const QString report = QString::fromUtf8(p.readAll());
        // Errors start with "Error"; a few (too many "=" in a name) come
        // without a prefix, so anything but a warning or the IOD's name counts.
        static const QRegularExpression line(QStringLiteral("^(?!Warning)(?!\\w+$).+$"),
                                             QRegularExpression::MultilineOption);
        for (auto m = line.globalMatch(report); m.hasNext();) errors << file + QStringLiteral(": ") + m.next().captured(0);
    }
    return errors;
}
