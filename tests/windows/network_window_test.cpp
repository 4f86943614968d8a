// The window under Wine with COM3 mapped to ser2net's RFC 2217 port (started
// by wine-run.sh in front of the emulator's pty, its line at 9600 baud): a
// real click connects over Winsock, the status line says where, and the
// print option set through the network reaches the printer.
#include "emulator_process.h"
#include "tool_fixture.h"
#include "ui_input.h"

#include <QImage>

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

}  // namespace
