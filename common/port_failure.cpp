#include "port_failure.h"

#include <cerrno>
#include <cstring>

QString PortFailureReason(int port, const QString& device, int error) {
    if (port < 1 || device.isEmpty())
        return QStringLiteral("Порт не выбран: выберите COM1–COM8 из списка.");
    const QString system = QString::fromLocal8Bit(std::strerror(error));
    const QString where = QStringLiteral("COM%1 (%2)").arg(port).arg(device);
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
        return QStringLiteral("%1: %2.\nУстройство не найдено: проверьте кабель или укажите устройство порта "
                              "в переменной FPLOGO_COM%3 или строкой COM%3=/dev/... в ~/.config/fplogo/fplogo.conf.")
            .arg(where, system)
            .arg(port);
    default:
        return QStringLiteral("%1: %2.").arg(where, system);
    }
}
