#pragma once
#include <QPlainTextEdit>

namespace platform {

// Multi-line text box. The stored form of its text uses CR LF line breaks;
// Text(), SetText() and the selection members work on that form, so a
// caret position counts a line break as two characters.
class TextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);

    QString Text() const;                // CR LF form
    void SetText(const QString& text);  // accepts CR LF, LF or CR

    int SelStart() const;
    int SelLength() const;
    QString SelText() const;  // CR LF form
    void SetSelStart(int pos);
    void SetSelLength(int length);
    void SetSelection(int start, int length);
    // Replaces the selection (or inserts at the caret) with text in CR LF form.
    void SetSelText(const QString& text);

    bool Locked() const { return isReadOnly(); }
    void SetLocked(bool locked) { setReadOnly(locked); }

    // The widget's text with its own line breaks as "\n", every other
    // character as typed.
    QString WidgetText() const;

    // Conversions between the stored form and the widget's own ("\n").
    static QString ToStored(const QString& widgetText);
    static QString FromStored(const QString& storedText);
    // Position in the stored form <-> position in the widget's text.
    static int StoredPos(const QString& widgetText, int widgetPos);
    static int WidgetPos(const QString& widgetText, int storedPos);
};

}  // namespace platform
