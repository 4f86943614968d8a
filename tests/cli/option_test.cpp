// `option on|off`: one print-option command the emulator takes in; the
// report has no rows.
#include "cli_test.h"
#include "emulator_process.h"

#include <QImage>
#include <QJsonObject>

namespace {

// One case ties three spellings of the same setting together: for "on" the state must read "ok
// option=1 rows=0", the logged data "L1" and the PNG text "on".
struct Switch {
    const char* word;
    const char* option;   // the emulator's state
    const char* picture;  // the PNG's LogoPrinting text
};

// Each test starts its own emulator, so a state left by "on" cannot satisfy the "off" case.
class OptionSwitch : public CliTest, public ::testing::WithParamInterface<Switch> {};

TEST_P(OptionSwitch, ThePrinterTakesItIn) {
    EmulatorProcess printer;
    const CliRun run = RunCli({"option", GetParam().word, "--device", printer.slavePath(), "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(printer.state(), std::string("ok option=") + GetParam().option + " rows=0");
    EXPECT_EQ(QImage(QString::fromStdString(printer.pngPath())).text("LogoPrinting"), GetParam().picture);
    const std::vector<std::string> log = printer.logLines();
    // Fatal, because log[0] below needs an entry; exactly one also rules out a repeated or
    // additional request.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find(std::string("\"cmd\":43,\"data\":\"L") + GetParam().option + "\""), std::string::npos)
        << log[0];

    const QJsonObject report = ReportOf(run);
    EXPECT_EQ(report["ok"], true);
    EXPECT_EQ(report["exit_code"], 0);
    EXPECT_EQ(report["rows_total"], 0);
    EXPECT_EQ(report["rows_sent"], 0);
    EXPECT_EQ(report["rows_confirmed"], 0);
    // The key has to be present with an explicit null: a missing key reads as undefined, for which
    // isNull() is false.
    EXPECT_TRUE(report["failed_row"].isNull());
    EXPECT_EQ(report["status"], "00000000");
    EXPECT_TRUE(report["message"].isNull());
}

// The word doubles as the test's name suffix, so it must stay unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(OnOff, OptionSwitch, ::testing::Values(Switch{"on", "1", "on"}, Switch{"off", "0", "off"}),
                         [](const auto& info) { return std::string(info.param.word); });

TEST_F(CliTest, AnOptionThePrinterRefusesExitsOneWithItsMessage) {
    // The printer does reply here, but with an error status, so the run has both a status and a
    // message to report.
    EmulatorProcess printer({"--fault", "status=S1:02"});
    const CliRun run = RunCli({"option", "on", "--device", printer.slavePath(), "--json"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("Команда не разрешена"), std::string::npos) << run.err;
    const QJsonObject report = ReportOf(run);
    EXPECT_EQ(report["ok"], false);
    EXPECT_EQ(report["exit_code"], 1);
    EXPECT_EQ(report["status"], "00000020");
    EXPECT_EQ(report["message"], "Команда не разрешена");
}

}  // namespace
