// `ports`: COM1..COM8 with the device each maps to and where that comes from,
// then the serial devices present; as text or as one JSON object. The words
// are the window's (its tooltips and its offer of found devices).
#include "cli_test.h"
#include "emulator_process.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

class Ports : public CliTest {
protected:
    // COM3 by the environment at the emulator's line, COM2 by the settings
    // file at a device that is not there, the rest by default.
    void SetUp() override {
        CliTest::SetUp();
        setup.environment.push_back("FPLOGO_COM3=" + printer.slavePath());
        ASSERT_TRUE(QDir(folder.path()).mkpath(".config/fplogo"));
        settingsFile = writeFile(".config/fplogo/fplogo.conf", "# ports\nCOM2=/dev/fplogo-none\n");
    }

    EmulatorProcess printer;
    CliProcess::Setup setup;
    std::string settingsFile;
};

TEST_F(Ports, ListsEveryComPortWithItsDeviceAndSource) {
    const CliRun run = RunCli({"ports"}, setup);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.rfind("COM1 → /dev/ttyS0\n    по умолчанию\n", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("COM2 → /dev/fplogo-none\n    задано в файле настроек " + settingsFile +
                           ", строка 2\n    Такого устройства нет.\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("COM3 → " + printer.slavePath() +
                           "\n    задано переменной окружения FPLOGO_COM3\n"
                           "    Устройство есть.\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("COM8 → /dev/ttyS7\n    по умолчанию\n"), std::string::npos) << run.out;
    EXPECT_TRUE(run.out.find("\nНайдены последовательные устройства:\n") != std::string::npos ||
                run.out.find("\nПоследовательные устройства не найдены.\n") != std::string::npos)
        << run.out;
    // A pseudo-terminal is no serial device, the emulator's included.
    EXPECT_EQ(run.out.find("\n" + printer.slavePath()), std::string::npos) << run.out;
    // The settings file names a device that is not there: said once, with its line.
    EXPECT_NE(run.err.find(settingsFile + ":2: "), std::string::npos) << run.err;
}

TEST_F(Ports, GivesOneJsonObjectWithJson) {
    const CliRun run = RunCli({"ports", "--json"}, setup);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(run.out));
    ASSERT_TRUE(document.isObject()) << run.out;
    const QJsonArray ports = document["com_ports"].toArray();
    ASSERT_EQ(ports.size(), 8);
    const QJsonObject com2 = ports[1].toObject(), com3 = ports[2].toObject(), com8 = ports[7].toObject();
    EXPECT_EQ(com2, (QJsonObject{{"port", "COM2"},
                                 {"device", "/dev/fplogo-none"},
                                 {"source", "settings_file"},
                                 {"settings_file", QString::fromStdString(settingsFile)},
                                 {"settings_line", 2},
                                 {"exists", false}}));
    EXPECT_EQ(com3, (QJsonObject{{"port", "COM3"},
                                 {"device", QString::fromStdString(printer.slavePath())},
                                 {"source", "environment"},
                                 {"settings_file", QJsonValue()},
                                 {"settings_line", QJsonValue()},
                                 {"exists", true}}));
    EXPECT_EQ(com8["device"], "/dev/ttyS7");
    EXPECT_EQ(com8["source"], "default");

    ASSERT_TRUE(document["devices"].isArray());
    for (const QJsonValue& device : document["devices"].toArray()) {
        QStringList keys = device.toObject().keys();
        keys.sort();
        EXPECT_EQ(keys,
                  QStringList({"holders", "maker", "may_open", "missing_group", "path", "product", "stable_name"}));
        EXPECT_NE(device["path"], QString::fromStdString(printer.slavePath()));
    }
}

}  // namespace
