#pragma once
#include <QProcess>
#include <QRegularExpression>
#include <QString>

// Reading printed PDF files back with poppler's tools, as any user would.
inline QString RunTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of a PDF file (or of one page), laid out as printed.
inline QString PdfText(const QString& file, int page = 0) {
    QStringList args{"-layout"};
    if (page > 0) args << "-f" << QString::number(page) << "-l" << QString::number(page);
    args << file << "-";
    return RunTool("pdftotext", args);
}

// The number of pages of a PDF file (0 when it cannot be read).
inline int PdfPages(const QString& file) {
    const QRegularExpressionMatch m =
        QRegularExpression("Pages:\\s+(\\d+)").match(RunTool("pdfinfo", {file}));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}
