// command_line.h — what fplogo-cli was asked to do:
//
//   fplogo-cli program IMAGE|TEXT [--port COMn | --device PATH] [--baud N]
//                            [--password-file FILE|-] [PREP] [--json] [--quiet]
//   fplogo-cli option on|off [--port COMn | --device PATH] [--baud N] [--json] [--quiet]
//   fplogo-cli preview IMAGE|TEXT -o OUT.png|OUT.bmp [PREP]
//   fplogo-cli ports [--json]
//   fplogo-cli find [--all] [--json] [--quiet]
//   fplogo-cli --help | --version
//
// PREP: --crop | --fit [--enlarge], --crop-at X,Y, --trim,
// --align left|center|right, --valign top|middle|bottom,
// --method exact|threshold|dither, --level N, --invert, --invert-area. An option takes its value as the next argument
// or after '='
// (--baud=9600); "--" ends the options.
// TEXT, instead of a picture file: --text "LINE\nLINE" [--font FAMILY]
// [--size N] [--bold] [--align left|center|right].
#pragma once

#include "printer_link.h"
#include "printer_logo.h"

#include <QByteArrayList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

enum class Command { program, option, preview, ports, find, help, version };

struct CommandLine {
    Command command = Command::help;
    QString image;              // program, preview
    QByteArray output;          // preview: the PNG to write, the name's bytes as given (arguments.h)
    bool logoPrinting = false;  // option: on (true) or off
    int port = 1;               // COM<port>; used when no device is named
    QByteArray device;          // --device: the device itself, the name's bytes as given
    int32_t baud = DefaultBaudRate;
    std::optional<QByteArray> passwordFile;  // the name's bytes as given; "-": standard input
    // Set when any PREP option is given; the options not given keep
    // logo::PrepareOptions' defaults.
    std::optional<logo::PrepareOptions> prepare;
    // --text: the logo drawn from these lines instead of a picture (`image`
    // is empty then).
    std::optional<logo::TextLogoOptions> text;
    bool all = false;  // find: every printer that answers, not only the first
    bool json = false;
    bool quiet = false;
};

struct ParsedCommandLine {
    CommandLine line;
    QString error;      // why the line is wrong (Russian); empty when it is sound
    bool json = false;  // --json was asked for, also on a line that is wrong
};

// ARGUMENTS without the program's name, as CommandArguments gives them
// (arguments.h): a file or device name is kept byte for byte, UTF-8 or not.
ParsedCommandLine ParseCommandLine(const QByteArrayList& arguments);

// The text of --help.
QString UsageText();
