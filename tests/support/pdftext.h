#pragma once
#include <QProcess>
#include <QRegularExpression>
#include <QString>

// Reading printed PDF files back with poppler's tools.
//
// Qt writes a PDF's text map from the font's own character map, lowest code
// first, so an ideograph whose glyph is shared with a radical (一 and ⼀,
// 页 and ⻚) reads back as the radical. PdfText maps those back: the Kangxi
// radicals by their compatibility decomposition, the simplified radicals by a table.
inline QString RunTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline QString UnifyRadicals(QString text) {
    static const char16_t* pairs[] = {
        u"⺟母", u"⺠民", u"⻄西", u"⻅见", u"⻆角", u"⻈讠", u"⻉贝", u"⻋车", u"⻓长", u"⻔门",
        u"⻘青", u"⻙韦", u"⻚页", u"⻛风", u"⻜飞", u"⻝食", u"⻟饣", u"⻢马", u"⻣骨", u"⻤鬼",
        u"⻥鱼", u"⻦鸟", u"⻧卤", u"⻨麦", u"⻩黄", u"⻬齐", u"⻮齿", u"⻰龙", u"⻳龟",
    };
    QString out;
    for (QChar c : text) {
        if (c.unicode() >= 0x2F00 && c.unicode() <= 0x2FDF)
            out += QString(c).normalized(QString::NormalizationForm_KC);
        else
            out += c;
    }
    for (const char16_t* pair : pairs) out.replace(QChar(pair[0]), QChar(pair[1]));
    return out;
}

// The text of a PDF file (or of one page), laid out as printed.
inline QString PdfText(const QString& file, int page = 0) {
    QStringList args{"-layout"};
    if (page > 0) args << "-f" << QString::number(page) << "-l" << QString::number(page);
    args << file << "-";
    return UnifyRadicals(RunTool("pdftotext", args));
}

// The number of pages of a PDF file (0 when it cannot be read).
inline int PdfPages(const QString& file) {
    const QRegularExpressionMatch m =
        QRegularExpression("Pages:\\s+(\\d+)").match(RunTool("pdfinfo", {file}));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}
