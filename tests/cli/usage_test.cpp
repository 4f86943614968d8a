// The command line: every mistake ends with exit 2 and says what is wrong,
// before anything is read or sent.
#include "cli_test.h"

#include <QJsonObject>
#include <cctype>

namespace {

// Runs the command-line program as a child and judges it only by exit code, stdout and stderr. A
// table of wrong command lines drives one parameterised test, which expects the same outcome for
// each row and a message of the row's own. The tests after it cover what the table cannot: the
// report of a usage error under --json, the help text, and the `--` that ends the options. They
// depend on no printer and on no order among themselves.
struct UsageCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* says;  // a part of the message on stderr
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// UsageCase. Without it a failing row would be shown as raw bytes instead of its name.
void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds GetParam() to the CliTest fixture without bringing in a second
// ::testing::Test base, which TestWithParam would do.
class UsageError : public CliTest, public ::testing::WithParamInterface<UsageCase> {};

// The checks are EXPECT, not ASSERT, so a row with the wrong exit code still shows what was
// printed. No row creates the pictures it names: a missing picture ends with 4, as the `--` test
// below shows, so exit 2 also proves that the line was refused before the file was opened.
TEST_P(UsageError, ExitsTwoAndSaysWhy) {
    const CliRun run = RunCli(GetParam().arguments);
    EXPECT_EQ(run.exitCode, 2);
    // A substring search, so a row may quote just the part that tells its mistake apart, such as
    // "а не «fast»"; the words around it are then free to change.
    EXPECT_NE(run.err.find(GetParam().says), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("fplogo-cli --help"), std::string::npos) << run.err;
    // No row makes a valid request for a report. The one with `--json=yes` is itself the mistake,
    // and it too must leave stdout empty.
    EXPECT_TRUE(run.out.empty()) << run.out;
}

// The last argument turns each name into a test name such as
// Lines/UsageError.ExitsTwoAndSaysWhy/NoCommand, so names must be unique and made of letters and
// digits. Limits are tried one step outside: 256 for a level of 0 to 255, 97 for a size of 6 to
// 96, COM9 after COM8. Both spellings of a value appear, and `--baud 9600 --baud=19200` counts as
// a repeat. In FourLines the doubled backslash hands the program a backslash and an n, so the
// program itself splits the text into lines.
INSTANTIATE_TEST_SUITE_P(
    Lines, UsageError,
    ::testing::Values(
        UsageCase{"NoCommand", {}, "укажите команду"},
        UsageCase{"UnknownCommand", {"burn", "x.bmp"}, "неизвестная команда «burn»"},
        UsageCase{"OptionBeforeCommand", {"--quiet", "program", "x.bmp"}, "неизвестная команда «--quiet»"},
        UsageCase{"UnknownOption", {"program", "x.bmp", "--speed", "9600"}, "неизвестный параметр «--speed»"},
        UsageCase{"PasswordOnTheCommandLine",
                  {"program", "x.bmp", "--password", "5281"},
                  "неизвестный параметр «--password»"},
        UsageCase{"OptionOfAnotherCommand",
                  {"preview", "x.bmp", "-o", "y.png", "--baud", "9600"},
                  "параметр «--baud» не относится к команде preview"},
        UsageCase{
            "PreparationForOption", {"option", "on", "--invert"}, "параметр «--invert» не относится к команде option"},
        UsageCase{"MissingValue", {"program", "x.bmp", "--baud"}, "параметру «--baud» нужно значение"},
        UsageCase{"ValueForAFlag", {"program", "x.bmp", "--json=yes"}, "параметр «--json» не принимает значения"},
        UsageCase{"RepeatedOption",
                  {"program", "x.bmp", "--baud", "9600", "--baud=19200"},
                  "параметр «--baud» указан дважды"},
        UsageCase{"UnsupportedBaud",
                  {"program", "x.bmp", "--baud", "38400"},
                  "--baud: 9600, 19200, 57600 или 115200, а не «38400»"},
        UsageCase{"BaudNotANumber", {"option", "on", "--baud=fast"}, "а не «fast»"},
        UsageCase{"PortBeyondCom8", {"program", "x.bmp", "--port", "COM9"}, "--port: COM1..COM8, а не «COM9»"},
        UsageCase{"PortThatIsADevice", {"option", "off", "--port", "/dev/ttyS0"}, "а не «/dev/ttyS0»"},
        UsageCase{"PortThatIsADeviceNamesDevice",
                  {"program", "x.bmp", "--port", "/dev/ttyUSB0"},
                  "--port: COM1..COM8, а не «/dev/ttyUSB0»; устройство указывается так: --device /dev/ttyUSB0"},
        UsageCase{"PortAndDevice",
                  {"program", "x.bmp", "--port", "COM2", "--device", "/dev/ttyUSB0"},
                  "либо --port, либо --device"},
        UsageCase{"EmptyDevice", {"option", "on", "--device="}, "--device: укажите путь"},
        UsageCase{"EmptyPasswordFile", {"program", "x.bmp", "--password-file", ""}, "--password-file: укажите файл"},
        UsageCase{"CropAndFit", {"preview", "x.bmp", "-o", "y.png", "--crop", "--fit"}, "либо --crop, либо --fit"},
        UsageCase{
            "EnlargeAfterCrop", {"program", "x.bmp", "--crop", "--enlarge"}, "--enlarge действует только с --fit"},
        UsageCase{"PlacementAfterCrop",
                  {"program", "x.bmp", "--crop", "--valign", "top"},
                  "--align и --valign действуют только с --fit"},
        UsageCase{"UnknownMethod",
                  {"program", "x.bmp", "--method", "halftone"},
                  "--method: exact, threshold или dither, а не «halftone»"},
        UsageCase{"UnknownAlign",
                  {"program", "x.bmp", "--align", "middle"},
                  "--align: left, center или right, а не «middle»"},
        UsageCase{"UnknownVAlign",
                  {"program", "x.bmp", "--valign", "center"},
                  "--valign: top, middle или bottom, а не «center»"},
        UsageCase{"LevelAbove255", {"program", "x.bmp", "--level", "256"}, "--level: число от 0 до 255, а не «256»"},
        UsageCase{"LevelBelowZero", {"preview", "x.bmp", "-o", "y.png", "--level=-1"}, "а не «-1»"},
        UsageCase{"LevelNotANumber", {"program", "x.bmp", "--level", "half"}, "а не «half»"},
        UsageCase{"LevelWithoutThreshold",
                  {"program", "x.bmp", "--method", "dither", "--level", "100"},
                  "--level действует только с --method threshold"},
        UsageCase{"TrimAfterCrop", {"program", "x.bmp", "--crop", "--trim"}, "--trim действует только с --fit"},
        UsageCase{"CropAtWithFit",
                  {"preview", "x.bmp", "-o", "y.png", "--fit", "--crop-at", "1,2"},
                  "--crop-at действует только с --crop"},
        UsageCase{"CropAtOneNumber",
                  {"program", "x.bmp", "--crop-at", "10"},
                  "--crop-at: X,Y — два целых числа от 0, а не «10»"},
        UsageCase{"CropAtNegative", {"program", "x.bmp", "--crop-at=-1,0"}, "а не «-1,0»"},
        UsageCase{"CropAtSpaced", {"program", "x.bmp", "--crop-at", "1, 2"}, "а не «1, 2»"},
        UsageCase{"InvertAreaForOption",
                  {"option", "on", "--invert-area"},
                  "параметр «--invert-area» не относится к команде option"},
        UsageCase{"TextAndPicture",
                  {"program", "x.bmp", "--text", "Касса"},
                  "с --text файл рисунка не нужен: лишний аргумент «x.bmp»"},
        UsageCase{"EmptyText", {"preview", "--text", "", "-o", "y.png"}, "--text: текст пуст"},
        UsageCase{
            "FourLines", {"preview", "--text", "1\\n2\\n3\\n4", "-o", "y.png"}, "--text: не больше 3 строк, а не 4"},
        UsageCase{"FontWithoutText",
                  {"program", "x.bmp", "--font", "DejaVu Serif"},
                  "--font, --size и --bold действуют только с --text"},
        UsageCase{"SizeTooLarge",
                  {"preview", "--text", "Касса", "--size", "97", "-o", "y.png"},
                  "--size: число от 6 до 96, а не «97»"},
        UsageCase{"TextWithPreparation", {"program", "--text", "Касса", "--invert"}, "--invert не действует с --text"},
        UsageCase{"TextAlignWord",
                  {"program", "--text", "Касса", "--align", "top"},
                  "--align: left, center или right, а не «top»"},
        UsageCase{"ProgramWithoutPicture", {"program", "--port", "COM1"}, "укажите файл рисунка"},
        UsageCase{"TwoPictures", {"program", "a.bmp", "b.bmp"}, "лишний аргумент «b.bmp»"},
        UsageCase{"OptionWithoutWord", {"option"}, "укажите on или off"},
        UsageCase{"OptionYes", {"option", "yes"}, "option: on или off, а не «yes»"},
        UsageCase{"PreviewWithoutOutput", {"preview", "x.bmp"}, "preview: укажите файл PNG"},
        UsageCase{"VersionWithMore", {"--version", "program"}, "лишний аргумент «program»"},
        UsageCase{"PortsWithAnArgument", {"ports", "COM1"}, "лишний аргумент «COM1»"},
        UsageCase{"PortOfPorts", {"ports", "--port", "COM1"}, "параметр «--port» не относится к команде ports"}),
    [](const auto& info) { return std::string(info.param.name); });

// The wrong word stands before `--json`, so the request for a report must be honoured even when
// the mistake comes first.
TEST_F(CliTest, AUsageErrorStillGivesTheJsonAskedFor) {
    const CliRun run = RunCli({"option", "maybe", "--json"});
    EXPECT_EQ(run.exitCode, 2);
    const QJsonObject report = ReportOf(run);
    EXPECT_EQ(report["ok"], false);
    EXPECT_EQ(report["exit_code"], 2);
    EXPECT_EQ(report["message"], "option: on или off, а не «maybe»");
    // isNull() is false for a key that is absent, so these two lines require the fields to be
    // present and null, not merely left out.
    EXPECT_TRUE(report["device"].isNull());
    EXPECT_TRUE(report["status"].isNull());
}

TEST_F(CliTest, HelpGoesToStdout) {
    // `program` without a picture is a usage error in the table above; with `--help` the same line
    // must succeed.
    const CliRun help = RunCli({"program", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    // rfind with position 0 can match only at the very start, so this is a "starts with" check.
    EXPECT_EQ(help.out.rfind("Использование:\n", 0), 0u) << help.out;
    for (const char* word : {"program", "option", "preview", "ports", "--password-file", "--method", "130"})
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
    EXPECT_TRUE(help.err.empty());
}

// True when `text` holds `option` as a word of its own: "--crop" in
// "--crop-at" does not count.
bool Names(const std::string& text, const std::string& option) {
    // Searching on from at + 1 lets a later whole word count after a longer one was passed over.
    // In "--crop-at X,Y --crop" the hit at 0 is followed by '-' and rejected; the hit at 14 ends
    // the text and gives true.
    for (std::size_t at = text.find(option); at != std::string::npos; at = text.find(option, at + 1)) {
        const std::size_t end = at + option.size();
        // The cast is needed because the help holds Cyrillic in UTF-8: where char is signed those
        // bytes are negative, and isalnum is undefined for them.
        if (end == text.size() || !(std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '-'))
            return true;
    }
    return false;
}

// Every option the command line takes is named in the help, the text
// logo's among them.
TEST_F(CliTest, HelpNamesEveryOption) {
    const CliRun help = RunCli({"--help"});
    // Stops here on failure, since otherwise every option would be reported as missing.
    ASSERT_EQ(help.exitCode, 0);
    // This list is kept by hand: an option added to the program is covered only once it is added
    // here. `--crop` and `--invert` are why Names is used, as `--crop-at` and `--invert-area`
    // would satisfy a plain search.
    for (const char* option :
         {"--port",    "--device",      "--baud",  "--password-file", "--json",   "--quiet", "-o",       "--crop",
          "--fit",     "--enlarge",     "--align", "--valign",        "--method", "--level", "--invert", "--trim",
          "--crop-at", "--invert-area", "--text",  "--font",          "--size",   "--bold",  "--all"})
        EXPECT_TRUE(Names(help.out, option)) << option;
    // Matched with its exact column spacing, so realigning the help means changing this line. The
    // range is the one the SizeTooLarge row enforces.
    EXPECT_NE(help.out.find("--size N                  высота шрифта в точках, 6..96 (по умолчанию 32)"),
              std::string::npos)
        << help.out;
}

// The help ends with where the guide is installed, and the package puts it
// there.
TEST_F(CliTest, HelpEndsWithTheGuide) {
    const CliRun help = RunCli({"--help"});
    ASSERT_EQ(help.exitCode, 0);
    // Without trimming, a final newline would make the last section below an empty string.
    const QString text = QString::fromStdString(help.out).trimmed();
    const QString last = text.section(QLatin1Char('\n'), -1);
    EXPECT_TRUE(last.startsWith(QStringLiteral("Руководство: /"))) << qPrintable(last);
    // Only the tail of the path is fixed, so the test holds for any install prefix; the check
    // above requires the path to be absolute.
    EXPECT_TRUE(last.contains(QStringLiteral("/share/doc/fplogo/guide/guide.html"))) << qPrintable(last);
    EXPECT_TRUE(last.contains(QStringLiteral("man -L ru fplogo-cli"))) << qPrintable(last);
}

TEST_F(CliTest, OptionsEndAtDoubleDash) {
    // A picture whose name starts with a dash is still a picture.
    const CliRun run = RunCli({"preview", "-o", path("out.png"), "--", "--crop"});
    // Exit 4, not 2, shows that the line was accepted and the failure came from opening the
    // picture. Read as an option, `--crop` would have left preview without a picture.
    EXPECT_EQ(run.exitCode, 4);
    EXPECT_NE(run.err.find("Не удаётся открыть файл --crop"), std::string::npos) << run.err;
}

}  // namespace
