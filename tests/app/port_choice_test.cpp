// The port box says what each COM item stands for, and a failed connection
// offers the serial devices found: taking one writes it to the per-user
// settings and connects at once.
#include "device_tree.h"
#include "emulator_process.h"
#include "port_choice.h"
#include "temporary_folder.h"
#include "tool_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include "ui_input.h"
#include <QTimer>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// The per-user settings file of the test process (test_main points
// XDG_CONFIG_HOME at a folder of its own).
std::string SettingsFile() { return std::string(std::getenv("XDG_CONFIG_HOME")) + "/fplogo/fplogo.conf"; }

// Replaces the whole settings file and creates its folder first if needed. The mode ends as 0600
// whatever the umask is, which gives a later check of the mode a known start.
void WriteSettings(const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(SettingsFile()).parent_path());
    // The temporary stream is destroyed at the end of this statement, so the text is written and
    // the file closed before the mode is set.
    std::ofstream(SettingsFile(), std::ios::trunc) << text;
    ::chmod(SettingsFile().c_str(), 0600);
}

// Decodes as UTF-8, which the Cyrillic literals need.
QString Q(const std::string& text) { return QString::fromStdString(text); }

// Runs the tool against a made-up device tree and answers the choice box through a hook instead of
// a real window. A test sets up devices and settings, starts the tool, sets take if a device is to
// be chosen, then clicks Button5 and looks at the messages, the offered choices and the settings
// file.
class PortChoiceTest : public ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        SetDeviceRoots(tree.Roots());
        // The hook runs during the click that opens the box, so take must be set before that
        // click. indexOf gives -1 when take is empty or matches no choice exactly, and -1 stands
        // for OK.
        SetChoiceAnswerHook([this](const QString&, const QString&, const QStringList& choices) {
            offered = choices;
            ++choiceBoxes;
            return static_cast<int>(choices.indexOf(take));
        });
    }
    void TearDown() override {
        // The hook holds this fixture's pointer, so it has to go before the fixture does.
        SetChoiceAnswerHook({});
        SetDeviceRoots({});
        ToolTest::TearDown();
    }

    // The made-up devices: an adapter on the emulator's pseudo-terminal with
    // its stable name, and a UART.
    void plugInAdapterTo(const EmulatorProcess& printer) {
        tree.AddUsbSerial("ttyUSB0", "Acme Serial", "USB-RS232 Cable",
                          "usb-Acme_Serial_USB-RS232_Cable_A1B2-if00-port0");
        // The made-up node leads to the emulator's terminal, so a connection through the tree
        // reaches a printer that answers.
        tree.PointNodeAt("ttyUSB0", printer.slavePath());
        tree.AddUart("ttyS0", 4);
    }
    std::string stableName() const {
        return tree.DevPath("serial/by-id/usb-Acme_Serial_USB-RS232_Cable_A1B2-if00-port0");
    }
    // Must equal the button's text to the letter: the hook compares whole strings, and any
    // difference would turn the choice into OK.
    QString useAs(const std::string& device, int port) const {
        return QStringLiteral("Использовать %1 как COM%2").arg(Q(device)).arg(port);
    }

    DeviceTree tree;
    TemporaryFolder files;
    QString take;  // the choice the operator takes; none: OK
    QStringList offered;
    // Counts calls of the hook, which tells a box with an empty list of choices from no such box
    // at all.
    int choiceBoxes = 0;
};

TEST_F(PortChoiceTest, EachPortItemTellsItsDeviceItsSourceAndWhetherItIsThere) {
    const std::string present = files.write("ttyUSB7", "");
    const std::string gone = files.file("ttyUSB9");
    WriteSettings("# mine\nCOM3=" + gone + "\n");
    setenv("FPLOGO_COM2", present.c_str(), 1);
    startTool();

    // Item index is the port number less one. For a default device the line on its presence is
    // left unchecked, since the test does not set that device up.
    EXPECT_TRUE(itemToolTip(Form1->ComboBox2, 0).startsWith("COM1 → /dev/ttyS0\nпо умолчанию\n"))
        << qPrintable(itemToolTip(Form1->ComboBox2, 0));
    EXPECT_EQ(itemToolTip(Form1->ComboBox2, 1),
              Q("COM2 → " + present + "\nзадано переменной окружения FPLOGO_COM2\nУстройство есть."));
    EXPECT_EQ(itemToolTip(Form1->ComboBox2, 2), Q("COM3 → " + gone + "\nзадано в файле настроек " + SettingsFile() +
                                                  ", строка 2\nТакого устройства нет."));

    // Read afresh whenever the list drops down.
    files.write("ttyUSB9", "");
    // Two things change for COM3 while the tool runs: its line moves from 2 to 3, and its device
    // now exists. A tooltip kept from the start would fail on both.
    WriteSettings("COM4=" + present + "\n# mine\nCOM3=" + gone + "\n");
    EXPECT_EQ(itemToolTip(Form1->ComboBox2, 2),
              Q("COM3 → " + gone + "\nзадано в файле настроек " + SettingsFile() + ", строка 3\nУстройство есть."));
    EXPECT_EQ(itemToolTip(Form1->ComboBox2, 3),
              Q("COM4 → " + present + "\nзадано в файле настроек " + SettingsFile() + ", строка 1\nУстройство есть."));
    EXPECT_TRUE(itemToolTip(Form1->ComboBox2, 7).startsWith("COM8 → /dev/ttyS7\nпо умолчанию\n"));
}

TEST_F(PortChoiceTest, TakingAFoundDeviceKeepsItsStableNameAndConnectsAtOnce) {
    EmulatorProcess printer;
    plugInAdapterTo(printer);
    // COM3 comes after a comment, another setting and an empty line, so the later comparison shows
    // that its value is replaced in place.
    WriteSettings("# my shop\npassword=2222\n\nCOM3=" + files.file("gone") + "\n");
    startTool();
    chooseItem(Form1->ComboBox2, 2);  // COM3
    take = useAs(tree.DevPath("ttyUSB0"), 3);

    click(Form1->Button5);

    // A single message: the connection made after the choice succeeds without one of its own.
    ASSERT_EQ(messageTexts(), QStringList{"Невозможно подключить порт"});
    const QString& detail = messages[0].detail;
    EXPECT_TRUE(detail.startsWith(Q("COM3 (" + files.file("gone") + "): "))) << qPrintable(detail);  // the reason stays
    EXPECT_TRUE(detail.contains("Устройство не найдено")) << qPrintable(detail);
    EXPECT_TRUE(detail.contains(Q(tree.DevPath("ttyUSB0") + " — Acme Serial USB-RS232 Cable"))) << qPrintable(detail);
    EXPECT_TRUE(detail.contains(Q("постоянное имя: " + stableName()))) << qPrintable(detail);
    EXPECT_TRUE(detail.contains(Q(tree.DevPath("ttyS0")))) << qPrintable(detail);
    // ttyS0 comes first although it was added last. The choices name the plain nodes, while the
    // stable name is what gets used and saved.
    EXPECT_EQ(offered, QStringList({useAs(tree.DevPath("ttyS0"), 3), useAs(tree.DevPath("ttyUSB0"), 3)}));

    EXPECT_FALSE(Form1->Button5->Enabled()) << "not connected";
    EXPECT_EQ(PortDevicePath(), stableName());
    // Every earlier line kept; the device taken, then the connection made
    // with it, kept for the next start.
    EXPECT_EQ(ReadWholeFile(SettingsFile()),
              "# my shop\npassword=2222\n\nCOM3=" + stableName() + "\nport=COM3\nbaud=19200\n");
    // The file also holds a password, so rewriting it must not widen the mode set by
    // WriteSettings.
    EXPECT_EQ(ModeOf(SettingsFile()), 0600);

    // The line really leads to the printer.
    click(Form1->Button4);
    EXPECT_EQ(messageTexts().last(), "Успешно!");
    // Asks the emulator itself, so a success message alone would not pass.
    EXPECT_EQ(printer.state(), "ok option=1 rows=0");
}

TEST_F(PortChoiceTest, TheListTellsWhoHoldsADevice) {
    EmulatorProcess printer;
    plugInAdapterTo(printer);
    tree.AddProcessWithOpenFile(4321, "minicom", 3, tree.DevPath("ttyS0"));
    WriteSettings("COM2=" + files.file("gone") + "\n");
    startTool();
    chooseItem(Form1->ComboBox2, 1);

    click(Form1->Button5);
    ASSERT_EQ(messageTexts(), QStringList{"Невозможно подключить порт"});
    // The holder is on an indented line directly below its device, so it can't be mistaken for the
    // holder of another one.
    EXPECT_TRUE(messages[0].detail.contains(Q(tree.DevPath("ttyS0") + "\n    занят: minicom (pid 4321)")))
        << qPrintable(messages[0].detail);
    // take is empty here, so the hook answers OK and the port stays unconnected.
    EXPECT_TRUE(Form1->Button5->Enabled());
    EXPECT_EQ(ReadWholeFile(SettingsFile()), "COM2=" + files.file("gone") + "\n");  // OK changes nothing
}

TEST_F(PortChoiceTest, APortGivenByTheVariableIsShownAsSuchAndNeverRewritten) {
    EmulatorProcess printer;
    plugInAdapterTo(printer);
    // Set before the tool starts. No item is chosen afterwards, so the click tries the port
    // selected at the start, COM1.
    setenv("FPLOGO_COM1", files.file("gone").c_str(), 1);
    startTool();

    click(Form1->Button5);
    ASSERT_EQ(messageTexts(), QStringList{"Невозможно подключить порт"});
    EXPECT_TRUE(messages[0].detail.contains("COM1 задан переменной окружения FPLOGO_COM1; окно его не меняет."))
        << qPrintable(messages[0].detail);
    EXPECT_TRUE(messages[0].detail.contains(Q(tree.DevPath("ttyUSB0")))) << qPrintable(messages[0].detail);
    EXPECT_EQ(choiceBoxes, 1);
    // The box still opens once and lists the devices found, but offers none of them for a port the
    // variable decides.
    EXPECT_TRUE(offered.isEmpty());
    EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
    EXPECT_TRUE(Form1->Button5->Enabled());
}

// What is wrong in the settings file is said in the window at start, where
// an operator who started it from the menu looks; a missing device is left
// to the refusal when its port does not open, and a sound file says nothing.
TEST_F(PortChoiceTest, TheSettingsFilesWarningsAreSaidInTheWindowAtStart) {
    WriteSettings("COM2=" + files.file("gone") + "\nCOM9=/dev/ttyUSB0\nspeed=9600\n");
    startTool();
    ASSERT_EQ(messageTexts(), QStringList{"Ошибки в файле настроек"});
    const QStringList lines = messages[0].detail.split('\n');
    ASSERT_EQ(lines.size(), 3) << qPrintable(messages[0].detail);
    EXPECT_EQ(lines[0], Q(SettingsFile() + ":2: COM9 — не порт этой программы (COM1–COM8); строка пропущена"));
    EXPECT_TRUE(lines[1].startsWith(Q(SettingsFile() + ":3: неизвестный ключ «speed» (ключи: COM1–COM8, ")))
        << qPrintable(lines[1]);
    EXPECT_EQ(lines[2], "Остальные строки файла используются.");
    Application->FreeForms();

    WriteSettings("COM2=" + files.write("ttyUSB7", "") + "\n");
    messages.clear();
    startTool();
    EXPECT_TRUE(messages.empty()) << qPrintable(messageTexts().join(" | "));
}

TEST_F(PortChoiceTest, WithNoDeviceFoundTheMessageIsThePlainOne) {
    WriteSettings("COM3=" + files.file("gone") + "\n");
    startTool();
    chooseItem(Form1->ComboBox2, 2);
    click(Form1->Button5);
    ASSERT_EQ(messageTexts(), QStringList{"Невозможно подключить порт"});
    EXPECT_FALSE(messages[0].detail.contains("Найдены")) << qPrintable(messages[0].detail);
    // The tree is empty here, so the hook is not called at all, unlike the case of a box without
    // choices.
    EXPECT_EQ(choiceBoxes, 0);
}

TEST_F(PortChoiceTest, ASettingsFolderThatIsAFileIsReportedAndKept) {
    EmulatorProcess printer;
    plugInAdapterTo(printer);
    const std::string inTheWay = std::string(std::getenv("XDG_CONFIG_HOME")) + "/fplogo";
    std::ofstream(inTheWay) << "notes of mine\n";
    startTool();
    // Said at start, in the window, before any port is tried.
    ASSERT_EQ(messageTexts(), QStringList{"Ошибки в файле настроек"});
    EXPECT_TRUE(messages[0].detail.contains(Q("папка настроек " + inTheWay + " — это файл, а не папка")))
        << qPrintable(messages[0].detail);
    messages.clear();
    chooseItem(Form1->ComboBox2, 7);  // COM8, /dev/ttyS7 by default: no such UART here
    take = useAs(tree.DevPath("ttyUSB0"), 8);

    click(Form1->Button5);
    ASSERT_EQ(messageTexts(), QStringList({"Невозможно подключить порт", "Не удалось сохранить настройки"}));
    EXPECT_TRUE(messages[1].detail.startsWith(Q(SettingsFile() + ": "))) << qPrintable(messages[1].detail);
    EXPECT_TRUE(messages[1].detail.contains("вместо папки лежит файл")) << qPrintable(messages[1].detail);
    EXPECT_TRUE(messages[1].detail.contains("COM8 не изменён")) << qPrintable(messages[1].detail);
    EXPECT_EQ(ReadWholeFile(inTheWay), "notes of mine\n");
    EXPECT_TRUE(Form1->Button5->Enabled());
}

// A settings file that is there but cannot be read may name any device for
// any port: the port's tooltip and the refusal say so, and no default device
// stands in for it.
TEST_F(PortChoiceTest, AnUnreadableSettingsFileIsSaidAndNoDefaultDeviceIsTaken) {
    std::filesystem::create_directories(std::filesystem::path(SettingsFile()).parent_path());
    ASSERT_EQ(::mkfifo(SettingsFile().c_str(), 0600), 0);
    startTool();
    const QString why = Q("файл настроек " + SettingsFile() + " не читается: это не обычный файл");
    ASSERT_EQ(messageTexts(), QStringList{"Ошибки в файле настроек"});
    EXPECT_EQ(messages[0].detail,
              Q(SettingsFile() + ": файл настроек не читается: это не обычный файл; настройки не прочитаны"))
        << qPrintable(messages[0].detail);
    messages.clear();
    EXPECT_TRUE(itemToolTip(Form1->ComboBox2, 0).contains(why)) << qPrintable(itemToolTip(Form1->ComboBox2, 0));
    EXPECT_FALSE(itemToolTip(Form1->ComboBox2, 0).contains("/dev/ttyS0"));
    chooseItem(Form1->ComboBox2, 0);
    click(Form1->Button5);
    ASSERT_EQ(messageTexts(), QStringList{"Невозможно подключить порт"});
    EXPECT_TRUE(messages[0].detail.contains(why)) << qPrintable(messages[0].detail);
    EXPECT_TRUE(Form1->Button5->Enabled());
}

// The tool's own terminal is no printer port: the frames, password included,
// would appear on the operator's screen.
TEST_F(PortChoiceTest, TheProgramsOwnTerminalIsRefused) {
    ::setenv("FPLOGO_COM2", "/dev/tty", 1);
    startTool();
    chooseItem(Form1->ComboBox2, 1);
    click(Form1->Button5);
    ::unsetenv("FPLOGO_COM2");
    ASSERT_EQ(messageTexts(), QStringList{"Невозможно подключить порт"});
    // /dev/tty means the controlling terminal of the process that opens it, whatever its real
    // name.
    EXPECT_TRUE(messages[0].detail.contains("COM2 (/dev/tty): это терминал, в котором работает сама программа"))
        << qPrintable(messages[0].detail);
}

TEST(SerialDeviceDescription, TellsWhatStandsInTheWay) {
    comm::SerialDevice device;
    device.path = "/dev/ttyUSB0";
    device.maker = "Acme Serial";
    device.mayOpen = false;
    device.missingGroup = "dialout";
    device.holders = {{812, "minicom"}, {907, ""}};
    EXPECT_EQ(
        messages::SerialDeviceDescription(device),
        "/dev/ttyUSB0 — Acme Serial\n"
        "    нет прав: нужно членство в группе dialout (sudo usermod -aG dialout $USER, затем войти в систему заново)\n"
        "    занят: minicom (pid 812), процесс 907");
    device.missingGroup.clear();
    device.holders.clear();
    device.maker.clear();
    device.product = "Cable";
    EXPECT_EQ(messages::SerialDeviceDescription(device), "/dev/ttyUSB0 — Cable\n    нет прав на это устройство");
}

// The one test of the real box with choices: a button per device beside OK.
TEST(RealChoiceBox, TheOperatorClicksADeviceAndTheToolConnects) {
    EmulatorProcess printer;
    DeviceTree tree;
    tree.AddUsbSerial("ttyUSB0", "Acme Serial", "Cable", "usb-Acme_Serial_Cable-if00-port0");
    tree.PointNodeAt("ttyUSB0", printer.slavePath());
    // No fixture here and no answer hook, so the real box opens; the device roots and the form
    // must be undone by hand at the end.
    SetDeviceRoots(tree.Roots());
    TemporaryFolder files;
    WriteSettings("COM1=" + files.file("gone") + "\n");
    Application->CreateForm(Form1);
    Form1->show();
    ASSERT_TRUE(ui::WaitForWindowActive(Form1));

    QStringList buttons;
    QTimer poll;
    // The click on Button5 does not return while the box is open, so the box is handled from a
    // timer that fires inside its event loop.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // No box yet, or another kind of window: try again at the next tick.
        if (!box) return;
        // Stopped before the click, so the texts are not collected twice.
        poll.stop();
        // All texts are collected before any button is clicked, as the click closes the box.
        for (QAbstractButton* button : box->buttons()) buttons << button->text();
        for (QAbstractButton* button : box->buttons())
            if (button->text().startsWith("Использовать")) ui::MouseClick(button, Qt::LeftButton);
    });
    poll.start(20);
    // If no button was clicked, this closes the box after five seconds, so the test fails instead
    // of hanging.
    QTimer::singleShot(5000, [] {
        if (auto* modal = QApplication::activeModalWidget()) modal->close();
    });
    ui::MouseClick(Form1->Button5, Qt::LeftButton);  // returns once the box is closed

    // OK and the one device in the tree.
    EXPECT_EQ(buttons.size(), 2) << qPrintable(buttons.join(" | "));
    EXPECT_TRUE(buttons.contains(QStringLiteral("Использовать %1 как COM1").arg(Q(tree.DevPath("ttyUSB0")))));
    EXPECT_FALSE(Form1->Button5->Enabled());
    // The device taken for COM1, then the port and the rate of the
    // connection made with it, kept for the next start.
    EXPECT_EQ(ReadWholeFile(SettingsFile()),
              "COM1=" + tree.DevPath("serial/by-id/usb-Acme_Serial_Cable-if00-port0") + "\nport=COM1\nbaud=19200\n");
    SetDeviceRoots({});
    Application->FreeForms();
}

}  // namespace
