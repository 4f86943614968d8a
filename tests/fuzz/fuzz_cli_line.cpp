// fplogo-cli's command line, built from the input's bytes: each byte picks a
// subcommand, an option or a value from tables that hold the edges (COM0 and
// COM9, --level 256, --size 5 and 97, a fourth --text line, empty words,
// names that are not UTF-8), so that a one-character slip in a range check
// is a few mutations away instead of millions.
//
// Checked, besides that nothing crashes:
// - the same line parses the same way twice;
// - a line taken as sound holds values in their ranges: COM1..COM8, a rate
//   the link offers, a level 0..255, a size 6..96, at most three text lines;
// - a device, output and password-file name is kept byte for byte, and so
//   is a picture name in UTF-8;
// - a line refused says why (a usage error: exit code 2), and --json is
//   noted on it as on a sound one.
//
// Input: one byte for the subcommand, then for each word a byte whose low
// bits pick an option (or a bare value) and whose top bit joins the value
// with '=', and a byte that picks the value.
#include "command_line.h"

#include <printer_link.h>

#include <QByteArray>
#include <QByteArrayList>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace {

// Says which property failed before the fuzzer reports the input.
void Check(bool holds, int line = __builtin_LINE()) {
    if (holds) return;
    std::fprintf(stderr, "%s:%d: check failed\n", __FILE__, line);
    std::abort();
}

const char* const Subcommands[] = {"program",   "option", "preview", "ports",  "find", "--help",
                                   "--version", "",       "Program", "progra", "\xff"};

const char* const Options[] = {
    "--port",    "--device",      "--baud",  "--password-file", "--json",   "--quiet", "-o",       "--crop",
    "--fit",     "--enlarge",     "--align", "--valign",        "--method", "--level", "--invert", "--trim",
    "--crop-at", "--invert-area", "--text",  "--font",          "--size",   "--bold",  "--",       "-",
    "--help",    "--bogus",       "-x",      "--Port",          "--port ",
};

// Values, each a word of its own: the edges first.
const QByteArray Values[] = {
    "COM0",
    "COM1",
    "COM8",
    "COM9",
    "com3",
    "COM01",
    "COM",
    "COM-1",
    "COM4294967297",
    "/dev/ttyS0",
    "256",
    "255",
    "0",
    "-1",
    "+5",
    "5",
    "6",
    "96",
    "97",
    "1e2",
    "0x10",
    " 7",
    "9600",
    "19200",
    "115200",
    "12345",
    "4800",
    "left",
    "center",
    "right",
    "top",
    "middle",
    "bottom",
    "exact",
    "threshold",
    "dither",
    "on",
    "off",
    "ON",
    "0,0",
    "3,4",
    "-1,0",
    "1,",
    "999999999,1",
    "1234567890,0",
    "a",
    "a\\nb\\nc",
    "a\\nb\\nc\\nd",
    "a\nb\nc\nd",
    "\\n",
    " ",
    "\t",
    "",
    "логотип",
    QByteArray("\xff\xfe", 2),
    QByteArray("/dev/tty-\xff", 10),
    "\xd0",
    "x.png",
    "x.bmp",
    "-",
    "--",
    "--json",
    "=",
    "DejaVu Sans",
    "No Such Font",
};

bool Same(const ParsedCommandLine& a, const ParsedCommandLine& b) {
    const CommandLine& x = a.line;
    const CommandLine& y = b.line;
    const auto samePrepare = [](const logo::PrepareOptions& p, const logo::PrepareOptions& q) {
        return p.size == q.size && p.enlarge == q.enlarge && p.align == q.align && p.valign == q.valign &&
               p.method == q.method && p.level == q.level && p.invert == q.invert && p.invertArea == q.invertArea &&
               p.trim == q.trim && p.cropAt == q.cropAt;
    };
    const auto sameText = [](const logo::TextLogoOptions& p, const logo::TextLogoOptions& q) {
        return p.lines == q.lines && p.family == q.family && p.size == q.size && p.bold == q.bold && p.align == q.align;
    };
    return a.error == b.error && a.json == b.json && x.command == y.command && x.image == y.image &&
           x.output == y.output && x.logoPrinting == y.logoPrinting && x.port == y.port && x.device == y.device &&
           x.baud == y.baud && x.passwordFile == y.passwordFile && x.prepare.has_value() == y.prepare.has_value() &&
           (!x.prepare || samePrepare(*x.prepare, *y.prepare)) && x.text.has_value() == y.text.has_value() &&
           (!x.text || sameText(*x.text, *y.text)) && x.json == y.json && x.quiet == y.quiet;
}

// Whether WORD, an option before "--", takes the next word as its value
// (whatever that word is: "--device --" names the device "--").
bool TakesValue(const QByteArray& word) {
    return !word.contains('=') && word != "--json" && word != "--quiet" && word != "--crop" && word != "--fit" &&
           word != "--enlarge" && word != "--invert" && word != "--trim" && word != "--invert-area" && word != "--bold";
}

// The value given to OPTION before "--" (the last, were there two: the
// parser refuses a second), in either form.
std::optional<QByteArray> ValueOf(const QByteArrayList& words, const QByteArray& option) {
    std::optional<QByteArray> value;
    for (qsizetype i = 1; i < words.size(); ++i) {
        if (words[i] == "--") break;
        if (words[i] == option && i + 1 < words.size())
            value = words[++i];
        else if (words[i].startsWith(option + '='))
            value = words[i].mid(option.size() + 1);
        else if (words[i].startsWith('-') && words[i] != "-" && TakesValue(words[i]))
            ++i;  // its value, not an option
    }
    return value;
}

// The picture's name is a QString, which cannot hold a name that is not
// UTF-8; such a name comes out with U+FFFD in place of its stray bytes (the
// picture reader finds it again among its folder's entries). Every other name
// is its bytes.
void CheckName(const QString& name, const QByteArray& given) {
    const bool utf8 = QString::fromUtf8(given).toUtf8() == given;
    Check(name.toUtf8() == given || (!utf8 && name == QString::fromUtf8(given)));
}

void CheckSound(const QByteArrayList& words, const CommandLine& line) {
    Check(line.port >= 1 && line.port <= 8);
    Check(std::find(std::begin(SupportedBaudRates), std::end(SupportedBaudRates), line.baud) !=
          std::end(SupportedBaudRates));
    if (line.prepare) {
        Check(line.prepare->level >= logo::MinLevel && line.prepare->level <= logo::MaxLevel);
        Check(line.prepare->cropAt.x() >= 0 && line.prepare->cropAt.y() >= 0);
    }
    if (line.text) {
        Check(!line.text->lines.isEmpty() && line.text->lines.size() <= logo::MaxTextLines);
        Check(line.text->size >= logo::MinTextSize && line.text->size <= logo::MaxTextSize);
        Check(!line.text->lines.join(QString()).trimmed().isEmpty());
        Check(line.image.isEmpty());
    }
    // Names as their bytes came.
    if (const std::optional<QByteArray> device = ValueOf(words, "--device")) Check(line.device == *device);
    if (line.command == Command::preview) Check(line.output == ValueOf(words, "-o"));
    if (line.passwordFile) Check(*line.passwordFile == *ValueOf(words, "--password-file"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    QByteArrayList words;
    words << Subcommands[data[0] % std::size(Subcommands)];
    if (words[0].isEmpty() && data[0] % 2) words.clear();  // no word at all
    for (size_t at = 1; at + 1 < size; at += 2) {
        const uint8_t pick = data[at];
        const QByteArray& value = Values[data[at + 1] % std::size(Values)];
        if ((pick & 0x7F) >= std::size(Options)) {
            words << value;  // a bare word: the picture, on|off, or one too many
            continue;
        }
        const QByteArray option = Options[pick & 0x7F];
        if (pick & 0x80)
            words << option + '=' + value;
        else
            words << option << value;
    }

    const ParsedCommandLine parsed = ParseCommandLine(words);
    Check(Same(parsed, ParseCommandLine(words)));
    const bool json = std::find(words.begin(), std::find(words.begin(), words.end(), "--"), "--json") !=
                      std::find(words.begin(), words.end(), "--");
    Check(parsed.json == json);
    if (!parsed.error.isEmpty()) return 0;  // told, and main exits with ExitUsage
    const CommandLine& line = parsed.line;
    if (line.command == Command::help || line.command == Command::version) return 0;
    CheckSound(words, line);
    // The picture named is the one bare word, byte for byte.
    if ((line.command == Command::program || line.command == Command::preview) && !line.text) {
        QByteArrayList bare;
        bool ended = false;
        for (qsizetype i = 1; i < words.size(); ++i) {
            if (!ended && words[i] == "--") {
                ended = true;
                continue;
            }
            if (!ended && words[i].startsWith('-') && words[i] != "-") {
                if (TakesValue(words[i])) ++i;
                continue;
            }
            bare << words[i];
        }
        Check(bare.size() == 1);
        CheckName(line.image, bare[0]);
    }
    return 0;
}
