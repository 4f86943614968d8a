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

namespace {

// A bench of printers: COM1 silent, COM2 at 9600 baud, COM3 at 19200 and
// COM4 the same printer through a link to it, COM5 COM2's device again;
// COM6..COM8 a device that is not there.
class FindAll : public CliTest {
protected:
    void SetUp() override {
        CliTest::SetUp();
        setup.environment = {"FPLOGO_COM1=" + silent.slavePath(), "FPLOGO_COM2=" + slow.slavePath(),
                             "FPLOGO_COM3=" + fast.slavePath(), "FPLOGO_COM4=" + linked,
                             "FPLOGO_COM5=" + slow.slavePath()};
        for (int port = 6; port <= 8; ++port)
            setup.environment.push_back("FPLOGO_COM" + std::to_string(port) + "=/dev/fplogo-none");
    }

    QJsonObject Place(const char* port, const EmulatorProcess& printer, int baud) const {
        return {{"port", port}, {"device", QString::fromStdString(printer.slavePath())}, {"baud", baud}};
    }

    EmulatorProcess silent{{"--fault", "silent"}};
    EmulatorProcess slow{{"--baud", "9600"}};
    std::string linked = path("printer-link");
    EmulatorProcess fast{{"--link", linked}};
    CliProcess::Setup setup;
};

TEST_F(FindAll, JsonListsEachPrinterOnceAtItsRate) {
    const CliRun run = RunCli({"find", "--all", "--json"}, setup);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;
    const QJsonObject answer = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
    EXPECT_EQ(answer["found"].toArray(), (QJsonArray{Place("COM2", slow, 9600), Place("COM3", fast, 19200)}))
        << run.out;
    // No rate is asked after an answer; COM4 and COM5 name devices already
    // asked, and COM6..COM8 no device there is.
    QJsonArray tried;
    for (int baud : {19200, 9600, 115200, 57600}) tried.append(Try("COM1", silent.slavePath(), baud, "no_reply"));
    tried.append(Try("COM2", slow.slavePath(), 19200, "no_reply"));
    tried.append(Try("COM2", slow.slavePath(), 9600, "answered"));
    tried.append(Try("COM3", fast.slavePath(), 19200, "answered"));
    const QJsonArray all = answer["tried"].toArray();
    ASSERT_GE(all.size(), tried.size()) << run.out;
    for (qsizetype i = 0; i < tried.size(); ++i) EXPECT_EQ(all[i].toObject(), tried[i].toObject()) << i;
    for (qsizetype i = tried.size(); i < all.size(); ++i)  // the machine's own serial devices
        EXPECT_TRUE(all[i].toObject()["port"].isNull()) << run.out;
    // At the top: the first printer, as `find` alone gives it.
    EXPECT_EQ(answer["port"], "COM2");
    EXPECT_EQ(answer["baud"], 9600);
}

TEST_F(FindAll, TextSaysEveryPrinterThenTheTries) {
    const CliRun run = RunCli({"find", "--all", "--quiet"}, setup);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.rfind("Принтер отвечает на COM2 (" + slow.slavePath() + ") при 9600 бод\n" +
                                "Принтер отвечает на COM3 (" + fast.slavePath() + ") при 19200 бод\nПроверено:\n",
                            0),
              0u)
        << run.out;
    EXPECT_TRUE(run.err.empty()) << run.err;
}

// Without --all, the window's choice: the first printer, and the search ends
// there.
TEST_F(FindAll, WithoutAllTheFirstPrinterAlone) {
    const CliRun run = RunCli({"find", "--json"}, setup);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const QJsonObject answer = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
    EXPECT_EQ(answer["found"].toObject(), Place("COM2", slow, 9600)) << run.out;
    const QJsonArray tried = answer["tried"].toArray();
    ASSERT_EQ(tried.size(), 6) << run.out;
    EXPECT_EQ(tried.last().toObject(), Try("COM2", slow.slavePath(), 9600, "answered"));
}

TEST_F(FindAll, NoPrinterIsAnEmptyListAndExitsOne) {
    setup.environment = {"FPLOGO_COM1=" + silent.slavePath()};
    for (int port = 2; port <= 8; ++port)
        setup.environment.push_back("FPLOGO_COM" + std::to_string(port) + "=/dev/fplogo-none");
    const CliRun run = RunCli({"find", "--all", "--json"}, setup);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    const QJsonObject answer = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
    ASSERT_TRUE(answer["found"].isArray()) << run.out;
    EXPECT_TRUE(answer["found"].toArray().isEmpty()) << run.out;
    EXPECT_TRUE(answer["port"].isNull()) << run.out;
}

// Stopped before it could look anywhere: interrupted, whatever it found.
TEST_F(FindAll, InterruptedExits130) {
    setup.pendingSignal = SIGINT;
    const CliRun run = RunCli({"find", "--all", "--json"}, setup);
    EXPECT_EQ(run.exitCode, 130) << run.err;
    const QJsonObject answer = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
    EXPECT_TRUE(answer["found"].isArray()) << run.out;
}

}  // namespace
