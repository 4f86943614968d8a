// Ctrl-C (SIGINT) or SIGTERM in the middle of `program`: the frame on the
// line goes out whole, nothing more is sent, stderr says how many rows were
// confirmed, and the exit is 130.
#include "cli_test.h"
#include "emulator_process.h"

#include <QJsonObject>
#include <chrono>
#include <csignal>
#include <thread>

namespace {

// Waits (bounded) until the printer has logged at least COUNT requests.
bool AwaitRequests(const EmulatorProcess& printer, size_t count, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (printer.logLines().size() < count) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

struct Stop {
    const char* name;
    int signal;
};

void PrintTo(const Stop& stop, std::ostream* os) { *os << stop.name; }

class Interruption : public CliTest, public ::testing::WithParamInterface<Stop> {};

TEST_P(Interruption, EndsBetweenRowsWithWholeFramesOnly) {
    // Full rows of 108 digits at 9600 baud, each frame some 130 ms on the
    // line, and a printer that takes its time: a signal is likely to land
    // while a frame is being written.
    QImage picture(432, 96, QImage::Format_RGB32);
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 432; ++x) picture.setPixel(x, y, (x + y) % 3 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    EmulatorProcess printer({"--pace", "--baud", "9600", "--busy", "100"});
    CliProcess cli(
        {"program", writePicture(picture, "logo.bmp"), "--device", printer.slavePath(), "--baud", "9600", "--json"});

    ASSERT_TRUE(AwaitRequests(printer, 4, std::chrono::seconds(30)));
    cli.signal(GetParam().signal);
    const CliRun run = cli.wait(20000);

    EXPECT_EQ(run.exitCode, 130) << run.err;
    const QJsonObject report = ReportOf(run);
    const int confirmed = report["rows_confirmed"].toInt();
    const int sent = report["rows_sent"].toInt();
    EXPECT_EQ(report["ok"], false);
    EXPECT_EQ(report["exit_code"], 130);
    EXPECT_EQ(report["rows_total"], 96);
    // The fourth request arrived, so the three before it were answered.
    EXPECT_GE(sent, 4);
    EXPECT_GE(confirmed, 3);
    EXPECT_LT(confirmed, 96);
    EXPECT_TRUE(sent == confirmed || sent == confirmed + 1) << sent << " sent, " << confirmed << " confirmed";
    EXPECT_TRUE(report["failed_row"].isNull());
    EXPECT_EQ(report["message"], "Прервано");
    EXPECT_NE(run.err.find("прервано: подтверждено строк: " + std::to_string(confirmed) + " из 96"), std::string::npos)
        << run.err;
    // What the printer holds now and what to do, in the report and on stderr.
    const std::string inFlight =
        sent == confirmed + 1 ? ", строка " + std::to_string(sent) + " могла записаться тоже" : std::string();
    const std::string hint = "Подтверждены строки 1–" + std::to_string(confirmed) + " из 96" + inFlight +
                             ": логотип в принтере неполный, запустите fplogo-cli program ещё раз.";
    EXPECT_EQ(report["hint"].toString().toStdString(), hint);
    EXPECT_NE(run.err.find(hint), std::string::npos) << run.err;

    // Every request that went out arrived whole and was carried out; none
    // follows.
    AwaitRequests(printer, static_cast<size_t>(sent), std::chrono::seconds(3));
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const std::vector<std::string> log = printer.logLines();
    EXPECT_EQ(log.size(), static_cast<size_t>(sent));
    for (const std::string& line : log) EXPECT_NE(line.find("\"verdict\":\"ok\""), std::string::npos) << line;
    EXPECT_EQ(printer.state(), "ok option=? rows=" + std::to_string(sent));
}

INSTANTIATE_TEST_SUITE_P(Signals, Interruption, ::testing::Values(Stop{"CtrlC", SIGINT}, Stop{"Terminate", SIGTERM}),
                         [](const auto& info) { return std::string(info.param.name); });

// A printer that does not answer holds the wait for its reply for seconds:
// an interruption ends that wait at once, and the run ends as interrupted,
// not as a printer that timed out.
struct SilentCase {
    const char* name;
    std::vector<std::string> command;  // the picture, when there is one, is added after the command word
    const char* fault;
    int rowsSent;
    int rowsConfirmed;
};

void PrintTo(const SilentCase& c, std::ostream* os) { *os << c.name; }

class AbandonedWait : public CliTest, public ::testing::WithParamInterface<SilentCase> {};

TEST_P(AbandonedWait, EndsTheRunAsInterrupted) {
    const SilentCase& c = GetParam();
    EmulatorProcess printer({"--fault", c.fault});
    std::vector<std::string> command = c.command;
    if (command[0] == "program") {
        QImage picture(64, 10, QImage::Format_RGB32);
        picture.fill(Qt::black);
        command.insert(command.begin() + 1, writePicture(picture, "logo.bmp"));
    }
    command.insert(command.end(), {"--device", printer.slavePath(), "--json"});
    CliProcess cli(command);

    // The unanswered request has arrived: the tool is waiting for its reply.
    ASSERT_TRUE(AwaitRequests(printer, static_cast<size_t>(c.rowsSent > 0 ? c.rowsSent : 1), std::chrono::seconds(10)));
    cli.signal(SIGINT);
    const CliRun run = cli.wait(20000);

    EXPECT_EQ(run.exitCode, 130) << run.err;
    EXPECT_EQ(run.err.find("Таймаут"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("прервано"), std::string::npos) << run.err;
    const QJsonObject report = ReportOf(run);
    EXPECT_EQ(report["exit_code"], 130);
    EXPECT_EQ(report["rows_sent"], c.rowsSent);
    EXPECT_EQ(report["rows_confirmed"], c.rowsConfirmed);
    EXPECT_TRUE(report["failed_row"].isNull());
    EXPECT_EQ(report["message"], "Прервано");
}

INSTANTIATE_TEST_SUITE_P(Commands, AbandonedWait,
                         ::testing::Values(SilentCase{"ProgramRow", {"program"}, "silent-row=2", 3, 2},
                                           SilentCase{"Option", {"option", "on"}, "silent", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// An interruption that comes before the first command (here: already
// pending when the tool starts, so it lands while the port is being opened)
// is not forgotten by the time the command would go out: nothing is sent,
// and the run ends as interrupted.
class EarlyInterruption : public CliTest, public ::testing::WithParamInterface<SilentCase> {};

TEST_P(EarlyInterruption, SendsNothing) {
    const SilentCase& c = GetParam();
    EmulatorProcess printer;
    std::vector<std::string> command = c.command;
    if (command[0] == "program") {
        QImage picture(64, 10, QImage::Format_RGB32);
        picture.fill(Qt::black);
        command.insert(command.begin() + 1, writePicture(picture, "logo.bmp"));
    }
    command.insert(command.end(), {"--device", printer.slavePath(), "--json"});
    CliProcess::Setup setup;
    setup.pendingSignal = SIGINT;
    const CliRun run = CliProcess(command, setup).wait(20000);

    EXPECT_EQ(run.exitCode, 130) << run.err;
    EXPECT_EQ(run.err.find("Успешно"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("прервано"), std::string::npos) << run.err;
    const QJsonObject report = ReportOf(run);
    EXPECT_EQ(report["exit_code"], 130);
    EXPECT_EQ(report["rows_sent"], 0);
    EXPECT_EQ(report["message"], "Прервано");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(printer.logLines().empty());
    EXPECT_EQ(printer.state(), "ok option=? rows=0");
}

INSTANTIATE_TEST_SUITE_P(Commands, EarlyInterruption,
                         ::testing::Values(SilentCase{"Program", {"program"}, "", 0, 0},
                                           SilentCase{"Option", {"option", "on"}, "", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
