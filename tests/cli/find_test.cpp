// `find`: the ports tried at every rate until the printer answers; the
// window's words as text, `found` and `tried` with --json, exit 0 or 1.
#include "cli_test.h"
#include "emulator_process.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

class Find : public CliTest {
protected:
    // COM1 a printer that never answers, COM2 one at 9600 baud, the other
    // ports at a device that is not there.
    void SetUp() override {
        CliTest::SetUp();
        setup.environment.push_back("FPLOGO_COM1=" + silent.slavePath());
        setup.environment.push_back("FPLOGO_COM2=" + right.slavePath());
        for (int port = 3; port <= 8; ++port)
            setup.environment.push_back("FPLOGO_COM" + std::to_string(port) + "=/dev/fplogo-none");
    }

    EmulatorProcess silent{{"--fault", "silent"}};
    EmulatorProcess right{{"--baud", "9600"}};
    CliProcess::Setup setup;
};

QJsonObject Try(const char* port, const std::string& device, int baud, const char* result) {
    return {{"port", port}, {"device", QString::fromStdString(device)}, {"baud", baud}, {"result", result}};
}

TEST_F(Find, JsonNamesThePlaceAndEveryTry) {
    const CliRun run = RunCli({"find", "--json"}, setup);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const QJsonObject found{{"port", "COM2"}, {"device", QString::fromStdString(right.slavePath())}, {"baud", 9600}};
    const QJsonObject answer = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
    EXPECT_EQ(answer["found"].toObject(), found) << run.out;
    QJsonArray tried;
    for (int baud : {19200, 9600, 115200, 57600}) tried.append(Try("COM1", silent.slavePath(), baud, "no_reply"));
    tried.append(Try("COM2", right.slavePath(), 19200, "no_reply"));
    tried.append(Try("COM2", right.slavePath(), 9600, "answered"));
    EXPECT_EQ(answer["tried"].toArray(), tried) << run.out;
    EXPECT_TRUE(run.err.empty()) << run.err;  // --json: no progress lines either
}

TEST_F(Find, TextSaysWhereThePrinterAnswers) {
    const CliRun run = RunCli({"find", "--quiet"}, setup);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.rfind("Принтер отвечает на COM2 (" + right.slavePath() + ") при 9600 бод\nПроверено:\n", 0), 0u)
        << run.out;
    EXPECT_NE(run.out.find("COM1 (" + silent.slavePath() + "), 57600 бод: нет ответа\n"), std::string::npos) << run.out;
    EXPECT_TRUE(run.err.empty()) << run.err;
}

TEST_F(Find, NoAnswerExitsOne) {
    setup.environment[1] = "FPLOGO_COM2=/dev/fplogo-none";
    const CliRun run = RunCli({"find", "--json"}, setup);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    const QJsonObject answer = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
    EXPECT_TRUE(answer["found"].isNull()) << run.out;
    // COM1 at every rate first; serial devices of the machine may follow.
    const QJsonArray tried = answer["tried"].toArray();
    ASSERT_GE(tried.size(), 4);
    EXPECT_EQ(tried[3].toObject(), Try("COM1", silent.slavePath(), 57600, "no_reply"));
}

}  // namespace
