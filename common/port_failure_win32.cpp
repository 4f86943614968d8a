// Why a port did not open on Windows, told to the operator: the Windows error
// code kept as it came, its meaning in Russian, and a hint for the common cases.
#include "system_failure.h"

#include <windows.h>

namespace {

struct CodeMeaning {
    DWORD code;
    const char* text;
};

// The codes a COM port's open and set-up end with, in the operator's words.
constexpr CodeMeaning Meanings[] = {
    {ERROR_FILE_NOT_FOUND, "такого порта нет"},
    {ERROR_PATH_NOT_FOUND, "такого порта нет"},
    {ERROR_ACCESS_DENIED, "порт занят или доступ запрещён"},
    {ERROR_SHARING_VIOLATION, "порт занят"},
    {ERROR_INVALID_NAME, "имя порта неправильное"},
    {ERROR_BAD_DEVICE, "это не последовательный порт"},
    {ERROR_INVALID_PARAMETER, "порт не принимает эти настройки"},
    {ERROR_GEN_FAILURE, "устройство не отвечает"},
    {ERROR_DEVICE_NOT_CONNECTED, "устройство отключено"},
    {ERROR_NOT_READY, "устройство не готово"},
    {ERROR_FILENAME_EXCED_RANGE, "слишком длинное имя"},
    {ERROR_TOO_MANY_OPEN_FILES, "открыто слишком много портов"},
};

QString Meaning(DWORD code) {
    for (const CodeMeaning& meaning : Meanings)
        if (meaning.code == code) return QString::fromUtf8(meaning.text);
    return QStringLiteral("ошибка системы");
}

}  // namespace

QString SystemFailureReason(const QString& where, int port, int error) {
    const DWORD code = static_cast<DWORD>(error);
    const QString system = QStringLiteral("%1 (ошибка Windows %2)").arg(Meaning(code)).arg(error);
    switch (code) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
        return QStringLiteral("%1: %2.\nПорт занят другой программой: закройте её и подключитесь снова.").arg(where, system);
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_DEVICE_NOT_CONNECTED:
        if (port == 0)
            return QStringLiteral("%1: %2.\nУстройство не найдено: проверьте кабель и имя порта.").arg(where, system);
        return QStringLiteral("%1: %2.\nУстройство не найдено: проверьте кабель и номер порта в диспетчере устройств "
                              "или укажите порт в переменной FPLOGO_COM%3 или строкой COM%3=COMn в "
                              "%APPDATA%\\fplogo\\fplogo.conf.")
            .arg(where, system)
            .arg(port);
    case ERROR_BAD_DEVICE:
        return QStringLiteral("%1: %2.\nЭто не последовательный порт.").arg(where, system);
    default:
        return QStringLiteral("%1: %2.").arg(where, system);
    }
}

