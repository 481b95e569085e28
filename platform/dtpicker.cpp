#include "platform/dtpicker.h"

#include <QCalendarWidget>

namespace platform {

DTPicker::DTPicker(QWidget* parent) : QDateEdit(parent) {
    setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    setCalendarPopup(true);
    // Month and day names in the calendar are Chinese whatever the locale.
    setLocale(QLocale(QLocale::Chinese, QLocale::China));
    calendarWidget()->setLocale(locale());
    setMinimumDate(QDate(1753, 1, 1));
    setMaximumDate(QDate(9999, 12, 31));
    setDate(QDate::currentDate());
    connect(this, &QDateEdit::dateChanged, this, [this] {
        if (!settingValue_) emit Change();
    });
}

void DTPicker::SetValue(const QDate& value) {
    settingValue_ = true;
    setDate(value);
    settingValue_ = false;
}

}  // namespace platform
