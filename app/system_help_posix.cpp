/*
 * Names COM port n as /dev/ttyS<n-1>, so COM1 is /dev/ttyS0, and prints help as given, adding no
 * newline.
 */
#include "system_help.h"

#include <settings.h>

#include <cstdio>

std::string PortHelp() {
    return "Порты COM1..COM8: переменная FPLOGO_COMn, строка COMn= в " + settings::UserFileAsWritten() +
           ",\n"
           "иначе /dev/ttyS<n-1>. Без окна: fplogo-cli --help. Подробнее: man fplogo.\n";
}

void WriteHelp(const std::string& text) { std::fputs(text.c_str(), stdout); }

const char* const WindowIcon = ":/icons/fplogo-32.png";
