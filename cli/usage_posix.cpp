#include "usage_system.h"

#include <filesystem>
#include <string>

QString PortUsage() {
    return QStringLiteral("  --port COMn           COM1..COM8 (по умолчанию COM1), устройство как в окне:\n"
                          "                        FPLOGO_COMn, строка COMn= в fplogo.conf, /dev/ttyS<n-1>\n"
                          "  --device ПУТЬ         само устройство, например /dev/ttyUSB0, или принтер в сети:\n"
                          "                        rfc2217://ХОСТ:ПОРТ (сервер задаёт скорость по RFC 2217)\n"
                          "                        или socket://ХОСТ:ПОРТ (скорость задана на сервере);\n"
                          "                        ХОСТ — имя, IPv4 или [IPv6]\n");
}

QString PasswordUsage() {
    return QStringLiteral("  --password-file ФАЙЛ  пароль программирования: первая строка файла, доступного\n"
                          "                        только владельцу, или строка стандартного ввода (-);\n"
                          "                        иначе FPLOGO_PASSWORD, иначе настройка окна\n");
}

// The guide's page beside the installed program (FPLOGO_GUIDE_BESIDE, from
// the program's folder): a package and `cmake --install` may use different
// prefixes. Run from the build tree, where there is none, the configured
// place is named (FPLOGO_GUIDE_HTML).
QString GuideUsage() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    std::filesystem::path page = program.parent_path() / FPLOGO_GUIDE_BESIDE;
    page = std::filesystem::weakly_canonical(page, error);
    const std::string named = !error && std::filesystem::exists(page, error) ? page.string() : FPLOGO_GUIDE_HTML;
    return QStringLiteral("\nРуководство: %1; справка по-русски: man -L ru fplogo-cli\n")
        .arg(QString::fromLocal8Bit(named.c_str()));
}
