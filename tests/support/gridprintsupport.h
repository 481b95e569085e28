#pragma once
#include <QFile>
#include <QImage>
#include <QList>
#include <QRegularExpression>
#include <QStringList>

#include "tests/support/pdftext.h"

// Reading printed grids back: the page setup section of options.ini, the
// words of a PDF page with their boxes, and a page as an image.

// Removes a whole section (ASCII name) from a settings file.
inline void RemoveIniSection(const QString& file, const QByteArray& section) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return;
    const QList<QByteArray> lines = f.readAll().split('\n');
    f.close();
    QByteArray out;
    bool inside = false;
    for (const QByteArray& line : lines) {
        const QByteArray t = line.trimmed();
        if (t.startsWith('[')) inside = t.toLower() == "[" + section.toLower() + "]";
        if (!inside) out += line + '\n';
    }
    out.chop(1);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(out);
}

// One word of a PDF page with its box in points.
struct PdfWord {
    QString text;
    double xMin, yMin, xMax, yMax;
    double height() const { return yMax - yMin; }
};

// The words of one page (1-based), as pdftotext -bbox gives them.
inline QList<PdfWord> PdfWords(const QString& file, int page) {
    const QString html = RunTool("pdftotext", {"-bbox", "-f", QString::number(page), "-l", QString::number(page),
                                               file, "-"});
    static const QRegularExpression re(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    QList<PdfWord> words;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        words.append({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(),
                      m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return words;
}

// One page rendered at the given dots per inch (gray).
inline QImage PdfPageImage(const QString& file, int page, int dpi, const QString& prefix) {
    RunTool("pdftoppm", {"-gray", "-r", QString::number(dpi), "-f", QString::number(page), "-l",
                         QString::number(page), "-singlefile", "-png", file, prefix});
    return QImage(prefix + ".png");
}
