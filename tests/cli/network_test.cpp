// fplogo-cli with a printer on the network: the real ser2net in front of the
// emulator's pseudo-terminal (rfc2217:// and its raw socket://), the
// emulator's own TCP line, and the servers that fail in each way the
// operator must be told about. Every socket is on 127.0.0.1, every port a
// free one the system gave.
#include "cli_test.h"
#include "emulator_process.h"
#include "fake_server.h"
#include "ser2net_process.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace {

constexpr char Iac = '\xff';

class Network : public CliTest {
protected:
    std::string passwordFile() { return writeFile("password", "5281\n"); }
};

// ---- a logo through the network, stored bit for bit ---------------------

class ThroughRfc2217 : public Network, public ::testing::WithParamInterface<int> {};

// ser2net's own line is at another rate than the printer's: the logo only
// gets through because the rate is set over the network.
TEST_P(ThroughRfc2217, ALogoIsStoredBitForBitAtEachRate) {
    const int baud = GetParam();
    EmulatorProcess printer({"--baud", std::to_string(baud)});
    Ser2net server(folder.path().toStdString(), printer.slavePath(), Ser2net::Accepter::Rfc2217,
                   baud == 9600 ? 19200 : 9600);
    const std::vector<std::string> logo = {"--text", "Сеть\nRFC 2217", "--size", "30"};
    std::vector<std::string> preview = {"preview", "-o", path("preview.png")};
    preview.insert(preview.end(), logo.begin(), logo.end());
    ASSERT_EQ(RunCli(preview).exitCode, 0);
    std::vector<std::string> program = {
        "program",         "--device",     server.rfc2217(), "--baud", std::to_string(baud),
        "--password-file", passwordFile(), "--json"};
    program.insert(program.end(), logo.begin(), logo.end());
    const CliRun run = RunCli(program);
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    EXPECT_EQ(ReportOf(run)["ok"], true);
    EXPECT_TRUE(SameLogo(QImage(QString::fromStdString(printer.pngPath())),
                         QImage(QString::fromStdString(path("preview.png")))));
}

INSTANTIATE_TEST_SUITE_P(Rates, ThroughRfc2217, ::testing::Values(9600, 19200, 57600, 115200));

TEST_F(Network, FindOverRfc2217FindsThePrintersRate) {
    EmulatorProcess printer({"--baud", "57600"});
    Ser2net server(folder.path().toStdString(), printer.slavePath(), Ser2net::Accepter::Rfc2217, 9600);
    const CliRun run = RunCli({"find", "--device", server.rfc2217(), "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
    const QJsonObject found = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object()["found"].toObject();
    EXPECT_EQ(found["baud"], 57600) << run.out;
    EXPECT_EQ(found["device"], QString::fromStdString(server.rfc2217()));
}

// socket://: the server's line is at the printer's rate; one try, no rate named.
TEST_F(Network, ThroughSer2netsRawPortTheServersRateStands) {
    EmulatorProcess printer({"--baud", "57600"});
    Ser2net server(folder.path().toStdString(), printer.slavePath(), Ser2net::Accepter::Raw, 57600);
    const CliRun found = RunCli({"find", "--device", server.socket(), "--quiet"});
    EXPECT_EQ(found.exitCode, 0) << found.err;
    EXPECT_EQ(found.out.rfind("Принтер отвечает на " + server.socket() + " при скорости, заданной на сервере\n", 0), 0u)
        << found.out;
    const CliRun program = RunCli(
        {"program", "--device", server.socket(), "--text", "Поток", "--password-file", passwordFile(), "--quiet"});
    EXPECT_EQ(program.exitCode, 0) << program.err;
    EXPECT_NE(printer.state().find("option="), std::string::npos);
    EXPECT_EQ(RunCli({"preview", "--text", "Поток", "-o", path("preview.png")}).exitCode, 0);
    EXPECT_TRUE(SameLogo(QImage(QString::fromStdString(printer.pngPath())),
                         QImage(QString::fromStdString(path("preview.png")))));
}

// The user's way: COM3 mapped in the settings file, the installed names.
TEST_F(Network, Com3MappedInTheSettingsFileReachesTheServer) {
    EmulatorProcess printer;
    Ser2net server(folder.path().toStdString(), printer.slavePath(), Ser2net::Accepter::Rfc2217);
    ::mkdir(path(".config").c_str(), 0700);
    ::mkdir(path(".config/fplogo").c_str(), 0700);
    writeFile(".config/fplogo/fplogo.conf", "COM3=" + server.rfc2217() + "\n");
    const CliRun on = RunCli({"option", "on", "--port", "COM3"});
    EXPECT_EQ(on.exitCode, 0) << on.err;
    EXPECT_EQ(printer.state().rfind("ok option=1", 0), 0u) << printer.lastAnswer();
}

TEST_F(Network, PortsListsANetworkMappingWithoutConnecting) {
    Listener nobodyAccepts;
    CliProcess::Setup setup;
    setup.environment.push_back("FPLOGO_COM3=rfc2217://" + LoopbackAddress(nobodyAccepts.port));
    const CliRun run = RunCli({"ports"}, setup);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(
        run.out.find("COM3 → rfc2217://" + LoopbackAddress(nobodyAccepts.port) +
                     "\n    задано переменной окружения FPLOGO_COM3\n    Принтер в сети; соединение не проверялось."),
        std::string::npos)
        << run.out;
    const int flags = ::fcntl(nobodyAccepts.fd, F_GETFL);
    ::fcntl(nobodyAccepts.fd, F_SETFL, flags | O_NONBLOCK);
    EXPECT_LT(::accept(nobodyAccepts.fd, nullptr, nullptr), 0) << "ports connected to the server";
}

// The emulator's own TCP line, no ser2net between.
TEST_F(Network, ThePrintersOwnTcpLineServesOneClient) {
    EmulatorProcess printer({"--listen", "127.0.0.1:0"});
    const CliRun on = RunCli({"option", "on", "--device", "socket://" + printer.slavePath()});
    EXPECT_EQ(on.exitCode, 0) << on.err;
    EXPECT_EQ(printer.state().rfind("ok option=1", 0), 0u) << printer.lastAnswer();
    const CliRun off = RunCli({"option", "off", "--device", "socket://" + printer.slavePath()});
    EXPECT_EQ(off.exitCode, 0) << off.err;  // the next client is served once the first has gone
    EXPECT_EQ(printer.state().rfind("ok option=0", 0), 0u) << printer.lastAnswer();
}

// An IPv6 address in brackets, end to end (skipped where the machine has no ::1).
TEST_F(Network, AnIpv6AddressInBracketsIsReached) {
    const int probe = ::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in6 loopback{};
    loopback.sin6_family = AF_INET6;
    loopback.sin6_addr = in6addr_loopback;
    const bool haveIpv6 = probe >= 0 && ::bind(probe, reinterpret_cast<sockaddr*>(&loopback), sizeof loopback) == 0;
    if (probe >= 0) ::close(probe);
    if (!haveIpv6) GTEST_SKIP() << "no ::1 on this machine";
    EmulatorProcess printer({"--listen", "[::1]:0"});
    ASSERT_EQ(printer.slavePath().rfind("[::1]:", 0), 0u) << printer.slavePath();
    const CliRun on = RunCli({"option", "on", "--device", "socket://" + printer.slavePath()});
    EXPECT_EQ(on.exitCode, 0) << on.err;
    EXPECT_EQ(printer.state().rfind("ok option=1", 0), 0u) << printer.lastAnswer();
}

// ---- faults --------------------------------------------------------------

struct Refusal {
    const char* name;
    int exitCode;
    std::string expected;  // in stderr
};

void ExpectRefusal(const CliRun& run, int exitCode, const std::string& expected) {
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, exitCode) << run.err;
    EXPECT_NE(run.err.find(expected), std::string::npos) << run.err;
}

TEST_F(Network, AClosedPortIsRefused) {
    const int port = ClosedPort();
    ExpectRefusal(RunCli({"option", "on", "--device", "rfc2217://" + LoopbackAddress(port)}), 3,
                  "rfc2217://" + LoopbackAddress(port) + ": соединение отклонено.\nНа 127.0.0.1 порт " +
                      std::to_string(port) + " не принимает соединений");
}

// Accepted by the kernel, never answered: for rfc2217 the negotiation is
// unanswered (nothing reaches a printer); for a raw stream it is a printer
// that does not answer, as on a cable.
TEST_F(Network, AServerThatSaysNothing) {
    Listener silent;
    ExpectRefusal(RunCli({"option", "on", "--device", "rfc2217://" + LoopbackAddress(silent.port)}), 3,
                  "сервер не ответил на согласование RFC 2217 за 3 с");
    ExpectRefusal(RunCli({"option", "on", "--device", "socket://" + LoopbackAddress(silent.port)}), 1,
                  "Принтер не отвечает");
}

// A server whose queue of connections is full takes no more: the
// connection is never made, and after 3 s the operator is told so.
TEST_F(Network, AServerThatAcceptsNothingIsGivenUpAfterThreeSeconds) {
    Listener full;
    ASSERT_EQ(::listen(full.fd, 0), 0);
    std::vector<int> queued;
    for (int i = 0; i < 3; ++i) {
        const int client = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(full.port));
        ::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address);
        queued.push_back(client);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const std::string name = "rfc2217://" + LoopbackAddress(full.port);
    ExpectRefusal(RunCli({"option", "on", "--device", name}), 3,
                  name + ": нет ответа от " + LoopbackAddress(full.port) + " за 3 с.\nПроверьте адрес 127.0.0.1");
    for (const int client : queued) ::close(client);
}

TEST_F(Network, HelpNamesTheNetworkForms) {
    const CliRun run = RunCli({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("rfc2217://ХОСТ:ПОРТ"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("socket://ХОСТ:ПОРТ"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("fplogo-cli find [--device ПУТЬ]"), std::string::npos) << run.out;
}

TEST_F(Network, ABusyServerIsToldAsBusy) {
    EmulatorProcess printer;
    for (const auto accepter : {Ser2net::Accepter::Rfc2217, Ser2net::Accepter::Raw}) {
        Ser2net server(folder.path().toStdString(), printer.slavePath(), accepter);
        Listener unused;
        const int other = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(server.port()));
        ASSERT_EQ(::connect(other, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));  // ser2net has taken the first client
        const std::string name = accepter == Ser2net::Accepter::Rfc2217 ? server.rfc2217() : server.socket();
        ExpectRefusal(RunCli({"option", "on", "--device", name}), 3, name + ": занят другим клиентом.");
        ::close(other);
    }
}

TEST_F(Network, AServerRefusingRfc2217GetsNoByteForThePrinter) {
    FakeServer plainTelnet(FakeServer::RefusesComPortControl);
    ExpectRefusal(RunCli({"option", "on", "--device", "rfc2217://" + LoopbackAddress(plainTelnet.port())}), 3,
                  "сервер не поддерживает управление портом по RFC 2217.\nВключите RFC 2217");
    // Only the offers went out: every byte received is part of a Telnet command.
    const std::string received = plainTelnet.received();
    ASSERT_FALSE(received.empty());
    for (std::size_t i = 0; i < received.size(); i += 3) EXPECT_EQ(received[i], Iac) << i;
}

TEST_F(Network, AServerSettingAnotherRateIsToldWithBothRates) {
    FakeServer otherRate(FakeServer::Sets9600Baud);
    ExpectRefusal(
        RunCli({"option", "on", "--baud", "115200", "--device", "rfc2217://" + LoopbackAddress(otherRate.port())}), 3,
        "сервер RFC 2217 установил скорость 9600 бод вместо 115200 бод");
}

TEST_F(Network, MalformedNamesAreUsageErrors) {
    for (const std::string name : {"rfc2217://10.0.0.5", "rfc2217://10.0.0.5:0", "rfc2217://10.0.0.5:65536",
                                   "telnet://10.0.0.5:4001", "socket://[::1:4001", "socket://host name:4001"}) {
        const CliRun run = RunCli({"option", "on", "--device", name});
        EXPECT_EQ(run.exitCode, 2) << name;
        EXPECT_NE(run.err.find("«" + name + "»"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("rfc2217://ХОСТ:ПОРТ или socket://ХОСТ:ПОРТ"), std::string::npos) << run.err;
    }
}

TEST_F(Network, Ser2netStoppedMidRunIsALostConnection) {
    EmulatorProcess printer;
    Ser2net server(folder.path().toStdString(), printer.slavePath(), Ser2net::Accepter::Rfc2217);
    CliProcess program(
        {"program", "--device", server.rfc2217(), "--text", "Обрыв", "--password-file", passwordFile(), "--quiet"});
    for (int i = 0; i < 200 && printer.logLines().size() < 10; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_GE(printer.logLines().size(), 10u);
    server.Stop();
    const CliRun run = program.wait();
    ExpectRefusal(run, 1, "Связь с принтером потеряна: соединение разорвано");
    EXPECT_NE(run.err.find("Соединение с " + server.rfc2217() + " разорвано"), std::string::npos) << run.err;
    // The rows the printer confirmed are said: the logo in it is incomplete.
    EXPECT_NE(run.err.find("записаны строки 1–"), std::string::npos) << run.err;
}

// Replies that come byte by byte with pauses still come whole.
TEST_F(Network, DelayedRepliesThroughTheServerStillCome) {
    EmulatorProcess printer({"--fault", "trickle=20"});
    Ser2net server(folder.path().toStdString(), printer.slavePath(), Ser2net::Accepter::Rfc2217);
    const CliRun run = RunCli({"option", "on", "--device", server.rfc2217()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(printer.state().rfind("ok option=1", 0), 0u) << printer.lastAnswer();
}

}  // namespace
