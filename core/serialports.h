#pragma once
#include <QString>

// Which device each serial port COMn is on this machine.
namespace core {

// options.ini [serial] COMn when it names a device (foot switches mostly sit
// on a USB serial adapter: COM3=/dev/ttyUSB0), else /dev/ttyS(n-1).
QString SettingsCommDevice(int port);

// Makes every serial port open through SettingsCommDevice (run at start-up).
void UseSerialSettings();

}  // namespace core
