// fplogo-cli.exe end to end under Wine, against the printer emulator on a COM
// port: the logo stored bit for bit as the preview shows it, the print
// option, the exit codes, the password from a pipe, the port listing.
#include "cli_run.h"
#include "test_printer.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

namespace {

// The test's printer as COM1, by the environment mapping.
QProcessEnvironment PrinterAsCom1() {
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("FPLOGO_COM1"), QStringLiteral("COM%1").arg(TestPrinterPort()));
    return environment;
}

QImage PrinterLogo() { return QImage(QString::fromStdString(TestPrinterPng())).convertToFormat(QImage::Format_RGB32); }

TEST(CliOnComPort, ProgramStoresWhatPreviewShows) {
    ASSERT_GT(TestPrinterPort(), 0);
    QTemporaryDir folder;
    const QString preview = folder.filePath(QStringLiteral("preview.png"));
    const QString picture = SourceFile(QStringLiteral("samples/logo.bmp"));
    const CliRun previewRun = RunCli({QStringLiteral("preview"), picture, QStringLiteral("-o"), preview});
    ASSERT_EQ(previewRun.exitCode, 0) << previewRun.err.constData();

    const CliRun run = RunCli({QStringLiteral("program"), picture, QStringLiteral("--json"), QStringLiteral("--quiet")},
                              PrinterAsCom1());
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    const QJsonObject report = run.Json();
    EXPECT_TRUE(report["ok"].toBool());
    EXPECT_EQ(report["rows_total"].toInt(), 96);
    EXPECT_EQ(report["rows_confirmed"].toInt(), 96);
    EXPECT_TRUE(report["failed_row"].isNull());

    const QImage stored = PrinterLogo();
    const QImage shown = QImage(preview).convertToFormat(QImage::Format_RGB32);
    const QImage source = QImage(picture).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(stored.size(), QSize(432, 96));
    ASSERT_EQ(shown.size(), QSize(432, 96));
    ASSERT_EQ(source.size(), QSize(432, 96));
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 432; ++x) {
            ASSERT_EQ(qGray(stored.pixel(x, y)), qGray(shown.pixel(x, y))) << x << "," << y;
            ASSERT_EQ(qGray(stored.pixel(x, y)) < 128, qGray(source.pixel(x, y)) < 128) << x << "," << y;
        }
}

TEST(CliOnComPort, OptionSwitchesThePrinting) {
    ASSERT_GT(TestPrinterPort(), 0);
    struct Case {
        const char* word;
        const char* stored;
    };
    for (const Case c : {Case{"on", "on"}, Case{"off", "off"}}) {
        const CliRun run =
            RunCli({QStringLiteral("option"), QString::fromLatin1(c.word), QStringLiteral("--json")}, PrinterAsCom1());
        EXPECT_EQ(run.exitCode, 0) << run.err.constData();
        EXPECT_TRUE(run.Json()["ok"].toBool());
        EXPECT_EQ(PrinterLogo().text(QStringLiteral("LogoPrinting")), QString::fromLatin1(c.stored));
    }
}

TEST(CliOnComPort, APasswordFromAPipeIsUsedAndAWrongOneRefused) {
    ASSERT_GT(TestPrinterPort(), 0);
    const QString picture = SourceFile(QStringLiteral("samples/logo.bmp"));
    const QStringList args{QStringLiteral("program"),         picture,
                           QStringLiteral("--password-file"), QStringLiteral("-"),
                           QStringLiteral("--json"),          QStringLiteral("--quiet")};
    const CliRun wrong = RunCli(args, PrinterAsCom1(), "1111\n");
    EXPECT_EQ(wrong.exitCode, 1) << wrong.err.constData();
    EXPECT_EQ(wrong.Json()["failed_row"].toInt(-1), 0);
    EXPECT_EQ(wrong.Json()["status"].toString(), QStringLiteral("00000020"));
}

struct ExitCase {
    const char* name;
    QStringList args;
    const char* com1;  // FPLOGO_COM1, "" for the test's printer
    int exitCode;
    const char* said;  // part of what stderr says
};

void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

class CliExit : public testing::TestWithParam<ExitCase> {};

TEST_P(CliExit, SaysWhyInRussian) {
    const ExitCase& c = GetParam();
    QProcessEnvironment environment = PrinterAsCom1();
    if (c.com1[0] != '\0') environment.insert(QStringLiteral("FPLOGO_COM1"), QString::fromUtf8(c.com1));
    const CliRun run = RunCli(c.args, environment);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_NE(QString::fromUtf8(run.err).indexOf(QString::fromUtf8(c.said)), -1) << run.err.constData();
}

INSTANTIATE_TEST_SUITE_P(
    Codes, CliExit,
    testing::Values(ExitCase{"Usage", {QStringLiteral("program")}, "", 2, "справка: fplogo-cli --help"},
                    ExitCase{"NoSuchPort",
                             {QStringLiteral("option"), QStringLiteral("on")},
                             "COM249",
                             3,
                             "нет такого файла или папки (ошибка Windows 2)"},
                    ExitCase{"NotAPort",
                             {QStringLiteral("option"), QStringLiteral("on")},
                             "C:\\windows\\win.ini",
                             3,
                             "Это не последовательный порт"},
                    ExitCase{"NoPicture",
                             {QStringLiteral("program"), QStringLiteral("C:\\no-such-picture.bmp")},
                             "",
                             4,
                             "нет такого файла или папки"},
                    // A Cyrillic name through the system's own command line, and
                    // the whole line, with the Windows code as a port's failure has it.
                    ExitCase{"NoCyrillicPicture",
                             {QStringLiteral("program"), QStringLiteral("C:\\нет рисунка.bmp")},
                             "",
                             4,
                             "Не удаётся открыть файл C:\\нет рисунка.bmp: нет такого файла или папки "
                             "(ошибка Windows 2)\r\n"},
                    ExitCase{"PreviewIntoNoFolder",
                             {QStringLiteral("preview"), SourceFile(QStringLiteral("samples/logo.bmp")),
                              QStringLiteral("-o"), QStringLiteral("C:\\нет папки\\логотип.png")},
                             "",
                             4,
                             "C:\\нет папки\\логотип.png не записан: нет такого файла или папки "
                             "(ошибка Windows 3)\r\n"},
                    ExitCase{"NoPasswordFile",
                             {QStringLiteral("program"), SourceFile(QStringLiteral("samples/logo.bmp")),
                              QStringLiteral("--password-file"), QStringLiteral("C:\\нет пароля.txt")},
                             "",
                             2,
                             "пароль не прочитан из файла C:\\нет пароля.txt: нет такого файла или папки "
                             "(ошибка Windows 2)\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The search's line for a device that does not open says the reason in the
// form the port's own failure has on Windows.
TEST(CliFind, ADeviceThatDoesNotOpenIsToldWithTheWindowsCode) {
    const CliRun run = RunCli({QStringLiteral("find"), QStringLiteral("--device"), QStringLiteral("COM249")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(QString::fromUtf8(run.out).indexOf(
                  "Проверено:\r\nCOM249: не открывается (нет такого файла или папки (ошибка Windows 2))\r\n"),
              -1)
        << run.out.constData();
}

TEST(CliPorts, ListsTheMappingAndLeavesWhatWindowsCannotTellNull) {
    const QProcessEnvironment environment = PrinterAsCom1();
    const CliRun run = RunCli({QStringLiteral("ports"), QStringLiteral("--json")}, environment);
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    const QJsonObject listing = run.Json();
    const QJsonArray ports = listing["com_ports"].toArray();
    ASSERT_EQ(ports.size(), 8);
    const QJsonObject com1 = ports[0].toObject();
    EXPECT_EQ(com1["port"].toString(), QStringLiteral("COM1"));
    EXPECT_EQ(com1["device"].toString(), QStringLiteral("COM%1").arg(TestPrinterPort()));
    EXPECT_EQ(com1["source"].toString(), QStringLiteral("environment"));
    // Whether it exists is the system's device list; Wine lists only the
    // ports its prefix had when it started, not the test's new one.
    EXPECT_TRUE(com1["exists"].isBool());
    const QJsonObject com2 = ports[1].toObject();
    EXPECT_EQ(com2["device"].toString(), QStringLiteral("\\\\.\\COM2"));
    EXPECT_EQ(com2["source"].toString(), QStringLiteral("default"));
    for (const QJsonValue device : listing["devices"].toArray()) {
        const QJsonObject object = device.toObject();
        EXPECT_TRUE(object["path"].toString().startsWith(QStringLiteral("COM")));
        for (const char* unknown : {"may_open", "holders", "stable_name", "missing_group"})
            EXPECT_TRUE(object[QLatin1String(unknown)].isNull()) << unknown;
    }
}

}  // namespace

// The help names Windows's ports and settings folders, nothing of Linux.
TEST(CliHelp, NamesWindowsPortsAndSettingsFolders) {
    const CliRun run = RunCli({QStringLiteral("--help")});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    // Windows text: lines end in CR LF.
    const QString help = QString::fromUtf8(run.out).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const char* named : {"\\\\.\\COMn", "COM12", "%APPDATA%\\fplogo\\fplogo.conf", "%USERPROFILE%",
                              "%PROGRAMDATA%\\fplogo\\fplogo-defaults.conf"})
        EXPECT_TRUE(help.contains(QLatin1String(named))) << named;
    for (const char* foreign : {"/dev/", "chmod", "dialout"})
        EXPECT_FALSE(help.contains(QLatin1String(foreign))) << foreign;
    // It ends with where the guide is: beside the program, and in the Start menu.
    EXPECT_TRUE(
        help.trimmed().section(QStringLiteral("\n\n"), -1).startsWith(QStringLiteral("Руководство: guide\\guide.html")))
        << qPrintable(help);
}

// The text logo's options are in the help, as every other option is.
TEST(CliHelp, NamesTheTextLogosOptions) {
    const CliRun run = RunCli({QStringLiteral("--help")});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    const QString help = QString::fromUtf8(run.out);
    for (const char* option : {"--text ", "--font ", "--size ", "--bold "})
        EXPECT_TRUE(help.contains(QLatin1String(option))) << option;
}

// A text logo starts Qt's GUI part; none of its English notes reaches the
// operator's stderr.
TEST(CliPreview, ATextLogoSaysNothingOfQtsOwn) {
    QTemporaryDir folder;
    const CliRun run = RunCli({QStringLiteral("preview"), QStringLiteral("--text"), QStringLiteral("X"),
                               QStringLiteral("-o"), folder.filePath(QStringLiteral("x.png"))});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(run.err, QByteArray());
}

// The window's --help, read through a pipe (the window program has no
// console of its own), names Windows's ports and settings, nothing of Linux.
TEST(WindowHelp, NamesWindowsPortsAndSettings) {
    const CliRun run = RunProgram(QStringLiteral("fplogo.exe"), {QStringLiteral("--help")});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    const QString help = QString::fromUtf8(run.out);
    for (const char* named : {"\\\\.\\COMn", "%APPDATA%\\fplogo\\fplogo.conf", "guide\\guide.html"})
        EXPECT_TRUE(help.contains(QLatin1String(named))) << named << "\n" << qPrintable(help);
    for (const char* foreign : {"/dev/", "~/.config", "man fplogo", "manual\\", "-platform"})
        EXPECT_FALSE(help.contains(QLatin1String(foreign))) << foreign;
}
