#include "port_failure.h"

#include "port_descriptions.h"
#include "system_failure.h"

#include <port_names.h>

QString PortFailureReason(int port, const QString& device, int error) {
    // A settings file that is there but cannot be read maps no port: that,
    // not the device, is what the operator must mend.
    comm::PortMapping mapping;
    if (device.isEmpty() && !comm::MapPort(port, mapping) && mapping.settingsError != 0)
        return UnreadableSettingsText(port, mapping.settingsFile, mapping.settingsError);
    if (port < 1 || device.isEmpty())
        return QStringLiteral("Порт не выбран: выберите COM1–COM8 из списка.");
    return SystemFailureReason(QStringLiteral("COM%1 (%2)").arg(port).arg(device), port, error);
}

QString DeviceFailureReason(const QString& device, int error) { return SystemFailureReason(device, 0, error); }
