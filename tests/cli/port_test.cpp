// A port that does not open: exit 3 with the reason and the window's hint,
// for `program` and `option` alike.
#include "cli_test.h"
#include "emulator_process.h"

#include <QJsonObject>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Runs `program` and `option` on ports that cannot be used, then `option` on COM names and device
// names that must lead to the printer. Each PortCase carries a Choice, which the test body turns
// into a device path and the arguments that name it; both commands then get the same arguments,
// and their stderr and JSON report are checked. An emulator runs even in cases that do not point
// at it, so that its empty log shows nothing was sent. In the later tests the log's line count
// shows that the runs reached it.
enum class Choice { missingCom, missingDevice, folder, plainFile, heldByAnother };

struct PortCase {
    const char* name;
    Choice choice;
    const char* says;
};

// googletest finds this by argument-dependent lookup, so it must stay in PortCase's namespace;
// without it a failure prints the parameter as raw bytes.
void PrintTo(const PortCase& c, std::ostream* os) { *os << c.name; }

class PortFailure : public CliTest, public ::testing::WithParamInterface<PortCase> {};

TEST_P(PortFailure, ExitsThreeWithTheReason) {
    const PortCase& c = GetParam();
    EmulatorProcess printer;
    int holder = -1;
    CliProcess::Setup setup;
    std::vector<std::string> where;
    std::string device;
    switch (c.choice) {
    case Choice::missingCom:
        device = path("no-such-tty");
        // Only this case goes through a COM name: stderr must show both the variable and the path
        // it maps to.
        setup.environment.push_back("FPLOGO_COM5=" + device);
        where = {"--port", "COM5"};
        break;
    case Choice::missingDevice: device = path("no-such-tty"); break;
    case Choice::folder: device = path(""); break;
    case Choice::plainFile: device = writeFile("not-a-tty", ""); break;
    case Choice::heldByAnother:
        device = printer.slavePath();
        // A flock lock belongs to this open file description, so the tool's own open of the line
        // conflicts with it. The descriptor must stay open until both commands have run.
        holder = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
        break;
    }
    // Still empty in every case but missingCom, which names its port by --port.
    if (where.empty()) where = {"--device", device};

    QImage picture(16, 2, QImage::Format_RGB32);
    picture.fill(Qt::black);
    const std::vector<std::vector<std::string>> commands = {{"program", writePicture(picture, "logo.bmp")},
                                                            {"option", "on"}};
    // Taken by value, since the port arguments are appended to each command.
    for (std::vector<std::string> command : commands) {
        SCOPED_TRACE(command[0]);
        command.insert(command.end(), where.begin(), where.end());
        command.push_back("--json");
        const CliRun run = RunCli(command, setup);
        EXPECT_EQ(run.exitCode, 3);
        EXPECT_NE(run.err.find("Невозможно подключить порт: "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(device), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("fplogo-cli ports"), std::string::npos) << run.err;
        const QJsonObject report = ReportOf(run);
        EXPECT_EQ(report["exit_code"], 3);
        EXPECT_EQ(report["device"], QString::fromStdString(device));
        EXPECT_EQ(report["rows_sent"], 0);
        EXPECT_TRUE(report["status"].isNull());
        EXPECT_TRUE(report["message"].toString().startsWith("Невозможно подключить порт"));
    }
    // This matters most for heldByAnother, where the device is the emulator's own line and a
    // command could have arrived.
    EXPECT_TRUE(printer.logLines().empty());
    if (holder >= 0) ::close(holder);
}

INSTANTIATE_TEST_SUITE_P(Ports, PortFailure,
                         ::testing::Values(PortCase{"MissingComDevice", Choice::missingCom, "FPLOGO_COM5"},
                                           PortCase{"MissingDevice", Choice::missingDevice,
                                                    "Устройство не найдено: проверьте кабель и путь"},
                                           PortCase{"Folder", Choice::folder, "Это не последовательный порт"},
                                           PortCase{"PlainFile", Choice::plainFile, "Это не последовательный порт"},
                                           PortCase{"HeldByAnotherProgram", Choice::heldByAnother,
                                                    "занят другой программой"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliTest, ComPortsMapAsInTheWindow) {
    EmulatorProcess printer;
    // An empty port means no --port at all, so FPLOGO_COM1 shows that COM1 is the default; "com4"
    // shows that lower case finds FPLOGO_COM4.
    const struct {
        const char* variable;
        std::vector<std::string> port;
    } choices[] = {{"FPLOGO_COM1", {}}, {"FPLOGO_COM4", {"--port", "com4"}}};
    for (const auto& choice : choices) {
        SCOPED_TRACE(choice.variable);
        CliProcess::Setup setup;
        setup.environment.push_back(std::string(choice.variable) + "=" + printer.slavePath());
        std::vector<std::string> command = {"option", "off", "--baud", "115200", "--json"};
        command.insert(command.end(), choice.port.begin(), choice.port.end());
        const CliRun run = RunCli(command, setup);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(ReportOf(run)["device"], QString::fromStdString(printer.slavePath()));
    }
    // One line for each of the two runs.
    EXPECT_EQ(printer.logLines().size(), 2u);
}

// A device name is taken byte for byte: a link whose name is not UTF-8
// leads to the printer as FPLOGO_COM<n> with the same bytes would.
TEST_F(CliTest, ADeviceNameThatIsNotUtf8IsTakenByItsBytes) {
    EmulatorProcess printer;
    // The bytes 0xff and 0xfe occur nowhere in valid UTF-8, so any conversion on the way would
    // change the name and miss the link.
    const std::string device = folder.path().toStdString() + "/tty-\xff\xfe";
    ASSERT_EQ(::symlink(printer.slavePath().c_str(), device.c_str()), 0);
    const CliRun run = RunCli({"option", "on", "--device", device});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(printer.logLines().size(), 1u);
}

}  // namespace
