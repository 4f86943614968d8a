// How Linux numbers its errors, gives rights to a port and names a COM
// port's device, for the reasons a port did not open.
#include "system_failure.h"

#include <os_error_text.h>
#include <settings.h>

namespace messages {

namespace {

// The settings file by its path on this machine; where there is none (no
// home folder), by the place it has on every machine.
QString SettingsFileNamed() {
    const std::string path = settings::UserFilePath();
    return QString::fromLocal8Bit(path.empty() ? settings::UserFileAsWritten() : path);
}

}  // namespace

QString SystemErrorText(int error, int) { return QString::fromStdString(errors::OsErrorText(error)); }

QString PortRightsHint() {
    return QStringLiteral("Нет прав на порт: добавьте пользователя в группу dialout "
                          "(sudo usermod -aG dialout $USER) и войдите в систему заново.");
}

QString PortMappingHint(int port) {
    return QStringLiteral("Устройство не найдено: проверьте кабель или укажите устройство порта "
                          "в переменной FPLOGO_COM%1 или строкой COM%1=/dev/... в %2.")
        .arg(QString::number(port), SettingsFileNamed());
}

}  // namespace messages
