// The window under Wine with COM3 mapped to ser2net's RFC 2217 port (started
// by wine-run.sh in front of the emulator's pty, its line at 9600 baud): a
// real click connects over Winsock, the status line says where, and the
// print option set through the network reaches the printer. A server that
// refuses the port control or sets another rate (served by the test, on
// 127.0.0.1) is told with the hint to the converter's settings.
#include "emulator_process.h"
#include "fake_server.h"
#include "tool_fixture.h"
#include "ui_input.h"

#include <QFile>
#include <QImage>
#include <QThread>

#include <cstdlib>
#include <string>

namespace {

class NetworkWindowOnWindows : public ToolTest {};

TEST_F(NetworkWindowOnWindows, Com3OnTheServerConnectsAndSetsThePrintOption) {
    const char* address = std::getenv("FPLOGO_TEST_SER2NET");
    ASSERT_NE(address, nullptr) << "no ser2net in front of the printer";
    const std::string server = std::string("rfc2217://") + address;
    ASSERT_EQ(::_putenv_s("FPLOGO_COM3", server.c_str()), 0);
    startTool();
    chooseItem(Form1->ComboBox2, 2);  // COM3
    chooseItem(Form1->ComboBox3, 1);  // 19200: the printer's rate, not ser2net's
    click(Form1->Button5);
    EXPECT_TRUE(messages.empty()) << qPrintable(messageTexts().join('\n'));
    // The line is cut to the window's width where the fonts are narrow
    // (Wine's offscreen platform); its tool tip keeps the whole text.
    const QString whole = "Подключено: COM3 → " + QString::fromStdString(server) + ", 19200 бод";
    const QString shown = Form1->Label5->Caption();
    EXPECT_TRUE(shown.startsWith("Подключено: COM3 → ")) << qPrintable(shown);
    EXPECT_TRUE(shown.endsWith(", 19200 бод")) << qPrintable(shown);
    EXPECT_TRUE(shown == whole || Form1->Label5->toolTip() == whole) << qPrintable(Form1->Label5->toolTip());

    chooseItem(Form1->ComboBox1, 1);  // "Разрешить логотип"
    click(Form1->Button4);
    const char* png = std::getenv("FPLOGO_TEST_PNG");
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(QImage(QString::fromLocal8Bit(png)).text(QStringLiteral("LogoPrinting")), QStringLiteral("on"));
}

// ser2net goes away while connected (wine-run.sh stops it when a line
// reaches FPLOGO_TEST_SER2NET_CONTROL): the next action tells the lost
// connection, as a pulled adapter is told, and the window can connect again.
TEST_F(NetworkWindowOnWindows, Ser2netGoneIsALostConnectionAndTheWindowConnectsAnew) {
    const char* address = std::getenv("FPLOGO_TEST_SER2NET");
    ASSERT_NE(address, nullptr) << "no ser2net in front of the printer";
    const std::string server = std::string("rfc2217://") + address;
    ASSERT_NE(std::getenv("FPLOGO_TEST_SER2NET_CONTROL"), nullptr);
    // Taken before the environment changes: a change may move its strings.
    const QString control = QString::fromLocal8Bit(std::getenv("FPLOGO_TEST_SER2NET_CONTROL"));
    ASSERT_EQ(::_putenv_s("FPLOGO_COM3", server.c_str()), 0);
    startTool();
    chooseItem(Form1->ComboBox2, 2);
    chooseItem(Form1->ComboBox3, 1);
    click(Form1->Button5);
    ASSERT_TRUE(messages.empty()) << qPrintable(messageTexts().join('\n'));
    QFile stop(control);
    ASSERT_TRUE(stop.open(QIODevice::WriteOnly)) << qPrintable(control + ": " + stop.errorString());
    ASSERT_EQ(stop.write("stop\n"), 5);
    stop.close();
    QThread::msleep(1000);  // the script looks at the file every 20 ms
    click(Form1->Button4);  // "Выполнить": the print option
    EXPECT_EQ(messageTexts(),
              QStringList({"Связь с принтером потеряна: соединение разорвано", "Ошибка выполнения команды"}));
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_TRUE(messages[1].detail.contains("Соединение с COM3 (" + QString::fromStdString(server) +
                                            ") разорвано: проверьте сеть и сервер и нажмите «Подключить»."))
        << qPrintable(messages[1].detail);
    EXPECT_TRUE(Form1->Button5->Enabled());
    EXPECT_EQ(Form1->Label5->Caption(), "");
}

struct ServerRefusal {
    const char* name;
    FakeServer::Script script;
    const char* reason;
    const char* hint;  // with %1 for the server's 127.0.0.1:PORT, if it names it
};

void PrintTo(const ServerRefusal& refusal, std::ostream* os) { *os << refusal.name; }

class RefusingServerOnWindows : public NetworkWindowOnWindows, public ::testing::WithParamInterface<ServerRefusal> {};

TEST_P(RefusingServerOnWindows, IsToldWithTheHintToTheConvertersSettings) {
    const ServerRefusal& refusal = GetParam();
    FakeServer fake(refusal.script);
    ASSERT_EQ(::_putenv_s("FPLOGO_COM3", fake.rfc2217().c_str()), 0);
    startTool();
    chooseItem(Form1->ComboBox2, 2);  // COM3
    chooseItem(Form1->ComboBox3, 1);  // 19200
    click(Form1->Button5);
    ASSERT_EQ(messageTexts(), QStringList{"Невозможно подключить порт"});
    const QString address = QStringLiteral("127.0.0.1:%1").arg(fake.port());
    const QString hint = QString::fromUtf8(refusal.hint);
    const QString expected = "COM3 (rfc2217://" + address + "): " + QString::fromUtf8(refusal.reason) + ".\n" +
                             (hint.contains(QLatin1String("%1")) ? hint.arg(address) : hint);
    EXPECT_TRUE(messages[0].detail.contains(expected)) << qPrintable(messages[0].detail);
    EXPECT_TRUE(Form1->Button5->Enabled());
    EXPECT_EQ(Form1->Label5->Caption(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Servers, RefusingServerOnWindows,
    ::testing::Values(
        ServerRefusal{"RefusesRfc2217", FakeServer::RefusesComPortControl,
                      "сервер не поддерживает управление портом по RFC 2217",
                      "Включите RFC 2217 в настройках преобразователя (в ser2net: telnet(rfc2217)) или подключитесь "
                      "как socket://%1, задав скорость на сервере."},
        ServerRefusal{"SetsAnotherRate", FakeServer::Sets9600Baud,
                      "сервер RFC 2217 установил скорость 9600 бод вместо 19200 бод",
                      "Выберите скорость, которую поддерживает преобразователь, или задайте её в его настройках."}),
    [](const ::testing::TestParamInfo<ServerRefusal>& info) { return std::string(info.param.name); });

}  // namespace
