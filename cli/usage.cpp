// usage.cpp — fplogo-cli's help page, made of the command table and the
// options: a text the operator reads as help, not a message.
#include "command_words.h"
#include "usage_system.h"

#include <printer_logo.h>

#include <QStringList>

namespace {

// The usage's list of commands: each command's line, then what each does.
QString CommandUsage() {
    // Goes through the command table twice, first for the synopses and then for the summaries, so
    // a command added to the table appears in both lists.
    QString usage = QStringLiteral("Использование:\n");
    for (const CommandWord& command : Commands)
        usage += QStringLiteral("  fplogo-cli %1\n").arg(QString::fromUtf8(command.synopsis));
    usage += QStringLiteral("  fplogo-cli --help | --version\n\n");
    // The width of -8 pads the name on its right: "find" takes four more spaces. A name longer
    // than eight characters is not cut but pushes its summary to the right.
    for (const CommandWord& command : Commands)
        usage += QStringLiteral("  %1 %2\n")
                     .arg(QString::fromLatin1(command.name), -8)
                     .arg(QString::fromUtf8(command.summary));
    return usage + QStringLiteral("\n");
}

// The numbers follow the order of the arguments in UsageText, not their place in the text, which
// is why %2 stands before %1. A new percent sign followed by a digit would be taken for a
// placeholder.
const char* const UsageTemplate =
    "%2"
    "  --baud N              %1\n"
    "%3"
    "  --json                итог (для ports — список) одним объектом JSON на стандартный вывод\n"
    "  --all                 для find: все отвечающие принтеры, а не только первый\n"
    "  --quiet               не показывать ход работы\n"
    "\n"
    "ПОДГОТОВКА:\n"
    "  --crop | --fit [--enlarge]       вырезать часть 432 × 96 или вписать (и увеличить)\n"
    "  --crop-at X,Y                    вырезать часть, начиная с точки X,Y рисунка (по умолчанию 0,0)\n"
    "  --trim                           с --fit: сначала убрать белые и прозрачные поля\n"
    "  --align left|center|right        --valign top|middle|bottom\n"
    "  --method exact|threshold|dither  --level N (0..255, для threshold, по умолчанию 128)\n"
    "  --invert                         поменять чёрное и белое в рисунке\n"
    "  --invert-area                    поменять чёрное и белое во всех 432 × 96 точках\n"
    "Без ПОДГОТОВКИ рисунок становится тем же логотипом, что в окне: BMP берётся как есть,\n"
    "рисунок в другом формате вписывается по центру с порогом 128.\n"
    "\n"
    "ТЕКСТ (логотип из текста вместо файла рисунка):\n"
    "  --text \"СТРОКА\\nСТРОКА\"   до %4 строк текста, рисуются одна под другой\n"
    "  --font СЕМЕЙСТВО          шрифт (по умолчанию %5)\n"
    "  --size N                  высота шрифта в точках, %6..%7 (по умолчанию %8)\n"
    "  --bold                    жирный\n"
    "  --align left|center|right выравнивание строк (по умолчанию center)\n"
    "\n"
    "Коды завершения: 0 готово, 1 ошибка принтера или нет ответа, 2 неверный вызов,\n"
    "3 порт не открылся, 4 рисунок не прочитан или не записан, 130 прервано.\n"
    "%9";

}  // namespace

QString UsageText() {
    // All nine values go in through one call of arg, which does not search the inserted texts
    // again. In a chain of calls, a percent sign and digit inside an inserted path could be taken
    // for the next placeholder. The default speed is read from a fresh CommandLine, so the help
    // follows that default when it changes.
    const QString options =
        QString::fromUtf8(UsageTemplate)
            .arg(BaudRateList(CommandLine{}.baud), PortUsage(), PasswordUsage(), QString::number(logo::MaxTextLines),
                 QString::fromLatin1(logo::ShippedSans), QString::number(logo::MinTextSize),
                 QString::number(logo::MaxTextSize), QString::number(logo::DefaultTextSize), GuideUsage());
    return CommandUsage() + options;
}
