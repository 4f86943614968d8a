// Why a device did not open on Linux: the errno in Russian, and a hint for the
// common cases.
#include "system_failure.h"

#include <os_error_text.h>
#include <port_names.h>

#include <cerrno>

QString SystemFailureReason(const QString& where, int port, int error) {
    // Tested before the errno text is built, since this value has a complete message of its own
    // and needs no system wording.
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
    // A non-blocking lock that is refused reports EWOULDBLOCK. On Linux EAGAIN is the same number,
    // so a separate case for it would not compile.
    case EBUSY:
    case EWOULDBLOCK:
        return QStringLiteral("%1: %2.\nПорт занят другой программой: закройте её и подключитесь снова.").arg(where, system);
    case ENOENT:
    case ENODEV:
    case ENXIO:
        // With port 0 there is no COM number to put into the mapping hint, which would otherwise
        // speak of COM0.
        if (port == 0)
            return QStringLiteral("%1: %2.\nУстройство не найдено: проверьте кабель и путь к устройству.").arg(where, system);
        // The two-string arg fills %1 and %2 in one pass, then the port replaces both %3: port 3
        // gives FPLOGO_COM3 and COM3=/dev/...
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

