// The printer on a USB-serial adapter that no COM port stands for, as a new
// user meets it: a made-up /dev and /sys with the adapter (its by-id link on
// the emulator's pseudo-terminal) and a motherboard UART that COM1 opens and
// nothing answers on. "Найти принтер" offers «Использовать … как COM2», and
// one click on the real message box's button maps, connects and lets a logo
// be programmed; a device typed into the port box gets the same offer.
//
// With FPLOGO_TEST_SHOTS naming a folder (and an X display), the offer is
// photographed there as adapter-offer-<test>.png.
#include "device_tree.h"
#include "emulator_process.h"
#include "logo_expectations.h"
#include "port_choice.h"
#include "ser2net_process.h"
#include "temporary_folder.h"
#include "tool_fixture.h"
#include "ui_input.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

std::string SettingsFile() { return std::string(std::getenv("XDG_CONFIG_HOME")) + "/fplogo/fplogo.conf"; }

QString Q(const std::string& text) { return QString::fromStdString(text); }

// A message box as the operator saw it, and the button pressed.
struct SeenBox {
    QString text;
    QString detail;
    QStringList buttons;
};

// Answers each real message box by clicking the button captioned `take`
// (OK when there is none), after a photograph of the first when asked for.
class BoxClicker {
public:
    explicit BoxClicker(QString shot) : shot_(std::move(shot)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || busy_) return;
            busy_ = true;
            SeenBox seen{box->text(), box->informativeText(), {}};
            QAbstractButton* press = nullptr;
            for (QAbstractButton* button : box->buttons()) {
                seen.buttons << button->text();
                if (button->text() == take) press = button;
            }
            if (boxes.empty()) Photograph();
            boxes.push_back(seen);
            ui::MouseClick(press ? press : box->buttons().constFirst());
            busy_ = false;
        });
        timer_.start(30);
    }
    QString take;
    std::vector<SeenBox> boxes;

private:
    void Photograph() {
        const QString folder = qEnvironmentVariable("FPLOGO_TEST_SHOTS");
        if (shot_.isEmpty() || folder.isEmpty() || QGuiApplication::platformName() != QLatin1String("xcb")) return;
        ui::Wait(400);  // the box painted first
        QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                     folder + QStringLiteral("/adapter-offer-") + shot_ + ".png"});
    }
    QTimer timer_;
    QString shot_;
    bool busy_ = false;
};

class AdapterOfferTest : public ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        SetMessageHook({});  // the real message boxes, clicked
        SetDeviceRoots(tree.Roots());
        tree.AddUart("ttyS0", 4);
        tree.PointNodeAt("ttyS0", motherboard.slavePath());
        tree.AddUsbSerial("ttyUSB0", "FTDI", "FT232R USB UART", "usb-FTDI_FT232R_USB_UART_A10K1234-if00-port0");
        tree.PointNodeAt("ttyUSB0", printer.slavePath());
        // COM1 on the motherboard port, COM2 left at a device long gone, the
        // rest on nothing.
        ::setenv("FPLOGO_COM1", tree.DevPath("ttyS0").c_str(), 1);
        ::unsetenv("FPLOGO_COM2");
        for (int port = 3; port <= 8; ++port)
            ::setenv(("FPLOGO_COM" + std::to_string(port)).c_str(), "/dev/fplogo-no-such-device", 1);
        std::filesystem::create_directories(std::filesystem::path(SettingsFile()).parent_path());
        std::ofstream(SettingsFile(), std::ios::trunc) << "# касса 1\nCOM2=" << files.file("gone") << "\n";
        ::chmod(SettingsFile().c_str(), 0600);
    }
    void TearDown() override {
        SetDeviceRoots({});
        ToolTest::TearDown();
    }
    std::string adapter() const { return tree.DevPath("ttyUSB0"); }
    std::string stableName() const { return tree.DevPath("serial/by-id/usb-FTDI_FT232R_USB_UART_A10K1234-if00-port0"); }
    QString useAsCom2() const { return Q("Использовать " + adapter() + " как COM2"); }

    // Connected through the adapter as COM2 at 9600: the window, the settings
    // and the motherboard port, which heard nothing but questions.
    void expectConnectedThroughTheAdapter(std::size_t motherboardQuestions) {
        EXPECT_FALSE(Form1->Button5->Enabled()) << "not connected";
        EXPECT_EQ(Form1->ComboBox2->Text(), "COM2");
        EXPECT_EQ(Form1->Label5->toolTip(), Q("Подключено: COM2 → " + stableName() + ", 9600 бод"));
        EXPECT_EQ(ReadWholeFile(SettingsFile()).find("COM2=" + files.file("gone")), std::string::npos);
        EXPECT_NE(ReadWholeFile(SettingsFile()).find("# касса 1\nCOM2=" + stableName() + "\n"), std::string::npos)
            << ReadWholeFile(SettingsFile());
        EXPECT_EQ(motherboard.logLines().size(), motherboardQuestions);
    }

    EmulatorProcess motherboard{{"--fault", "silent"}};
    EmulatorProcess printer{{"--baud", "9600"}};
    DeviceTree tree;
    TemporaryFolder files;
};

}  // namespace

TEST_F(AdapterOfferTest, TheSearchOffersTheAdapterAsAComPortAndOneClickConnectsIt) {
    startTool();
    BoxClicker boxes("search");
    boxes.take = useAsCom2();
    click(Form1->Button7);

    ASSERT_FALSE(boxes.boxes.empty()) << "the search said nothing";
    const SeenBox& offer = boxes.boxes.front();
    EXPECT_EQ(offer.text, Q("Принтер найден, но порт COM ему не сопоставлен: " + adapter() + " при 9600 бод"));
    EXPECT_TRUE(offer.detail.startsWith(Q("Принтер отвечает на " + adapter() +
                                          " при 9600 бод.\n"
                                          "Выбранное устройство будет записано как COM2 в файл настроек " +
                                          SettingsFile() + ", и окно подключится.\n\nПроверено:\n")))
        << qPrintable(offer.detail);
    EXPECT_TRUE(offer.buttons.contains(useAsCom2())) << qPrintable(offer.buttons.join(" | "));
    // Taken, nothing else to press: no second box.
    EXPECT_EQ(boxes.boxes.size(), 1u) << qPrintable(boxes.boxes.back().text);
    EXPECT_EQ(Form1->ComboBox3->Text(), "9600");
    expectConnectedThroughTheAdapter(4);  // COM1 asked once at each rate

    // And programmed there, bit for bit.
    QImage picture(432, 96, QImage::Format_RGB32);
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 432; ++x) picture.setPixel(x, y, (x * 7 + y * 3) % 5 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    openPicture(writeBmp(picture, "логотип.bmp"));
    click(Form1->Button3);
    ASSERT_FALSE(boxes.boxes.empty());
    EXPECT_EQ(boxes.boxes.back().text, "Успешно!");
    EXPECT_EQ(CompareStoredLogo(QImage(Q(printer.pngPath())), picture), "");
    EXPECT_EQ(motherboard.logLines().size(), 4u) << "the logo went to the motherboard port";
}

TEST_F(AdapterOfferTest, TheOfferLeftUntakenChangesNothing) {
    startTool();
    BoxClicker boxes("");  // OK
    click(Form1->Button7);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_TRUE(Form1->Button5->Enabled()) << "connected without the offer taken";
    EXPECT_NE(ReadWholeFile(SettingsFile()).find("COM2=" + files.file("gone")), std::string::npos);
}

// Every COM name the window may write already has its device (COM2 too is on
// the motherboard port now; COM3 … COM8 are the environment's): the operator
// picks the one to give the adapter, among those the environment leaves.
TEST_F(AdapterOfferTest, EachPortWithItsDeviceLeavesTheChoiceToTheOperator) {
    std::ofstream(SettingsFile(), std::ios::trunc) << "COM2=" << tree.DevPath("ttyS0") << "\n";
    startTool();
    BoxClicker boxes("");
    click(Form1->Button7);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    const SeenBox& offer = boxes.boxes.front();
    EXPECT_TRUE(offer.detail.contains(Q("У каждого порта COM есть своё устройство: выберите, какой из них отдать " +
                                        adapter() + ". Он будет записан в файл настроек " + SettingsFile())))
        << qPrintable(offer.detail);
    const QStringList expected{Q("Использовать " + adapter() + " как COM2")};
    QStringList offered = offer.buttons;
    offered.removeAll(QStringLiteral("OK"));
    EXPECT_EQ(offered, expected);
    EXPECT_TRUE(Form1->Button5->Enabled()) << "connected with no choice taken";
}

// Typed into the port box: the adapter by either name gets the offer; a
// device that is not there, or a text that is no device, a plain refusal.
struct TypedCase {
    const char* name;
    std::string (*typed)(const DeviceTree& tree);
    bool offered;
    QString refusal;  // the detail's first words when not offered
};

void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }

class TypedDeviceTest : public AdapterOfferTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedDeviceTest, GetsTheOfferOrAClearRefusal) {
    const TypedCase& c = GetParam();
    startTool();
    const QString typed = Q(c.typed(tree));
    BoxClicker boxes(c.offered && std::string(c.name) == "tty" ? "typed" : "");
    boxes.take = "Использовать " + typed + " как COM2";
    typeInto(Form1->ComboBox2, typed);
    chooseItem(Form1->ComboBox3, 0);  // 9600
    click(Form1->Button5);

    ASSERT_FALSE(boxes.boxes.empty());
    const SeenBox& first = boxes.boxes.front();
    if (c.offered) {
        EXPECT_EQ(first.text, "Устройству " + typed + " не сопоставлен ни один порт COM");
        EXPECT_TRUE(first.detail.startsWith("Окно подключается к портам COM1–COM8, а не к устройствам.\n"
                                            "Выбранное устройство будет записано как COM2"))
            << qPrintable(first.detail);
        EXPECT_EQ(boxes.boxes.size(), 1u);
        expectConnectedThroughTheAdapter(0);
    } else {
        EXPECT_EQ(first.text, "Невозможно подключить порт");
        EXPECT_TRUE(first.detail.contains(c.refusal)) << qPrintable(first.detail);
        EXPECT_EQ(first.buttons.size(), 1) << qPrintable(first.buttons.join(" | "));
        EXPECT_TRUE(Form1->Button5->Enabled());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Port, TypedDeviceTest,
    ::testing::Values(TypedCase{"tty", [](const DeviceTree& t) { return t.DevPath("ttyUSB0"); }, true, {}},
                      TypedCase{"byId",
                                [](const DeviceTree& t) {
                                    return t.DevPath("serial/by-id/usb-FTDI_FT232R_USB_UART_A10K1234-if00-port0");
                                },
                                true,
                                {}},
                      TypedCase{"absent", [](const DeviceTree& t) { return t.DevPath("ttyUSB9"); }, false,
                                "Устройство не найдено: проверьте кабель и путь к устройству."},
                      TypedCase{"notADevice", [](const DeviceTree&) { return std::string("принтер"); }, false,
                                "Порт не выбран: выберите COM1–COM8 из списка."},
                      TypedCase{"serverWithoutPort",
                                [](const DeviceTree&) { return std::string("rfc2217://10.0.0.5"); }, false,
                                "rfc2217://10.0.0.5: неверное сетевое имя."}),
    [](const auto& info) { return std::string(info.param.name); });

// A serial server's name typed into the port box gets the same offer as a
// device: one click maps it as COM2, and the window connects through the real
// ser2net in front of the printer.
TEST_F(AdapterOfferTest, ATypedServerNameGetsTheOfferAndOneClickConnectsThroughIt) {
    Ser2net server(files.path(), printer.slavePath(), Ser2net::Accepter::Rfc2217, 19200);
    startTool();
    const QString typed = Q(server.rfc2217());
    BoxClicker boxes("");
    boxes.take = "Использовать " + typed + " как COM2";
    typeInto(Form1->ComboBox2, typed);
    chooseItem(Form1->ComboBox3, 0);  // 9600
    click(Form1->Button5);

    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes.front().text, "Устройству " + typed + " не сопоставлен ни один порт COM");
    EXPECT_FALSE(Form1->Button5->Enabled()) << "not connected";
    EXPECT_EQ(Form1->ComboBox2->Text(), "COM2");
    EXPECT_EQ(Form1->Label5->toolTip(), "Подключено: COM2 → " + typed + ", 9600 бод");
    EXPECT_NE(ReadWholeFile(SettingsFile()).find("# касса 1\nCOM2=" + server.rfc2217() + "\n"), std::string::npos)
        << ReadWholeFile(SettingsFile());
}
