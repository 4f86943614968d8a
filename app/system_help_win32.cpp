// Windows names its ports itself and keeps the settings in known folders; the
// title bar shows the icon at 16 px, the taskbar and Alt-Tab larger: every
// size of the program's .ico.
#include "system_help.h"

#include <settings.h>

std::string PortHelp() {
    return "Порты COM1..COM8: переменная FPLOGO_COMn, строка COMn= в " + settings::UserFileAsWritten() +
           ",\n"
           "иначе \\\\.\\COMn. Без окна: fplogo-cli --help. Подробнее: manual\\fplogo.txt.\n";
}

const char* const WindowIcon = ":/icons/fplogo.ico";
