#include "port_failure.h"

#include "port_descriptions.h"

#include <os_error_text.h>

#include <cerrno>

namespace {

// WHERE and the system's reason, then a hint where the cause is a common one.
// PORT is 0 for a device named by its path: the hint for a missing device
// then cannot point at the COM mapping.
QString Reason(const QString& where, int port, int error) {
    if (error == comm::OwnTerminalError)
        return QStringLiteral("%1: это терминал, в котором работает сама программа, а не порт принтера: "
                              "кадры с паролем попали бы на экран.\nУкажите устройство принтера.")
            .arg(where);
    const QString system = QString::fromStdString(OsErrorText(error));
    switch (error) {
    case EACCES:
    case EPERM:
        return QStringLiteral("%1: %2.\nНет прав на порт: добавьте пользователя в группу dialout "
                              "(sudo usermod -aG dialout $USER) и войдите в систему заново.")
            .arg(where, system);
    case EBUSY:
    case EWOULDBLOCK:
        return QStringLiteral("%1: %2.\nПорт занят другой программой: закройте её и подключитесь снова.").arg(where, system);
    case ENOENT:
    case ENODEV:
    case ENXIO:
        if (port == 0)
            return QStringLiteral("%1: %2.\nУстройство не найдено: проверьте кабель и путь к устройству.").arg(where, system);
        return QStringLiteral("%1: %2.\nУстройство не найдено: проверьте кабель или укажите устройство порта "
                              "в переменной FPLOGO_COM%3 или строкой COM%3=/dev/... в ~/.config/fplogo/fplogo.conf.")
            .arg(where, system)
            .arg(port);
    case ENOTTY:
    case EISDIR:
        return QStringLiteral("%1: %2.\nЭто не последовательный порт.").arg(where, system);
    default:
        return QStringLiteral("%1: %2.").arg(where, system);
    }
}

}  // namespace

QString PortFailureReason(int port, const QString& device, int error) {
    comm::PortMapping mapping;
    if (device.isEmpty() && !comm::MapPort(port, mapping) && mapping.settingsError != 0)
        return UnreadableSettingsText(port, mapping.settingsFile, mapping.settingsError);
    if (port < 1 || device.isEmpty())
        return QStringLiteral("Порт не выбран: выберите COM1–COM8 из списка.");
    return Reason(QStringLiteral("COM%1 (%2)").arg(port).arg(device), port, error);
}

QString DeviceFailureReason(const QString& device, int error) { return Reason(device, 0, error); }
