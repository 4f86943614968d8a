// The window and a printer on the network: COM3 mapped to ser2net's RFC 2217
// port (the real ser2net in front of the emulator), connected with a real
// click; the status line says where, and a refused connection says why with
// the hint that leads to the server's port.
#include "emulator_process.h"
#include "ser2net_process.h"
#include "tool_fixture.h"
#include "ui_input.h"

#include <cstdlib>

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
