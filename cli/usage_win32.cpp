// Windows names its ports itself, and keeps the settings in known folders.
#include "usage_system.h"

#include <settings.h>

namespace {

// Both help texts below name this path, so the operator sees the actual settings file and not a
// general description of it.
QString UserFile() { return QString::fromStdString(settings::UserFileAsWritten()); }

}  // namespace

QString PortUsage() {
    // Backslashes are doubled for the compiler: the operator reads \\.\COMn.
    return QStringLiteral("  --port COMn           COM1..COM8 (по умолчанию COM1), порт как в окне:\n"
                          "                        FPLOGO_COMn, строка COMn= в %1,\n"
                          "                        \\\\.\\COMn\n"
                          "  --device ПУТЬ         сам порт, например COM12 или \\\\.\\COM12, или принтер в сети:\n"
                          "                        rfc2217://ХОСТ:ПОРТ (сервер задаёт скорость по RFC 2217)\n"
                          "                        или socket://ХОСТ:ПОРТ (скорость задана на сервере);\n"
                          "                        ХОСТ — имя, IPv4 или [IPv6]\n")
        .arg(UserFile());
}

QString PasswordUsage() {
    // %USERPROFILE% and %PROGRAMDATA% reach the operator unexpanded: arg replaces only a percent
    // sign followed by a number, here %1.
    return QStringLiteral("  --password-file ФАЙЛ  пароль программирования: первая строка файла в вашей папке\n"
                          "                        пользователя (%USERPROFILE%), или строка стандартного ввода (-);\n"
                          "                        иначе FPLOGO_PASSWORD, иначе настройка окна: password= в\n"
                          "                        %1, в fplogo-defaults.conf рядом\n"
                          "                        с программой, в %PROGRAMDATA%\\fplogo\\fplogo-defaults.conf,\n"
                          "                        в defaults\\fplogo-defaults.conf в папке программы\n")
        .arg(UserFile());
}

// A fixed text, with no look at the disk: the page is named relative to the program's folder. The
// leading line end leaves a blank line after the exit codes, and the last one ends the whole help
// page.
QString GuideUsage() {
    return QStringLiteral(
        "\nРуководство: guide\\guide.html в папке программы; в меню «Пуск»: «Руководство — программирование\n"
        "логотипа»\n");
}
