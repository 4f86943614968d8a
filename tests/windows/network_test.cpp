// fplogo-cli.exe under Wine with the printer on the network: the real
// ser2net (started by wine-run.sh in front of the emulator's pty, its line
// at 9600 baud) reached through Winsock as rfc2217://, by --device and by a
// COM name mapped to it; a closed port, a malformed name, a server that
// refuses the port control or sets another rate (served here, on 127.0.0.1)
// refused; a server that says nothing or accepts nothing given up after its
// 3 s; replies that trickle in through ser2net still whole; ser2net stopped in
// the middle of a run a lost connection.
#include "cli_run.h"
#include "fake_server.h"
#include "test_printer.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <winsock2.h>
#include <ws2tcpip.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

QString Server() {
    const char* address = std::getenv("FPLOGO_TEST_SER2NET");
    return address != nullptr ? QStringLiteral("rfc2217://") + QString::fromLatin1(address) : QString();
}

QImage PrinterLogo() { return QImage(QString::fromStdString(TestPrinterPng())).convertToFormat(QImage::Format_RGB32); }

TEST(CliOnNetwork, ProgramThroughRfc2217StoresWhatPreviewShows) {
    ASSERT_FALSE(Server().isEmpty()) << "no ser2net in front of the printer";
    QTemporaryDir folder;
    const QString preview = folder.filePath(QStringLiteral("preview.png"));
    const QString picture = SourceFile(QStringLiteral("samples/logo.bmp"));
    ASSERT_EQ(RunCli({QStringLiteral("preview"), picture, QStringLiteral("-o"), preview}).exitCode, 0);
    // The printer is at 19200, ser2net's line at 9600: only a rate set over
    // the network gets the logo through.
    const CliRun run =
        RunCli({QStringLiteral("program"), picture, QStringLiteral("--device"), Server(), QStringLiteral("--baud"),
                QStringLiteral("19200"), QStringLiteral("--json"), QStringLiteral("--quiet")});
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(run.Json()["rows_confirmed"].toInt(), 96);
    const QImage stored = PrinterLogo();
    const QImage shown = QImage(preview).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(stored.size(), QSize(432, 96));
    ASSERT_EQ(shown.size(), QSize(432, 96));
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 432; ++x) ASSERT_EQ(qGray(stored.pixel(x, y)), qGray(shown.pixel(x, y))) << x << "," << y;
}

TEST(CliOnNetwork, AComNameMappedToTheServerReachesIt) {
    ASSERT_FALSE(Server().isEmpty()) << "no ser2net in front of the printer";
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("FPLOGO_COM3"), Server());
    for (const char* word : {"on", "off"}) {
        const CliRun run = RunCli(
            {QStringLiteral("option"), QString::fromLatin1(word), QStringLiteral("--port"), QStringLiteral("COM3")},
            environment);
        EXPECT_EQ(run.exitCode, 0) << run.err.constData();
        EXPECT_EQ(PrinterLogo().text(QStringLiteral("LogoPrinting")), QString::fromLatin1(word));
    }
}

// ser2net serves one client: while this test holds a connection of its own
// (Winsock, as the tool's), the tool is told the server is busy.
TEST(CliOnNetwork, ABusyServerIsToldAsBusy) {
    const char* address = std::getenv("FPLOGO_TEST_SER2NET");
    ASSERT_NE(address, nullptr) << "no ser2net in front of the printer";
    WSADATA data{};
    ASSERT_EQ(::WSAStartup(MAKEWORD(2, 2), &data), 0);
    const QString text = QString::fromLatin1(address);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(static_cast<u_short>(text.section(QLatin1Char(':'), 1).toUShort()));
    ::inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
    const SOCKET first = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    ASSERT_EQ(::connect(first, reinterpret_cast<const sockaddr*>(&server), sizeof server), 0);
    ::Sleep(200);  // ser2net has taken the first client
    const CliRun run = RunCli({QStringLiteral("option"), QStringLiteral("on"), QStringLiteral("--device"), Server()});
    EXPECT_EQ(run.exitCode, 3) << run.err.constData();
    EXPECT_TRUE(QString::fromUtf8(run.err).contains(Server() + QStringLiteral(": занят другим клиентом.")))
        << run.err.constData();
    ::closesocket(first);
    ::WSACleanup();
}

TEST(CliOnNetwork, AClosedPortAndAMalformedNameAreRefused) {
    const CliRun closed = RunCli({QStringLiteral("option"), QStringLiteral("on"), QStringLiteral("--device"),
                                  QStringLiteral("rfc2217://127.0.0.1:1")});
    EXPECT_EQ(closed.exitCode, 3) << closed.err.constData();
    EXPECT_TRUE(QString::fromUtf8(closed.err).contains(QStringLiteral("rfc2217://127.0.0.1:1: соединение отклонено.")))
        << closed.err.constData();
    const CliRun malformed = RunCli({QStringLiteral("option"), QStringLiteral("on"), QStringLiteral("--device"),
                                     QStringLiteral("rfc2217://127.0.0.1")});
    EXPECT_EQ(malformed.exitCode, 2) << malformed.err.constData();
    EXPECT_TRUE(QString::fromUtf8(malformed.err).contains(QStringLiteral("rfc2217://ХОСТ:ПОРТ")))
        << malformed.err.constData();
}

// A listening socket of this test's on 127.0.0.1 that nobody serves, with
// room for BACKLOG connections the system takes on its behalf.
class Listener {
public:
    explicit Listener(int backlog, int family = AF_INET) : family_(family) {
        WSADATA data{};
        ::WSAStartup(MAKEWORD(2, 2), &data);
        socket_ = ::socket(family, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_storage address{};
        int length = 0;
        if (family == AF_INET6) {
            auto& six = reinterpret_cast<sockaddr_in6&>(address);
            six.sin6_family = AF_INET6;
            six.sin6_addr = in6addr_loopback;
            length = sizeof six;
        } else {
            auto& four = reinterpret_cast<sockaddr_in&>(address);
            four.sin_family = AF_INET;
            ::inet_pton(AF_INET, "127.0.0.1", &four.sin_addr);
            length = sizeof four;
        }
        if (::bind(socket_, reinterpret_cast<const sockaddr*>(&address), length) == 0 &&
            ::listen(socket_, backlog) == 0 &&
            ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port_ = ntohs(family == AF_INET6 ? reinterpret_cast<sockaddr_in6&>(address).sin6_port
                                             : reinterpret_cast<sockaddr_in&>(address).sin_port);
    }
    ~Listener() {
        for (const SOCKET client : queued_) ::closesocket(client);
        ::closesocket(socket_);
        ::WSACleanup();
    }
    // Fills the queue of connections nobody accepts, so that the next one is
    // never made.
    void Fill() {
        for (int i = 0; i < 3; ++i) {
            const SOCKET client = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
            u_long nonBlocking = 1;
            ::ioctlsocket(client, FIONBIO, &nonBlocking);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(static_cast<u_short>(port_));
            ::inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
            ::connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address);
            queued_.push_back(client);
        }
        ::Sleep(200);
    }
    QString Name(const char* scheme) const {
        return QStringLiteral("%1://%2:%3").arg(scheme, family_ == AF_INET6 ? "[::1]" : "127.0.0.1").arg(port_);
    }
    int port() const { return port_; }

private:
    int family_;
    SOCKET socket_ = INVALID_SOCKET;
    int port_ = 0;
    std::vector<SOCKET> queued_;
};

CliRun OptionOn(const QString& device) {
    return RunCli({QStringLiteral("option"), QStringLiteral("on"), QStringLiteral("--device"), device});
}

QString Err(const CliRun& run) {
    return QString::fromUtf8(run.err).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Accepted by the system, never answered: for rfc2217 the negotiation is
// unanswered (nothing reaches a printer); for a raw stream it is a printer
// that does not answer, as on a cable.
TEST(CliOnNetwork, AServerThatSaysNothing) {
    Listener silent(4);
    ASSERT_NE(silent.port(), 0);
    const CliRun negotiation = OptionOn(silent.Name("rfc2217"));
    EXPECT_EQ(negotiation.exitCode, 3) << negotiation.err.constData();
    EXPECT_TRUE(Err(negotiation).contains(QStringLiteral("сервер не ответил на согласование RFC 2217 за 3 с")))
        << negotiation.err.constData();
    const CliRun raw = OptionOn(silent.Name("socket"));
    EXPECT_EQ(raw.exitCode, 1) << raw.err.constData();
    EXPECT_TRUE(Err(raw).contains(QStringLiteral("Принтер не отвечает"))) << raw.err.constData();
}

// An IPv6 address in brackets is reached: connected, the silent listener
// leaves a printer that does not answer, where an address not reached would
// be refused or unknown.
TEST(CliOnNetwork, AnIpv6AddressInBracketsIsReached) {
    Listener silent(4, AF_INET6);
    ASSERT_NE(silent.port(), 0) << "no IPv6 loopback here";
    const CliRun run = OptionOn(silent.Name("socket"));
    EXPECT_EQ(run.exitCode, 1) << run.err.constData();
    EXPECT_TRUE(Err(run).contains(QStringLiteral("Принтер не отвечает"))) << run.err.constData();
}

// A server whose queue of connections is full takes no more: the connection
// is never made, and after 3 s the operator is told so.
TEST(CliOnNetwork, AServerThatAcceptsNothingIsGivenUpAfterThreeSeconds) {
    Listener full(0);
    ASSERT_NE(full.port(), 0);
    full.Fill();
    const QString name = full.Name("rfc2217");
    const CliRun run = OptionOn(name);
    EXPECT_EQ(run.exitCode, 3) << run.err.constData();
    EXPECT_TRUE(Err(run).contains(
        name + QStringLiteral(": нет ответа от 127.0.0.1:%1 за 3 с.\nПроверьте адрес 127.0.0.1").arg(full.port())))
        << run.err.constData();
}

// Replies that come byte by byte with pauses, through ser2net, still come whole.
TEST(CliOnNetwork, DelayedRepliesThroughTheServerStillCome) {
    ASSERT_FALSE(Server().isEmpty()) << "no ser2net in front of the printer";
    ASSERT_EQ(TestPrinterControl("fault trickle=20").rfind("ok", 0), 0u);
    const CliRun run = OptionOn(Server());
    EXPECT_EQ(TestPrinterControl("clear").rfind("ok", 0), 0u);
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(PrinterLogo().text(QStringLiteral("LogoPrinting")), QStringLiteral("on"));
}

constexpr char Iac = '\xff';

TEST(CliOnNetwork, AServerRefusingRfc2217GetsNoByteForThePrinter) {
    FakeServer plainTelnet(FakeServer::RefusesComPortControl);
    const QString name = QString::fromStdString(plainTelnet.rfc2217());
    const CliRun run = RunCli({QStringLiteral("option"), QStringLiteral("on"), QStringLiteral("--device"), name});
    EXPECT_EQ(run.exitCode, 3) << run.err.constData();
    // Its standard error is in text mode: the lines end in CR LF.
    EXPECT_TRUE(QString::fromUtf8(run.err)
                    .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                    .contains(name + QStringLiteral(
                                         ": сервер не поддерживает управление портом по RFC 2217.\nВключите RFC 2217")))
        << run.err.constData();
    // Only the offers went out: every byte received is part of a Telnet command.
    const std::string received = plainTelnet.received();
    ASSERT_FALSE(received.empty());
    for (std::size_t i = 0; i < received.size(); i += 3) EXPECT_EQ(received[i], Iac) << i;
}

TEST(CliOnNetwork, AServerSettingAnotherRateIsToldWithBothRates) {
    FakeServer otherRate(FakeServer::Sets9600Baud);
    const QString name = QString::fromStdString(otherRate.rfc2217());
    const CliRun run = RunCli({QStringLiteral("option"), QStringLiteral("on"), QStringLiteral("--baud"),
                               QStringLiteral("115200"), QStringLiteral("--device"), name});
    EXPECT_EQ(run.exitCode, 3) << run.err.constData();
    EXPECT_TRUE(QString::fromUtf8(run.err).contains(
        name + QStringLiteral(": сервер RFC 2217 установил скорость 9600 бод вместо 115200 бод.")))
        << run.err.constData();
}

qsizetype PrinterRequests() {
    QFile file(QString::fromStdString(TestPrinterLog()));
    if (!file.open(QIODevice::ReadOnly)) return 0;
    QList<QByteArray> lines = file.readAll().split('\n');
    lines.removeAll(QByteArray());
    return lines.size();
}

// wine-run.sh stops its ser2net once a line reaches the file it names.
bool StopSer2net() {
    const char* control = std::getenv("FPLOGO_TEST_SER2NET_CONTROL");
    if (control == nullptr) return false;
    QFile file(QString::fromLocal8Bit(control));
    return file.open(QIODevice::WriteOnly) && file.write("stop\n") == 5;
}

TEST(CliOnNetwork, Ser2netStoppedMidRunIsALostConnection) {
    ASSERT_FALSE(Server().isEmpty()) << "no ser2net in front of the printer";
    ASSERT_NE(std::getenv("FPLOGO_TEST_SER2NET_CONTROL"), nullptr);
    std::atomic<bool> stopped{false};
    std::thread stopper([&stopped] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (PrinterRequests() < 10 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        stopped = PrinterRequests() >= 10 && StopSer2net();
    });
    const CliRun run =
        RunCli({QStringLiteral("program"), SourceFile(QStringLiteral("samples/logo.bmp")), QStringLiteral("--device"),
                Server(), QStringLiteral("--baud"), QStringLiteral("19200"), QStringLiteral("--quiet")});
    stopper.join();
    ASSERT_TRUE(stopped) << "ser2net was not stopped in the middle of the run";
    EXPECT_EQ(run.exitCode, 1) << run.err.constData();
    const QString err = QString::fromUtf8(run.err);
    EXPECT_TRUE(err.contains(QStringLiteral("Связь с принтером потеряна: соединение разорвано")))
        << run.err.constData();
    EXPECT_TRUE(err.contains(QStringLiteral("Соединение с ") + Server() + QStringLiteral(" разорвано")))
        << run.err.constData();
    // The rows the printer confirmed are said: the logo in it is incomplete.
    EXPECT_TRUE(err.contains(QStringLiteral("записаны строки 1–"))) << run.err.constData();
}

}  // namespace
