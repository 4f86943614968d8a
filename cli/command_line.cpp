/*
 * Turns the raw bytes of a command line into a ParsedCommandLine, which holds either a filled
 * CommandLine or a sentence in Russian saying what is wrong. ParseCommandLine first walks the
 * arguments once, checking each option against OptionRules and sorting the rest into positionals;
 * only then do the Read functions interpret the collected values, so they can compare options
 * whatever order these were typed in. Those functions return an empty string for success and the
 * refusal otherwise, and the first refusal ends the parse. Option values are kept both as text,
 * for comparing, and as bytes, for file and device names.
 */
#include "command_line.h"

#include "arguments.h"
#include "command_words.h"
#include "device_offer.h"
#include "printer_link.h"
#include "usage_system.h"

#include <network_names.h>
#include <settings.h>

#include <QMap>
#include <QRegularExpression>
#include <algorithm>
#include <iterator>

// "9600, 19200, 57600 или 115200", the default marked when one is given.
QString BaudRateList(int32_t markDefault) {
    QStringList rates;
    // A MARKDEFAULT that is not among the supported rates marks nothing.
    for (const int32_t rate : SupportedBaudRates)
        rates << (rate == markDefault ? QStringLiteral("%1 (по умолчанию)").arg(rate) : QString::number(rate));
    // The last rate is taken off so that "или" can stand before it instead of a comma. This needs
    // at least two rates: takeLast must not meet an empty list, and a single rate would leave
    // nothing in front of "или".
    const QString last = rates.takeLast();
    return QStringLiteral("%1 или %2").arg(rates.join(QStringLiteral(", ")), last);
}

namespace {

// "program, option, preview, ports или find"
QString CommandNames() {
    QStringList names;
    // Built from the Commands table, so a command added there appears in the refusals by itself.
    for (const CommandWord& command : Commands) names << QString::fromLatin1(command.name);
    const QString last = names.takeLast();
    return QStringLiteral("%1 или %2").arg(names.join(QStringLiteral(", ")), last);
}

// What the first walk must know about an option before its value is looked at: whether it takes
// one, and which commands accept it.
struct OptionRule {
    // With its dashes, compared exactly and case-sensitively. It must stay ASCII, since
    // ParseCommandLine finds the '=' after it in the raw bytes.
    const char* name;
    bool takesValue;
    // A mask tested against the bit of the command being parsed; no common bit means the option is
    // refused for that command.
    unsigned commands;
    bool preparation;  // one of PREP
};

// An option without a row here is refused as unknown. --help and --version have none because
// ParseCommandLine answers them before it consults the table. --align counts as preparation but
// also serves --text, which is why the text branch treats it apart.
constexpr OptionRule OptionRules[] = {
    {"--port", true, ForPrinter, false},
    {"--device", true, ForPrinter | ForFind, false},
    {"--baud", true, ForPrinter, false},
    {"--password-file", true, ForProgram, false},
    {"--json", false, ForPrinter | ForPorts | ForFind, false},
    {"--quiet", false, ForPrinter | ForFind, false},
    {"--all", false, ForFind, false},
    {"-o", true, ForPreview, false},
    {"--crop", false, ForPicture, true},
    {"--fit", false, ForPicture, true},
    {"--enlarge", false, ForPicture, true},
    {"--align", true, ForPicture, true},
    {"--valign", true, ForPicture, true},
    {"--method", true, ForPicture, true},
    {"--level", true, ForPicture, true},
    {"--invert", false, ForPicture, true},
    {"--trim", false, ForPicture, true},
    {"--crop-at", true, ForPicture, true},
    {"--invert-area", false, ForPicture, true},
    {"--text", true, ForPicture, false},
    {"--font", true, ForPicture, false},
    {"--size", true, ForPicture, false},
    {"--bold", false, ForPicture, false},
};

// One accepted spelling and the value it stands for. The order of the rows in a table is also the
// order in which a refusal lists them.
template <typename Value>
struct Word {
    const char* word;
    Value value;
};

constexpr Word<logo::Align> Aligns[] = {
    {"left", logo::Align::left}, {"center", logo::Align::center}, {"right", logo::Align::right}};
constexpr Word<logo::VAlign> VAligns[] = {
    {"top", logo::VAlign::top}, {"middle", logo::VAlign::middle}, {"bottom", logo::VAlign::bottom}};
constexpr Word<logo::Method> Methods[] = {
    {"exact", logo::Method::exact}, {"threshold", logo::Method::threshold}, {"dither", logo::Method::dither}};
constexpr Word<bool> OnOff[] = {{"on", true}, {"off", false}};

constexpr int PortCount = settings::LastComPort;  // COM1..COM8, as the window offers them

QString Quoted(const QString& text) { return QStringLiteral("«%1»").arg(text); }

// The words of TABLE as "a, b или c".
template <typename Value, std::size_t N>
QString Alternatives(const Word<Value> (&table)[N]) {
    QString text;
    for (std::size_t i = 0; i < N; ++i) {
        // With three words, the second gets a comma and the third "или". In a table of two, such
        // as OnOff, the second word is already the last, giving "on или off".
        if (i > 0) text += i + 1 == N ? QStringLiteral(" или ") : QStringLiteral(", ");
        text += QLatin1String(table[i].word);
    }
    return text;
}

// The match is exact and case-sensitive: "Left" finds nothing in Aligns.
template <typename Value, std::size_t N>
std::optional<Value> Lookup(const Word<Value> (&table)[N], const QString& word) {
    for (const Word<Value>& entry : table)
        if (word == QLatin1String(entry.word)) return entry.value;
    return std::nullopt;
}

// The pointer leads into the constant table, so it stays valid for the whole run; nullptr means
// the option is unknown.
const OptionRule* RuleFor(const QString& name) {
    for (const OptionRule& rule : OptionRules)
        if (name == QLatin1String(rule.name)) return &rule;
    return nullptr;
}

// A lone "-" is an ordinary argument. "--" does pass as an option here, so the caller must test
// for it before looking up a rule.
bool IsOption(const QString& argument) {
    return argument.startsWith(QLatin1Char('-')) && argument != QLatin1String("-");
}

// Reads a word of TABLE given to OPTION into VALUE, or says what it accepts.
template <typename Value, std::size_t N>
QString ReadWord(const QMap<QString, QString>& given, const char* option, const Word<Value> (&table)[N], Value& value) {
    const auto found = given.find(QLatin1String(option));
    // An option that was not given leaves VALUE as the caller had it, which is how the defaults
    // survive.
    if (found == given.end()) return {};
    const std::optional<Value> chosen = Lookup(table, *found);
    if (!chosen)
        return QStringLiteral("%1: %2, а не %3").arg(QLatin1String(option), Alternatives(table), Quoted(*found));
    value = *chosen;
    return {};
}

// "X,Y": two whole numbers from 0, the picture's pixel at the frame's top-left.
std::optional<QPoint> ReadOffset(const QString& text) {
    // Nine digits at most keep both toInt calls from overflowing: 999999999 is below the int limit
    // of 2147483647. A sign or a space is refused, and "120,40" gives the point (120, 40).
    static const QRegularExpression pair(QStringLiteral("^([0-9]{1,9}),([0-9]{1,9})$"));
    const QRegularExpressionMatch match = pair.match(text);
    if (!match.hasMatch()) return std::nullopt;
    return QPoint(match.captured(1).toInt(), match.captured(2).toInt());
}

// Contradictory options are refused before most values are read. After an error PREPARE may be
// half filled, so the caller keeps it only on success.
QString ReadPreparation(const QMap<QString, QString>& given, logo::PrepareOptions& prepare) {
    // --crop-at says where to crop, so it is a crop of its own.
    const bool crop = given.contains("--crop") || given.contains("--crop-at");
    // Must come before the general crop and fit check: CROP is also true for --crop-at alone, and
    // that message would name a --crop nobody typed.
    if (given.contains("--crop-at") && given.contains("--fit"))
        return QStringLiteral("--crop-at действует только с --crop");
    if (crop && given.contains("--fit")) return QStringLiteral("укажите либо --crop, либо --fit");
    if (crop && given.contains("--trim")) return QStringLiteral("--trim действует только с --fit");
    if (crop && given.contains("--enlarge")) return QStringLiteral("--enlarge действует только с --fit");
    if (crop && (given.contains("--align") || given.contains("--valign")))
        return QStringLiteral(
            "--align и --valign действуют только с --fit: при --crop рисунок стоит в левом верхнем углу");
    // Fit is the choice when neither size option is given.
    prepare.size = crop ? logo::Size::crop : logo::Size::fit;
    prepare.enlarge = given.contains("--enlarge");
    // --invert-area implies --invert, so it works on its own.
    prepare.invert = given.contains("--invert") || given.contains("--invert-area");
    prepare.invertArea = given.contains("--invert-area");
    prepare.trim = given.contains("--trim");
    if (given.contains("--crop-at")) {
        const std::optional<QPoint> at = ReadOffset(given["--crop-at"]);
        if (!at)
            return QStringLiteral("--crop-at: X,Y — два целых числа от 0, а не %1").arg(Quoted(given["--crop-at"]));
        prepare.cropAt = *at;
    }
    if (QString error = ReadWord(given, "--align", Aligns, prepare.align); !error.isEmpty()) return error;
    if (QString error = ReadWord(given, "--valign", VAligns, prepare.valign); !error.isEmpty()) return error;
    if (QString error = ReadWord(given, "--method", Methods, prepare.method); !error.isEmpty()) return error;
    if (given.contains("--level")) {
        // Has to follow the reading of --method. When --level comes without --method, the default
        // method in PrepareOptions decides whether it is accepted.
        if (prepare.method != logo::Method::threshold)
            return QStringLiteral("--level действует только с --method threshold");
        // toInt returns 0 for text that is no number, so the flag is what tells such text from a
        // typed 0.
        bool number = false;
        const int level = given["--level"].toInt(&number);
        if (!number || level < logo::MinLevel || level > logo::MaxLevel)
            return QStringLiteral("--level: число от %1 до %2, а не %3")
                .arg(logo::MinLevel)
                .arg(logo::MaxLevel)
                .arg(Quoted(given["--level"]));
        prepare.level = level;
    }
    return {};
}

// A text logo's lines: separated by "\n" as typed on a command line, or by
// a real line break.
QString ReadText(const QMap<QString, QString>& given, logo::TextLogoOptions& text) {
    QString typed = given["--text"];
    // The two typed characters, backslash and n, become one line break, so "A\nB" makes two lines.
    // A literal backslash followed by n therefore cannot be drawn.
    typed.replace(QLatin1String("\\n"), QLatin1String("\n"));
    text.lines = typed.split(QLatin1Char('\n'));
    // Tested after the replacement, so a text of nothing but "\n" and spaces is empty too. A blank
    // line between others is allowed and counts towards the limit.
    if (typed.trimmed().isEmpty()) return QStringLiteral("--text: текст пуст");
    if (text.lines.size() > logo::MaxTextLines)
        return QStringLiteral("--text: не больше %1 строк, а не %2").arg(logo::MaxTextLines).arg(text.lines.size());
    text.family = given.value(QStringLiteral("--font"));
    // An absent --font leaves the family empty, so only an empty value given on purpose, as in
    // "--font=", is refused.
    if (given.contains("--font") && text.family.isEmpty()) return QStringLiteral("--font: укажите семейство шрифта");
    if (given.contains("--size")) {
        bool number = false;
        text.size = given["--size"].toInt(&number);
        if (!number || text.size < logo::MinTextSize || text.size > logo::MaxTextSize)
            return QStringLiteral("--size: число от %1 до %2, а не %3")
                .arg(logo::MinTextSize)
                .arg(logo::MaxTextSize)
                .arg(Quoted(given["--size"]));
    }
    text.bold = given.contains("--bold");
    return ReadWord(given, "--align", Aligns, text.align);
}

// Runs for every command: options that do not belong to it were refused earlier, so their checks
// here find nothing. Words and numbers come from GIVEN, paths from GIVENBYTES, so that names keep
// their exact bytes.
QString ReadPrinterOptions(const QMap<QString, QString>& given, const QMap<QString, QByteArray>& givenBytes,
                           CommandLine& line) {
    if (given.contains("--port") && given.contains("--device"))
        return QStringLiteral("укажите либо --port, либо --device");
    if (given.contains("--port")) {
        // Any letter case but no leading zero: "com3" is port 3, "COM03" is refused.
        static const QRegularExpression comName(QStringLiteral("^COM([1-9][0-9]*)$"),
                                                QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch match = comName.match(given["--port"]);
        // Zero stands for a name that does not match and also for a number too large for int,
        // since toInt then returns 0. The range check below refuses both.
        const int number = match.hasMatch() ? match.captured(1).toInt() : 0;
        if (number < 1 || number > PortCount) {
            const QString refusal =
                QStringLiteral("--port: COM1..COM%1, а не %2").arg(PortCount).arg(Quoted(given["--port"]));
            // A device given for the port: the option that takes it.
            if (messages::IsDeviceName(given["--port"].toStdString()))
                return refusal + QStringLiteral("; устройство указывается так: --device %1").arg(given["--port"]);
            return refusal;
        }
        line.port = number;
    }
    if (given.contains("--device")) {
        line.device = givenBytes["--device"];
        if (line.device.isEmpty()) return QStringLiteral("--device: укажите путь к устройству");
        // Only a malformed network name stops the parse here; names of any other kind go on
        // unchanged.
        if (comm::ReadDeviceName(line.device.constData(), nullptr) == comm::DeviceNameKind::Malformed)
            return QStringLiteral("--device: неверное сетевое имя %1; ожидается %2")
                .arg(Quoted(QString::fromUtf8(line.device)), QString::fromUtf8(comm::NetworkNameForms));
    }
    if (given.contains("--baud")) {
        bool number = false;
        const int baud = given["--baud"].toInt(&number);
        if (!number || std::find(std::begin(SupportedBaudRates), std::end(SupportedBaudRates), baud) ==
                           std::end(SupportedBaudRates))
            return QStringLiteral("--baud: %1, а не %2").arg(BaudRateList(), Quoted(given["--baud"]));
        line.baud = baud;
    }
    if (given.contains("--password-file")) {
        // Stays unset when the option is absent, so the empty check concerns only a value such as
        // "--password-file=".
        line.passwordFile = givenBytes["--password-file"];
        if (line.passwordFile->isEmpty())
            return QStringLiteral("--password-file: укажите файл или - для стандартного ввода");
    }
    line.json = given.contains("--json");
    line.quiet = given.contains("--quiet");
    line.all = given.contains("--all");
    return {};
}

// Called only when there is no --text. The ports and find commands take no positional, option
// takes one word, and the others take one picture file.
QString ReadPositional(const QStringList& positional, CommandLine& line) {
    if (line.command == Command::ports || line.command == Command::find) {
        if (!positional.isEmpty()) return QStringLiteral("лишний аргумент %1").arg(Quoted(positional[0]));
        return {};
    }
    const QString what =
        line.command == Command::option ? QStringLiteral("on или off") : QStringLiteral("файл рисунка");
    if (positional.isEmpty()) return QStringLiteral("укажите %1").arg(what);
    if (positional.size() > 1) return QStringLiteral("лишний аргумент %1").arg(Quoted(positional[1]));
    if (line.command != Command::option) {
        line.image = positional[0];
        return {};
    }
    const std::optional<bool> printing = Lookup(OnOff, positional[0]);
    if (!printing) return QStringLiteral("option: %1, а не %2").arg(Alternatives(OnOff), Quoted(positional[0]));
    line.logoPrinting = *printing;
    return {};
}

// PARSED comes by value and goes back with the error added, so the --json flag and whatever was
// read before the failure are kept.
ParsedCommandLine Wrong(ParsedCommandLine parsed, const QString& error) {
    parsed.error = error;
    return parsed;
}

}  // namespace

ParsedCommandLine ParseCommandLine(const QByteArrayList& argumentBytes) {
    QStringList arguments;
    for (const QByteArray& bytes : argumentBytes) arguments << ArgumentText(bytes);
    ParsedCommandLine parsed;
    // Only what stands before the first "--" can ask for --json or --help; a file of that name may
    // follow it.
    const qsizetype optionsEnd = arguments.indexOf(QStringLiteral("--"));
    const QStringList options = optionsEnd < 0 ? arguments : arguments.mid(0, optionsEnd);
    // Read before anything can fail, so that every refusal below carries it.
    parsed.json = options.contains(QStringLiteral("--json"));
    CommandLine& line = parsed.line;

    // Wins over everything else, even an unknown command or a wrong option.
    if (options.contains(QStringLiteral("--help"))) {
        line.command = Command::help;
        return parsed;
    }
    // Also guards the uses of arguments[0] below.
    if (arguments.isEmpty()) return Wrong(parsed, QStringLiteral("укажите команду: %1").arg(CommandNames()));
    if (arguments[0] == QLatin1String("--version")) {
        line.command = Command::version;
        if (arguments.size() > 1) return Wrong(parsed, QStringLiteral("лишний аргумент %1").arg(Quoted(arguments[1])));
        return parsed;
    }
    // The command must be the first argument; an option typed before it is reported as an unknown
    // command.
    const auto command = std::find_if(std::begin(Commands), std::end(Commands),
                                      [&](const CommandWord& c) { return arguments[0] == QLatin1String(c.name); });
    if (command == std::end(Commands))
        return Wrong(parsed, QStringLiteral("неизвестная команда %1: %2").arg(Quoted(arguments[0]), CommandNames()));
    line.command = command->command;

    QMap<QString, QString> given;
    QMap<QString, QByteArray> givenBytes;  // the same values as argv's bytes
    QStringList positional;
    bool optionsEnded = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // After "--" everything is positional, which lets a picture be named "-x.png".
        if (optionsEnded || !IsOption(argument)) {
            positional << argument;
            continue;
        }
        if (argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        // Only long options may carry "=value". "-o=a.png" is looked up whole and so refused as
        // unknown. The first '=' splits: "--text=a=b" has the value "a=b".
        const qsizetype equals = argument.startsWith(QLatin1String("--")) ? argument.indexOf(QLatin1Char('=')) : -1;
        const QString name = equals < 0 ? argument : argument.left(equals);
        const OptionRule* rule = RuleFor(name);
        if (rule == nullptr) return Wrong(parsed, QStringLiteral("неизвестный параметр %1").arg(Quoted(name)));
        if (!(rule->commands & command->bit))
            return Wrong(parsed,
                         QStringLiteral("параметр %1 не относится к команде %2").arg(Quoted(name), command->name));
        // A repeated option is refused, rather than one value silently replacing the other.
        if (given.contains(name)) return Wrong(parsed, QStringLiteral("параметр %1 указан дважды").arg(Quoted(name)));
        QString value;
        QByteArray valueBytes;
        if (!rule->takesValue) {
            if (equals >= 0)
                return Wrong(parsed, QStringLiteral("параметр %1 не принимает значения").arg(Quoted(name)));
        } else if (equals >= 0) {
            value = argument.mid(equals + 1);
            // The name before '=' is ASCII, so its '=' is argv's first.
            valueBytes = argumentBytes[i].mid(argumentBytes[i].indexOf('=') + 1);
        } else if (i + 1 < arguments.size()) {
            // The next argument is taken whatever it looks like, so "--password-file -" works. The
            // index moves on here, and the line below relies on that to fetch the bytes of the
            // same argument.
            value = arguments[++i];
            valueBytes = argumentBytes[i];
        } else {
            return Wrong(parsed, QStringLiteral("параметру %1 нужно значение").arg(Quoted(name)));
        }
        // An option without a value is stored with an empty one; its presence in the map is what
        // counts.
        given.insert(name, value);
        givenBytes.insert(name, valueBytes);
    }

    const bool text = given.contains(QStringLiteral("--text"));
    if (!text && (given.contains("--font") || given.contains("--size") || given.contains("--bold")))
        return Wrong(parsed, QStringLiteral("--font, --size и --bold действуют только с --text"));
    if (text && !positional.isEmpty())
        return Wrong(parsed,
                     QStringLiteral("с --text файл рисунка не нужен: лишний аргумент %1").arg(Quoted(positional[0])));
    if (text) {
        // Finds the first offender in table order, not in the order typed. --align is let through
        // because ReadText uses it to place the lines.
        const auto preparation =
            std::find_if(std::begin(OptionRules), std::end(OptionRules), [&](const OptionRule& rule) {
                return rule.preparation && QLatin1String(rule.name) != QLatin1String("--align") &&
                       given.contains(QLatin1String(rule.name));
            });
        if (preparation != std::end(OptionRules))
            return Wrong(parsed, QStringLiteral("%1 не действует с --text: текст рисуется прямо в 432 × 96 точек")
                                     .arg(QLatin1String(preparation->name)));
        logo::TextLogoOptions drawn;
        if (QString error = ReadText(given, drawn); !error.isEmpty()) return Wrong(parsed, error);
        line.text = drawn;
        // ReadText has used it already. Left in the map, it would count as a preparation option
        // below and give a text logo picture preparation settings.
        given.remove(QStringLiteral("--align"));
    } else if (QString error = ReadPositional(positional, line); !error.isEmpty()) {
        return Wrong(parsed, error);
    }
    if (QString error = ReadPrinterOptions(given, givenBytes, line); !error.isEmpty()) return Wrong(parsed, error);
    if (line.command == Command::preview) {
        // A missing -o and an empty one both give an empty value, hence one refusal for the two.
        line.output = givenBytes.value(QStringLiteral("-o"));
        if (line.output.isEmpty()) return Wrong(parsed, QStringLiteral("preview: укажите файл PNG: -o ВЫХОД.png"));
    }
    // line.prepare is set only when at least one preparation option was typed. "--invert" alone is
    // enough: it yields a full set with fit and the remaining defaults.
    const bool preparationGiven = std::any_of(
        std::begin(OptionRules), std::end(OptionRules),
        [&](const OptionRule& rule) { return rule.preparation && given.contains(QLatin1String(rule.name)); });
    if (preparationGiven) {
        logo::PrepareOptions prepare;
        if (QString error = ReadPreparation(given, prepare); !error.isEmpty()) return Wrong(parsed, error);
        line.prepare = prepare;
    }
    return parsed;
}
