#pragma once
#include "core/settings/smalldialog.h"

class QLabel;
namespace platform {
class ComboBox;
class MSComm;
}  // namespace platform

namespace imaging {

// 脚踏开关端口设置: the serial port the foot switch is wired to, COM1 to COM8,
// test-opened on saving and stored as options.ini [system] comport, which the
// report editor opens at its next load.
class FrmComset : public core::SmallDialog {
    Q_OBJECT
public:
    explicit FrmComset(QWidget* parent = nullptr);

    // The first item whose port number equals the saved one, or none.
    void SelectSavedPort();

protected:
    // Opens the chosen port, writes comport, closes the port and the window;
    // any failure shows its number and text and keeps the window open.
    void Save() override;

private:
    QLabel* Label1;
    platform::ComboBox* Comport;
    platform::MSComm* MSComm1;  // only for the test opening
};

// Shows the window modally over the opener (the main window's 设置 menu).
void OpenFrmComset(QWidget* opener);

}  // namespace imaging
