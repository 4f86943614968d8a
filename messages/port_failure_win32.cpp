// How Windows numbers its errors and names a COM port's device, for the
// reasons a port did not open. Rights to a COM port need no step of the user's.
#include "system_failure.h"

#include <os_error_text.h>
#include <settings.h>

namespace messages {

namespace {

// The settings file by its path on this machine; where there is none (no
// home folder), by the place it has on every machine.
QString SettingsFileNamed() {
    const std::string path = settings::UserFilePath();
    return QString::fromUtf8(path.empty() ? settings::UserFileAsWritten() : path);
}

}  // namespace

QString SystemErrorText(int error, int native) {
    return QString::fromStdString(errors::WindowsErrorText(error, static_cast<unsigned long>(native)));
}

QString PortRightsHint() { return QString(); }

QString PortMappingHint(int port) {
    return QStringLiteral("Устройство не найдено: проверьте кабель и номер порта в диспетчере устройств "
                          "или укажите порт в переменной FPLOGO_COM%1 или строкой COM%1=COMn в %2.")
        .arg(QString::number(port), SettingsFileNamed());
}

}  // namespace messages
