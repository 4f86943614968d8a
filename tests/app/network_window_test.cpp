// The window and a printer on the network: COM3 mapped to ser2net's RFC 2217
// port (the real ser2net in front of the emulator), connected with a real
// click; the status line says where, and each connection that fails says why
// with the hint that leads somewhere (the address, the server's port, the
// converter's settings).
#include "emulator_process.h"
#include "fake_server.h"
#include "ser2net_process.h"
#include "tool_fixture.h"
#include "ui_input.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

namespace {

class NetworkWindowTest : public ToolTest {};

TEST_F(NetworkWindowTest, Com3OnTheServerConnectsAndTheStatusLineSaysWhere) {
    EmulatorProcess printer;
    Ser2net server(folder.path().toStdString(), printer.slavePath(), Ser2net::Accepter::Rfc2217, 9600);
    ::setenv("FPLOGO_COM3", server.rfc2217().c_str(), 1);
    startTool();
    chooseItem(Form1->ComboBox2, 2);  // COM3
    chooseItem(Form1->ComboBox3, 1);  // 19200
    click(Form1->Button5);
    EXPECT_TRUE(messages.empty()) << qPrintable(messageTexts().join('\n'));
    EXPECT_EQ(Form1->Label5->Caption(),
              "Подключено: COM3 → " + QString::fromStdString(server.rfc2217()) + ", 19200 бод");
    EXPECT_FALSE(Form1->Button5->Enabled());
}

TEST_F(NetworkWindowTest, AClosedServerPortIsRefusedWithTheHintToThePort) {
    const int port = ClosedPort();
    ::setenv("FPLOGO_COM3", ("rfc2217://" + LoopbackAddress(port)).c_str(), 1);
    startTool();
    chooseItem(Form1->ComboBox2, 2);
    click(Form1->Button5);
    ASSERT_EQ(messageTexts(), QStringList{"Невозможно подключить порт"});
    EXPECT_TRUE(messages[0].detail.contains("соединение отклонено")) << qPrintable(messages[0].detail);
    EXPECT_TRUE(messages[0].detail.contains(QStringLiteral("порт %1 не принимает соединений").arg(port)))
        << qPrintable(messages[0].detail);
    EXPECT_TRUE(Form1->Button5->Enabled());
    EXPECT_EQ(Form1->Label5->Caption(), "");
}

// A connection of this test's own to 127.0.0.1:PORT, made without waiting.
class Client {
public:
    explicit Client(int port) : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port));
        ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    }
    ~Client() { ::close(fd_); }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

private:
    int fd_;
};

// A server that fails to connect in one way, on 127.0.0.1: its port, and
// whatever must live as long as it does.
struct FailingServer {
    virtual ~FailingServer() = default;
    virtual int port() const = 0;
};

// Its queue of connections full: the connection is never made.
struct NoRoomInTheQueue : FailingServer {
    Listener full;
    std::vector<std::unique_ptr<Client>> queued;
    NoRoomInTheQueue() {
        ::listen(full.fd, 0);
        for (int i = 0; i < 3; ++i) queued.push_back(std::make_unique<Client>(full.port));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    int port() const override { return full.port; }
};

// ser2net in front of the emulator, its one client another program.
struct Ser2netInUse : FailingServer {
    EmulatorProcess printer;
    Ser2net server;
    Client other;
    explicit Ser2netInUse(const std::string& folder)
        : server(folder, printer.slavePath(), Ser2net::Accepter::Rfc2217), other(server.port()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));  // ser2net has taken the first client
    }
    int port() const override { return server.port(); }
};

struct Scripted : FailingServer {
    FakeServer server;
    explicit Scripted(FakeServer::Script script) : server(std::move(script)) {}
    int port() const override { return server.port(); }
};

struct ConnectFailure {
    const char* name;
    std::unique_ptr<FailingServer> (*standUp)(const std::string& folder);
    // Both with %1 for the server's 127.0.0.1:PORT.
    const char* reason;
    const char* hint;
};

void PrintTo(const ConnectFailure& failure, std::ostream* os) { *os << failure.name; }

QString Filled(const char* text, const QString& address) {
    const QString words = QString::fromUtf8(text);
    return words.contains(QLatin1String("%1")) ? words.arg(address) : words;
}

class NetworkConnectFailure : public NetworkWindowTest, public ::testing::WithParamInterface<ConnectFailure> {};

// The window asks for 19200 baud; every failure leaves it unconnected, ready
// for the next try.
TEST_P(NetworkConnectFailure, SaysWhyWithTheHintThatLeadsSomewhere) {
    const ConnectFailure& failure = GetParam();
    const std::unique_ptr<FailingServer> server = failure.standUp(folder.path().toStdString());
    const QString address = QString::fromStdString(LoopbackAddress(server->port()));
    ::setenv("FPLOGO_COM3", ("rfc2217://" + address).toStdString().c_str(), 1);
    startTool();
    chooseItem(Form1->ComboBox2, 2);  // COM3
    chooseItem(Form1->ComboBox3, 1);  // 19200
    click(Form1->Button5);
    ASSERT_EQ(messageTexts(), QStringList{"Невозможно подключить порт"});
    const QString& detail = messages[0].detail;
    EXPECT_TRUE(detail.contains("COM3 (rfc2217://" + address + "): " + Filled(failure.reason, address) + ".\n" +
                                Filled(failure.hint, address)))
        << qPrintable(detail);
    EXPECT_TRUE(Form1->Button5->Enabled());
    EXPECT_EQ(Form1->Label5->Caption(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Servers, NetworkConnectFailure,
    ::testing::Values(
        ConnectFailure{
            "NoAnswerInThreeSeconds",
            [](const std::string&) -> std::unique_ptr<FailingServer> { return std::make_unique<NoRoomInTheQueue>(); },
            "нет ответа от %1 за 3 с",
            "Проверьте адрес 127.0.0.1, что преобразователь (сервер) включён и что сеть до него доступна "
            "(VPN, кабель, сетевой экран)."},
        ConnectFailure{"Busy",
                       [](const std::string& folder) -> std::unique_ptr<FailingServer> {
                           return std::make_unique<Ser2netInUse>(folder);
                       },
                       "занят другим клиентом",
                       "Сервер %1 обслуживает другого клиента: закройте другое подключение к нему и подключитесь "
                       "снова."},
        ConnectFailure{"RefusesRfc2217",
                       [](const std::string&) -> std::unique_ptr<FailingServer> {
                           return std::make_unique<Scripted>(FakeServer::RefusesComPortControl);
                       },
                       "сервер не поддерживает управление портом по RFC 2217",
                       "Включите RFC 2217 в настройках преобразователя (в ser2net: telnet(rfc2217)) или подключитесь "
                       "как socket://%1, задав скорость на сервере."},
        ConnectFailure{"SetsAnotherRate",
                       [](const std::string&) -> std::unique_ptr<FailingServer> {
                           return std::make_unique<Scripted>(FakeServer::Sets9600Baud);
                       },
                       "сервер RFC 2217 установил скорость 9600 бод вместо 19200 бод",
                       "Выберите скорость, которую поддерживает преобразователь, или задайте её в его настройках."}),
    [](const ::testing::TestParamInfo<ConnectFailure>& info) { return std::string(info.param.name); });

// ser2net goes away while connected: the next action tells the lost
// connection, as a pulled adapter is told, and the window is ready to
// connect again.
TEST_F(NetworkWindowTest, AServerGoneIsALostConnectionAndTheWindowConnectsAnew) {
    EmulatorProcess printer;
    Ser2net server(folder.path().toStdString(), printer.slavePath(), Ser2net::Accepter::Rfc2217, 9600);
    ::setenv("FPLOGO_COM3", server.rfc2217().c_str(), 1);
    startTool();
    chooseItem(Form1->ComboBox2, 2);
    chooseItem(Form1->ComboBox3, 1);
    click(Form1->Button5);
    ASSERT_TRUE(messages.empty()) << qPrintable(messageTexts().join('\n'));
    server.Stop();
    click(Form1->Button4);  // "Выполнить": the print option
    EXPECT_EQ(messageTexts(),
              QStringList({"Связь с принтером потеряна: соединение разорвано", "Ошибка выполнения команды"}));
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_TRUE(messages[1].detail.contains("Соединение с COM3 (" + QString::fromStdString(server.rfc2217()) +
                                            ") разорвано: проверьте сеть и сервер и нажмите «Подключить»."))
        << qPrintable(messages[1].detail);
    EXPECT_TRUE(Form1->Button5->Enabled());
    EXPECT_EQ(Form1->Label5->Caption(), "");
}

}  // namespace
