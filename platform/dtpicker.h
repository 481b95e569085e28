#pragma once
#include <QDateEdit>

namespace platform {

// The date picker: a date box shown as yyyy-mm-dd with a drop-down
// calendar. Change is sent when the user changes the date (typing a field
// or choosing in the calendar); setting Value from code sends nothing.
class DTPicker : public QDateEdit {
    Q_OBJECT
public:
    explicit DTPicker(QWidget* parent = nullptr);

    QDate Value() const { return date(); }
    void SetValue(const QDate& value);

signals:
    void Change();

private:
    bool settingValue_ = false;
};

}  // namespace platform
