#include "port_failure.h"

#include "port_descriptions.h"
#include "system_failure.h"

#include <os_error_text.h>
#include <port_names.h>

#include <cerrno>

namespace messages {

namespace {

// The reason told with its hint. WHERE names what was tried; PORT is its COM
// number, or 0 for a device named by its path (a missing one then cannot be
// pointed at the COM mapping). ERROR is in the errno space, NATIVE the
// system's own number for it.
QString SystemFailureReason(const QString& where, int port, int error, int native) {
    if (error == comm::OwnTerminalError)
        return QStringLiteral("%1: %2, а не порт принтера: кадры с паролем попали бы на экран.\n"
                              "Укажите устройство принтера.")
            .arg(where, QString::fromStdString(errors::OsErrorText(error)));
    const QString reason = QStringLiteral("%1: %2.").arg(where, SystemErrorText(error, native));
    QString hint;
    switch (error) {
    case EACCES:
    case EPERM: hint = PortRightsHint(); break;
    case EBUSY:
    case EWOULDBLOCK: hint = QStringLiteral("Порт занят другой программой: закройте её и подключитесь снова."); break;
    case ENOENT:
    case ENODEV:
    case ENXIO:
        hint = port == 0 ? QStringLiteral("Устройство не найдено: проверьте кабель и путь к устройству.")
                         : PortMappingHint(port);
        break;
    case ENOTTY:
    case EISDIR: hint = QStringLiteral("Это не последовательный порт."); break;
    default: break;
    }
    return hint.isEmpty() ? reason : reason + QLatin1Char('\n') + hint;
}

}  // namespace

QString PortFailureReason(int port, const QString& device, int error, int native) {
    // A settings file that is there but cannot be read maps no port: that,
    // not the device, is what the operator must mend.
    comm::PortMapping mapping;
    if (device.isEmpty() && !comm::MapPort(port, mapping) && mapping.settingsError != 0)
        return UnreadableSettingsText(port, mapping.settingsFile, mapping.settingsError);
    if (port < 1 || device.isEmpty()) return QStringLiteral("Порт не выбран: выберите COM1–COM8 из списка.");
    return SystemFailureReason(QStringLiteral("COM%1 (%2)").arg(port).arg(device), port, error, native);
}

QString DeviceFailureReason(const QString& device, int error, int native) {
    return SystemFailureReason(device, 0, error, native);
}

}  // namespace messages
