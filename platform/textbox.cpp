/*
 * Keeps two forms of a box's text apart: one character per line break inside the widget, CR LF
 * outside. Reading goes from WidgetText through ToStored, and writing passes FromStored before the
 * widget sees the text. The selection members take a fresh WidgetText and map positions by
 * counting the breaks ahead of them, so no offset is kept between calls.
 */
#include "platform/textbox.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace platform {

TextBox::TextBox(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

QString TextBox::ToStored(const QString& widgetText) {
    // Only the box's own line breaks become CR LF; every other character
    // (a no-break space, U+2028 inside a line) is kept as typed.
    QString s = widgetText;
    // SelText passes a cursor's selectedText(), where Qt marks block breaks with U+2029 instead of
    // a newline.
    s.replace(QChar::ParagraphSeparator, '\n');
    s.replace("\n", "\r\n");
    return s;
}

QString TextBox::WidgetText() const {
    // The blocks' own text: toPlainText() would turn no-break spaces into
    // spaces and U+2028 into line breaks.
    QStringList lines;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) lines << b.text();
    return lines.join('\n');
}

QString TextBox::FromStored(const QString& storedText) {
    QString s = storedText;
    // Pairs go first: with the lone CR replaced first, CR LF would turn into two breaks.
    s.replace("\r\n", "\n");
    s.replace('\r', '\n');
    return s;
}

// In "a\nb", widget position 2 has one break before it and gives 3.
int TextBox::StoredPos(const QString& widgetText, int widgetPos) {
    widgetPos = std::clamp(widgetPos, 0, static_cast<int>(widgetText.size()));
    int breaks = 0;
    for (int i = 0; i < widgetPos; ++i)
        if (widgetText[i] == '\n' || widgetText[i] == QChar::ParagraphSeparator) ++breaks;
    return widgetPos + breaks;
}

// In "a\nb", stored position 3 gives 2, and 2, between CR and LF, gives 1. Positions past the end
// give the text's length.
int TextBox::WidgetPos(const QString& widgetText, int storedPos) {
    int stored = 0;
    for (int i = 0; i < widgetText.size(); ++i) {
        const int step = (widgetText[i] == '\n' || widgetText[i] == QChar::ParagraphSeparator) ? 2 : 1;
        // A position inside a CR LF pair falls before the break.
        if (stored + step > storedPos) return i;
        stored += step;
    }
    return static_cast<int>(widgetText.size());
}

QString TextBox::Text() const { return ToStored(WidgetText()); }

void TextBox::SetText(const QString& text) { setPlainText(FromStored(text)); }

int TextBox::SelStart() const {
    return StoredPos(WidgetText(), textCursor().selectionStart());
}

int TextBox::SelLength() const {
    const QTextCursor c = textCursor();
    const QString t = WidgetText();
    return StoredPos(t, c.selectionEnd()) - StoredPos(t, c.selectionStart());
}

QString TextBox::SelText() const { return ToStored(textCursor().selectedText()); }

void TextBox::SetSelection(int start, int length) {
    const QString t = WidgetText();
    QTextCursor c = textCursor();
    const int a = WidgetPos(t, std::max(0, start));
    const int b = WidgetPos(t, std::max(0, start) + std::max(0, length));
    c.setPosition(a);
    // The anchor stays at a, so the caret ends up at the selection's end.
    c.setPosition(b, QTextCursor::KeepAnchor);
    setTextCursor(c);
}

void TextBox::SetSelStart(int pos) { SetSelection(pos, 0); }

void TextBox::SetSelLength(int length) { SetSelection(SelStart(), length); }

void TextBox::SetSelText(const QString& text) {
    QTextCursor c = textCursor();
    c.insertText(FromStored(text));
    setTextCursor(c);
}

}  // namespace platform
