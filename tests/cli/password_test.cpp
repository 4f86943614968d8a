// The programming password: from --password-file (a file only its owner can
// read, or "-" for standard input), else FPLOGO_PASSWORD, else the window's
// setting. A refused source ends with exit 2 before anything is sent, and the
// password itself is never printed.
#include "cli_test.h"
#include "emulator_process.h"

#include <QDir>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr const char* PrinterPassword = "470815";

enum class Given { nothing, file, fileNamedInWindows1251, standardInput, missingFile, folder };

struct PasswordCase {
    const char* name;
    Given given;
    std::string text;  // of the file, or standard input
    unsigned fileMode;
    const char* environment;  // FPLOGO_PASSWORD; nullptr: unset
    const char* settings;     // the per-user settings file; nullptr: none
    unsigned settingsMode;
    int exitCode;
    const char* says;  // a part of stderr; "" for nothing in particular
};

void PrintTo(const PasswordCase& c, std::ostream* os) { *os << c.name; }

class PasswordSource : public CliTest, public ::testing::WithParamInterface<PasswordCase> {};

TEST_P(PasswordSource, IsUsedOrRefusedWithWhy) {
    const PasswordCase& c = GetParam();
    QImage picture(16, 1, QImage::Format_RGB32);
    picture.fill(Qt::black);
    EmulatorProcess printer({"--password", PrinterPassword});
    std::vector<std::string> arguments = {"program", writePicture(picture, "logo.bmp"), "--device",
                                          printer.slavePath()};
    CliProcess::Setup setup;

    switch (c.given) {
    case Given::nothing: break;
    case Given::file:
        arguments.insert(arguments.end(), {"--password-file", writeFile("password", c.text, c.fileMode)});
        break;
    case Given::fileNamedInWindows1251: {
        // "пароль", as a Windows machine's archive may name it: not UTF-8.
        // Joined as bytes: a QString would put U+FFFD in place of them.
        const std::string name = folder.path().toStdString() + "/\xEF\xE0\xF0\xEE\xEB\xFC";
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL, c.fileMode);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, c.text.data(), c.text.size()), static_cast<ssize_t>(c.text.size()));
        ::close(fd);
        arguments.insert(arguments.end(), {"--password-file", name});
        break;
    }
    case Given::standardInput:
        arguments.insert(arguments.end(), {"--password-file", "-"});
        setup.input = c.text;
        break;
    case Given::missingFile: arguments.insert(arguments.end(), {"--password-file", path("none")}); break;
    case Given::folder: arguments.insert(arguments.end(), {"--password-file", path("")}); break;
    }
    if (c.environment) setup.environment.push_back(std::string("FPLOGO_PASSWORD=") + c.environment);
    if (c.settings) {
        ASSERT_TRUE(QDir(folder.path()).mkpath(".config/fplogo"));
        writeFile(".config/fplogo/fplogo.conf", c.settings, c.settingsMode);
    }

    const CliRun run = RunCli(arguments, setup);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find(PrinterPassword), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("9999"), std::string::npos) << run.err;
    if (c.exitCode == 2) {
        EXPECT_TRUE(printer.logLines().empty());
    }
}

constexpr unsigned OwnerOnly = 0600;

INSTANTIATE_TEST_SUITE_P(
    Sources, PasswordSource,
    ::testing::Values(
        PasswordCase{"FileOwnerOnly", Given::file, "470815\n", OwnerOnly, nullptr, nullptr, 0, 0, "Успешно!"},
        PasswordCase{"FileFirstLineOnly", Given::file, "470815\r\nsecond line\n", OwnerOnly, nullptr, nullptr, 0, 0,
                     ""},
        PasswordCase{"FileWithoutLineEnd", Given::file, "470815", OwnerOnly, nullptr, nullptr, 0, 0, ""},
        PasswordCase{"FileNameNotUtf8", Given::fileNamedInWindows1251, "470815\n", OwnerOnly, nullptr, nullptr, 0, 0,
                     "Успешно!"},
        PasswordCase{"StandardInput", Given::standardInput, "470815\n", 0, nullptr, nullptr, 0, 0, ""},
        PasswordCase{"FileBeforeEnvironment", Given::file, "470815\n", OwnerOnly, "9999", nullptr, 0, 0, ""},
        PasswordCase{"Environment", Given::nothing, "", 0, "470815", "password=9999\n", OwnerOnly, 0, ""},
        PasswordCase{"SettingsOfTheWindow", Given::nothing, "", 0, nullptr, "# mine\npassword=470815\n", OwnerOnly, 0,
                     ""},
        // The window ignores a settings file others can read, and so does the
        // tool: the shipped default then goes out, which this printer refuses.
        PasswordCase{"OpenSettingsIgnored", Given::nothing, "", 0, nullptr, "password=470815\n", 0644, 1, "chmod 600"},
        PasswordCase{"FileReadableByOthers", Given::file, "470815\n", 0644, nullptr, nullptr, 0, 2,
                     "(права 644); выполните chmod 600"},
        PasswordCase{"FileWritableByTheGroup", Given::file, "470815\n", 0620, nullptr, nullptr, 0, 2, "(права 620)"},
        PasswordCase{"MissingFile", Given::missingFile, "", 0, nullptr, nullptr, 0, 2,
                     "нет такого файла или папки (ENOENT)"},
        PasswordCase{"Folder", Given::folder, "", 0, nullptr, nullptr, 0, 2, "это не обычный файл"},
        PasswordCase{"EmptyFile", Given::file, "", OwnerOnly, "470815", nullptr, 0, 2, "пусто"},
        PasswordCase{"EmptyStandardInput", Given::standardInput, "", 0, nullptr, nullptr, 0, 2,
                     "пароль не прочитан со стандартного ввода: пусто"},
        PasswordCase{"LongerThanTheWindowTakes", Given::file, "4708151\n", OwnerOnly, nullptr, nullptr, 0, 2,
                     "пароль длиннее 6 символов"},
        PasswordCase{"NotInWindows1251", Given::file, "日本\n", OwnerOnly, nullptr, nullptr, 0, 2, "Windows-1251"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
