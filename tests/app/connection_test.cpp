// Connecting: the port and rate chosen reach the line, a failure says why
// and keeps the choices, a success moves the window to "connected".
#include "emulator_process.h"
#include "tool_fixture.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include "ui_input.h"
#include <QTimer>
#include <fcntl.h>
#include <sys/file.h>
#include <termios.h>
#include <unistd.h>

namespace {

// The line speed of a tty as seen from another descriptor on it.
speed_t lineSpeed(const std::string& device) {
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return 0;
    termios settings{};
    ::tcgetattr(fd, &settings);
    ::close(fd);
    return ::cfgetospeed(&settings);
}

// Which controls take input before and after connecting.
void expectControls(bool connected) {
    const struct {
        const char* name;
        QWidget* control;
        bool enabled;
    } expected[] = {
        {"Button5", Form1->Button5, !connected},
        {"ComboBox2", Form1->ComboBox2, !connected},
        {"ComboBox3", Form1->ComboBox3, !connected},
        {"Button2", Form1->Button2, connected},
        {"Button4", Form1->Button4, connected},
        // The search and a text logo need no connection; the search gives
        // up the port it has, should the printer not answer there.
        {"Button7", Form1->Button7, true},
        {"Button8", Form1->Button8, true},
        {"Button3", Form1->Button3, false},  // it waits for a picture as well
        {"Button1", Form1->Button1, true},
        {"ComboBox1", Form1->ComboBox1, true},
        {"Edit1", Form1->Edit1, true},
    };
    for (const auto& c : expected) EXPECT_EQ(c.control->isEnabled(), c.enabled) << c.name;
    // The line that says what the window is connected to, empty before.
    EXPECT_EQ(Form1->Label5->Caption().startsWith("Подключено: COM"), connected)
        << qPrintable(Form1->Label5->Caption());
    if (!connected) {
        EXPECT_EQ(Form1->Label5->Caption(), "");
    }
}

void expectNotConnected() { expectControls(false); }

}  // namespace

class ConnectionTest : public ToolTest {
protected:
    // The one message of a refused connection, with each of REASONS in its detail.
    void expectRefusedBecause(const QStringList& reasons) {
        ASSERT_EQ(messageTexts(), QStringList{"Невозможно подключить порт"});
        for (const QString& reason : reasons)
            EXPECT_TRUE(messages[0].detail.contains(reason)) << qPrintable(messages[0].detail);
    }
};

TEST_F(ConnectionTest, SuccessMovesTheWindowToConnected) {
    EmulatorProcess printer;
    startTool();
    connectTo(printer);
    EXPECT_TRUE(messages.empty());
    expectControls(true);
    EXPECT_EQ(PortDevicePath(), printer.slavePath());
}

TEST_F(ConnectionTest, FailureKeepsTheChoicesAndARetryConnects) {
    startTool();
    chooseItem(Form1->ComboBox2, 4);  // COM5
    chooseItem(Form1->ComboBox3, 2);  // 57600
    const QString missing = folder.filePath("no-such-tty");
    setenv("FPLOGO_COM5", qPrintable(missing), 1);

    click(Form1->Button5);
    expectRefusedBecause({missing, "не найдено"});
    EXPECT_EQ(Form1->ComboBox2->Text(), "COM5");
    EXPECT_EQ(Form1->ComboBox3->Text(), "57600");
    expectNotConnected();

    EmulatorProcess printer;
    printer.pointCom(5);
    click(Form1->Button5);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_FALSE(Form1->Button5->Enabled());
    EXPECT_EQ(PortDevicePath(), printer.slavePath());
    EXPECT_EQ(lineSpeed(printer.slavePath()), speed_t{B57600});
}

TEST_F(ConnectionTest, APortHeldByAnotherProgramIsReportedAsBusy) {
    EmulatorProcess printer;
    printer.pointCom(1);
    const int holder = ::open(printer.slavePath().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    startTool();

    click(Form1->Button5);
    expectRefusedBecause({"занят другой программой"});
    expectNotConnected();
    ::close(holder);
}

TEST_F(ConnectionTest, NoRateSelectedMakesTheClickDoNothing) {
    EmulatorProcess printer;
    printer.pointCom(1);
    startTool();
    typeInto(Form1->ComboBox3, "38400");
    click(Form1->Button5);
    EXPECT_TRUE(messages.empty());
    expectNotConnected();
    // The port was never opened: nobody holds its lock.
    const int probe = ::open(printer.slavePath().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(probe, 0);
    EXPECT_EQ(::flock(probe, LOCK_EX | LOCK_NB), 0);
    ::close(probe);
}

TEST_F(ConnectionTest, NoPortSelectedAsksForOne) {
    startTool();
    typeInto(Form1->ComboBox2, "COM9");
    click(Form1->Button5);
    expectRefusedBecause({"Порт не выбран"});
    expectNotConnected();
}

// The port number is the item index plus 1, the rate comes from the index.
struct PortChoice {
    int portItem;
    int rateItem;
    int port;
    speed_t speed;
};

class PortChoiceTest : public ToolTest, public ::testing::WithParamInterface<PortChoice> {};

TEST_P(PortChoiceTest, TheChosenPortOpensAtTheChosenRate) {
    const PortChoice choice = GetParam();
    EmulatorProcess printer;
    printer.pointCom(choice.port);
    startTool();
    if (choice.portItem != Form1->ComboBox2->ItemIndex()) chooseItem(Form1->ComboBox2, choice.portItem);
    if (choice.rateItem != Form1->ComboBox3->ItemIndex()) chooseItem(Form1->ComboBox3, choice.rateItem);
    click(Form1->Button5);
    ASSERT_TRUE(messages.empty()) << qPrintable(messageTexts().join(" | "));
    EXPECT_EQ(PortDevicePath(), printer.slavePath());
    EXPECT_EQ(lineSpeed(printer.slavePath()), choice.speed);
}

INSTANTIATE_TEST_SUITE_P(Choices, PortChoiceTest,
                         ::testing::Values(PortChoice{0, 1, 1, B19200},  // the defaults after start
                                           PortChoice{2, 2, 3, B57600}, PortChoice{7, 3, 8, B115200},
                                           PortChoice{1, 0, 2, B9600}));

// The one test that goes through the real modal message box.
TEST(RealMessageBox, FailedConnectionShowsAModalBoxWithOneOkButton) {
    Application->CreateForm(Form1);
    Form1->show();
    ASSERT_TRUE(ui::WaitForWindowActive(Form1));
    setenv("FPLOGO_COM1", "/nonexistent/tty", 1);

    QString shownText, shownDetail;
    int buttons = -1;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        poll.stop();
        shownText = box->text();
        shownDetail = box->informativeText();
        buttons = static_cast<int>(box->buttons().size());
        ui::MouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    poll.start(20);
    QTimer::singleShot(5000, [] {
        if (auto* modal = QApplication::activeModalWidget()) modal->close();
    });
    ui::MouseClick(Form1->Button5, Qt::LeftButton);  // returns once the box is closed

    EXPECT_EQ(shownText, "Невозможно подключить порт");
    EXPECT_TRUE(shownDetail.contains("/nonexistent/tty")) << qPrintable(shownDetail);
    EXPECT_EQ(buttons, 1);
    EXPECT_TRUE(Form1->Button5->Enabled());
    Application->FreeForms();
}
