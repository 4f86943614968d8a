// command_words.h — every command of fplogo-cli once: its word, the bit
// its options are allowed by, its line of the usage and what the usage says
// it does. For the parser (command_line.cpp) and the help (usage.cpp).
#pragma once

#include "command_line.h"

#include <QString>
#include <cstdint>

enum CommandBit : unsigned { ForProgram = 1, ForOption = 2, ForPreview = 4, ForPorts = 8, ForFind = 16 };
constexpr unsigned ForPrinter = ForProgram | ForOption;
constexpr unsigned ForPicture = ForProgram | ForPreview;

// Every command, once: its word, its line of the usage after "fplogo-cli "
// and what the usage says it does.
struct CommandWord {
    const char* name;
    Command command;
    CommandBit bit;
    const char* synopsis;
    const char* summary;
};

constexpr CommandWord Commands[] = {
    {"program", Command::program, ForProgram,
     "program РИСУНОК|ТЕКСТ [--port COMn | --device ПУТЬ] [--baud N]\n"
     "                             [--password-file ФАЙЛ|-] [ПОДГОТОВКА] [--json] [--quiet]",
     "записать рисунок в принтер логотипом 432 × 96, строка за строкой"},
    {"option", Command::option, ForOption, "option on|off [--port COMn | --device ПУТЬ] [--baud N] [--json] [--quiet]",
     "включить (on) или выключить (off) печать логотипа на чеках"},
    {"preview", Command::preview, ForPreview, "preview РИСУНОК|ТЕКСТ -o ВЫХОД.png|ВЫХОД.bmp [ПОДГОТОВКА]",
     "записать PNG 432 × 96 с точками, которые program сохранит в принтере,\n"
     "           или (имя на .bmp) одноцветный BMP, который program отправит как есть"},
    {"ports", Command::ports, ForPorts, "ports [--json]",
     "показать, каким устройствам сопоставлены COM1..COM8, и найденные\n"
     "           последовательные устройства"},
    {"find", Command::find, ForFind, "find [--device ПУТЬ] [--all] [--json] [--quiet]",
     "найти принтер: порт и скорость, на которых он отвечает (0 найден, 1 нет);\n"
     "           с --all — все принтеры, каждый на своей скорости"},
};

// "9600, 19200, 57600 или 115200", the default marked when one is given.
QString BaudRateList(int32_t markDefault = 0);
