/*
 * Finds the device for a serial port number, taking the options file's entry before the platform's
 * standard name, and installs this lookup for the serial port code.
 */
#include "core/serialports.h"

#include "core/data/inifile.h"
#include "platform/mscomm.h"
#include "platform/programfolder.h"

namespace core {

QString SettingsCommDevice(int port) {
    if (port < 1) return QString();
    const QString named = ReadIniValue(QStringLiteral("serial"), QStringLiteral("COM%1").arg(port), QString(),
                                       platform::OptionsFile());
    return named.isEmpty() ? platform::StandardCommDevice(port) : named;
}

void UseSerialSettings() { platform::SetCommDeviceMap(SettingsCommDevice); }

}  // namespace core
