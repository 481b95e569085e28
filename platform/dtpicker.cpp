#include "platform/dtpicker.h"

namespace platform {

DTPicker::DTPicker(QWidget* parent) : QDateEdit(parent) {
    setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    setCalendarPopup(true);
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
