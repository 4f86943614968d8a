// What fplogo-cli refuses before a byte reaches a device nobody chose: the
// program's own terminal, and every port while the settings file is there
// but cannot be read. And every refusal is said in Russian.
#include "cli_test.h"
#include "emulator_process.h"

#include <QDir>

#include <functional>
#include <regex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs the tool against settings files, device names and paths that it must refuse, then checks
// the exit code and the text on stderr. The tests write their files into CliTest's folder before
// RunCli starts the tool, because the settings are looked up there. An emulated printer stands
// behind the mapped port, and its empty log proves that no refused command reached it. The last
// test passes each message through EnglishIn, which strips the permitted Latin words and returns
// the first one left over.
std::vector<std::string> Command(std::vector<std::string> command, const std::vector<std::string>& more) {
    command.insert(command.end(), more.begin(), more.end());
    return command;
}

class SettingsRefusal : public CliTest {
protected:
    // Makes the parent folder but not the file, so a case can put a FIFO or a link at that path.
    // The check is an EXPECT because a fatal ASSERT cannot be used in a function that returns a
    // value.
    std::string settingsFile() {
        EXPECT_TRUE(QDir(folder.path()).mkpath(".config/fplogo"));
        return path(".config/fplogo/fplogo.conf");
    }
};

TEST_F(SettingsRefusal, AnUnreadableSettingsFileMapsNoPort) {
    EmulatorProcess printer;
    const struct {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* why;
    } cases[] = {
        {"fifo", [](const std::string& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "это не обычный файл"},
        {"link_to_dev_zero", [](const std::string& file) { ASSERT_EQ(::symlink("/dev/zero", file.c_str()), 0); },
         "это не обычный файл"},
        {"ten_megabytes_naming_the_printer",
         [&](const std::string&) {
             // The first line maps COM1 to the live emulator, so a reader that settled for the
             // start of the file would find a working port. The filler adds 10 << 20 = 10485760
             // bytes, far over the 16384 allowed.
             writeFile(".config/fplogo/fplogo.conf", "COM1=" + printer.slavePath() + "\n" + std::string(10 << 20, 'j'));
         },
         "файл больше 16384 байт, слишком велик для файла настроек"},
    };
    QImage picture(16, 2, QImage::Format_RGB32);
    picture.fill(Qt::black);
    const std::string image = writePicture(picture, "logo.bmp");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = settingsFile();
        ::unlink(file.c_str());
        // The name must be free by now: mkfifo and symlink both fail on an existing path, so the
        // entry of the previous case is unlinked first. For the link, that removes the link itself
        // and leaves /dev/zero alone.
        c.make(file);
        // The second command names no port, yet must give the same message about COM1, which is
        // the default.
        for (const std::vector<std::string>& command :
             {Command({"program", image}, {"--port", "COM1"}), Command({"option", "on"}, {})}) {
            SCOPED_TRACE(command[0]);
            const CliRun run = RunCli(command);
            EXPECT_EQ(run.exitCode, 3) << run.err;
            EXPECT_NE(run.err.find("Невозможно подключить порт: COM1 не сопоставлен устройству: файл настроек " + file +
                                   " не читается: " + c.why),
                      std::string::npos)
                << run.err;
        }
    }
    EXPECT_TRUE(printer.logLines().empty());
}

// /dev/tty, and a name of the terminal that is the tool's own stderr: the
// frames, password included, would appear on the operator's screen.
TEST_F(CliTest, TheProgramsOwnTerminalIsNoPrinterPort) {
    for (const char* device : {"/dev/tty", "/proc/self/fd/2"}) {
        SCOPED_TRACE(device);
        CliProcess::Setup setup;
        // The device name /proc/self/fd/2 is resolved by the process that opens it, so it means a
        // terminal only if the child's own stderr is one.
        setup.stderrOnTerminal = true;
        CliProcess tool({"option", "on", "--device", device}, setup);
        const CliRun run = tool.wait(20000);
        EXPECT_EQ(run.exitCode, 3) << run.err;
        EXPECT_NE(run.err.find("это терминал, в котором работает сама программа"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find('\x01'), std::string::npos) << "a request frame reached the terminal";
    }
}

// Latin words left in a message once the file names, devices, error codes,
// what is quoted from a file and the names of programs, keys and commands
// are taken out: English.
std::string EnglishIn(std::string text, const std::string& folder) {
    // What follows the folder in a path stays behind and falls to the next pattern, since it holds
    // a slash. The folder must not be empty, or find would match at 0 forever.
    for (std::size_t at; (at = text.find(folder)) != std::string::npos;) text.erase(at, folder.size());
    text = std::regex_replace(text, std::regex(R"(\S*/\S*|\(E[A-Z]+\)|«[^»]*»|\$USER|-aG)"), " ");
    // The longer fplogo-cli has to precede fplogo: the first alternative that fits wins, and a
    // match on fplogo alone would leave "cli" to be reported as English.
    text = std::regex_replace(text,
                              std::regex(R"(\b(fplogo-cli|fplogo|FPLOGO_COM\d|COM\d|dialout|sudo|usermod|chmod|)"
                                         R"(ports|password|filter|port|baud|folder|help|FIFO|PNG|BMP|uid|json)\b)"),
                              " ");
    std::smatch word;
    // Cyrillic letters in UTF-8 have no bytes in the ASCII range, so they cannot match here.
    // Single Latin letters are let through.
    return std::regex_search(text, word, std::regex("[A-Za-z]{2,}")) ? word.str() : std::string();
}

TEST_F(SettingsRefusal, EveryRefusalIsRussian) {
    EmulatorProcess printer;
    QImage picture(16, 2, QImage::Format_RGB32);
    picture.fill(Qt::black);
    const std::string image = writePicture(picture, "logo.bmp");
    // A name of 300 bytes is over the 255 that common Linux file systems allow for one path
    // component.
    const std::string longName = path(std::string(300, 'n'));
    writeFile("not-a-tty", "");
    ASSERT_TRUE(QDir(folder.path()).mkpath(".config/fplogo"));
    // Each line is odd in its own way, and whatever the tool says about them lands in the same
    // stderr and gets the same language check.
    writeFile(".config/fplogo/fplogo.conf", "junk\ncolour=blue\nCOM3=" + path("gone") + "\nCOM9=x\npassword=1\n", 0644);
    const std::vector<std::vector<std::string>> commands = {
        {"option", "on", "--device", path("no-such-tty")},  // ENOENT
        {"option", "on", "--device", path("")},             // EISDIR
        {"option", "on", "--device", path("not-a-tty")},    // ENOTTY
        {"option", "on", "--device", longName},             // ENAMETOOLONG
        {"program", image, "--device", path("x"), "--password-file", path("none")},
        {"program", image, "--device", path("x"), "--password-file", path("")},
        {"preview", path("none.bmp"), "-o", path("out.png")},
        {"preview", path(""), "-o", path("out.png")},
        {"preview", image, "-o", path("no-folder/out.png")},
    };
    for (const std::vector<std::string>& command : commands) {
        const CliRun run = RunCli(command);
        SCOPED_TRACE(run.err);
        EXPECT_NE(run.exitCode, 0);
        // Without this, a silent failure would pass the next check, since an empty text holds no
        // English.
        EXPECT_FALSE(run.err.empty());
        EXPECT_EQ(EnglishIn(run.err, folder.path().toStdString()), "");
    }
}

}  // namespace
