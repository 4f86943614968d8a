#include "usage_system.h"

const char* const PortUsage =
    "  --port COMn           COM1..COM8 (по умолчанию COM1), устройство как в окне:\n"
    "                        FPLOGO_COMn, строка COMn= в fplogo.conf, /dev/ttyS<n-1>\n"
    "  --device ПУТЬ         само устройство, например /dev/ttyUSB0\n";

const char* const PasswordUsage =
    "  --password-file ФАЙЛ  пароль программирования: первая строка файла, доступного\n"
    "                        только владельцу, или строка стандартного ввода (-);\n"
    "                        иначе FPLOGO_PASSWORD, иначе настройка окна\n";

// FPLOGO_GUIDE_HTML: where the build installs the guide's page.
const char* const GuideUsage =
    "\nРуководство: " FPLOGO_GUIDE_HTML "; справка по-русски: man -L ru fplogo-cli\n";
