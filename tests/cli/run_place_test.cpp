// Every --json result says where it comes from: the port (null with
// --device), the device, the rate, fplogo's version and the machine's name,
// whatever the command and however it ended; the exit code is the one it
// always was. Read through a pipe, as a script collecting results reads it.
#include "cli_test.h"
#include "emulator_process.h"
#include "fplogo_version.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <unistd.h>

namespace {

std::string MachineName() {
    char name[256] = {};
    EXPECT_EQ(::gethostname(name, sizeof name - 1), 0);
    return name;
}

// What a result must say beside its own fields.
struct Place {
    QJsonValue port;
    QJsonValue device;
    QJsonValue baud;
};

void ExpectPlace(const QJsonObject& result, const Place& place) {
    EXPECT_EQ(result["port"], place.port);
    EXPECT_EQ(result["device"], place.device);
    EXPECT_EQ(result["baud"], place.baud);
    EXPECT_EQ(result["version"], FPLOGO_VERSION);
    EXPECT_EQ(result["host"], QString::fromStdString(MachineName()));
}

class RunPlace : public CliTest {
protected:
    // A printer at 9600 baud on COM2 and at the device itself, a silent one
    // on COM4; COM3 a device that is not there.
    void SetUp() override {
        CliTest::SetUp();
        setup.environment = {"FPLOGO_COM2=" + printer.slavePath(), "FPLOGO_COM3=/dev/fplogo-none",
                             "FPLOGO_COM4=" + silent.slavePath()};
        for (int port : {1, 5, 6, 7, 8})
            setup.environment.push_back("FPLOGO_COM" + std::to_string(port) + "=/dev/fplogo-none");
        device = QString::fromStdString(printer.slavePath());
    }

    EmulatorProcess printer{{"--baud", "9600"}};
    EmulatorProcess silent{{"--fault", "silent"}};
    CliProcess::Setup setup;
    QString device;
};

TEST_F(RunPlace, ProgramAndOptionSayThePortTheDeviceAndTheRate) {
    QImage twoRows(432, 2, QImage::Format_RGB32);
    twoRows.fill(Qt::white);
    twoRows.setPixel(7, 1, qRgb(0, 0, 0));
    const std::string picture = writePicture(twoRows, "two-rows.bmp");
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        int exitCode;
        Place place;
    };
    const std::vector<Case> cases = {
        {"program on a COM port", {"program", picture, "--port", "COM2", "--baud", "9600"}, 0, {"COM2", device, 9600}},
        {"option on the device itself",
         {"option", "off", "--device", printer.slavePath(), "--baud", "9600"},
         0,
         {QJsonValue(), device, 9600}},
        {"a silent printer",
         {"option", "on", "--port", "COM4", "--baud", "115200"},
         1,
         {"COM4", QString::fromStdString(silent.slavePath()), 115200}},
        {"a port that does not open", {"option", "on", "--port", "COM3"}, 3, {"COM3", "/dev/fplogo-none", 19200}},
        {"a picture that is not there, before any port",
         {"program", path("missing.png"), "--device", printer.slavePath()},
         4,
         {QJsonValue(), device, 19200}},
        {"a wrong line", {"program", picture, "--baud", "300"}, 2, {QJsonValue(), QJsonValue(), QJsonValue()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments = c.arguments;
        arguments.push_back("--json");
        const CliRun run = RunCli(arguments, setup);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        const QJsonObject report = ReportOf(run);
        EXPECT_EQ(report["exit_code"], c.exitCode);
        ExpectPlace(report, c.place);
    }
    EXPECT_EQ(printer.state(), "ok option=0 rows=2");
}

TEST_F(RunPlace, FindSaysWhereThePrinterAnswersAtTheTop) {
    const CliRun found = RunCli({"find", "--json"}, setup);
    EXPECT_EQ(found.exitCode, 0) << found.err;
    const QJsonObject answer = QJsonDocument::fromJson(QByteArray::fromStdString(found.out)).object();
    ExpectPlace(answer, {"COM2", device, 9600});
    EXPECT_EQ(answer["found"].toObject()["port"], "COM2");

    setup.environment[0] = "FPLOGO_COM2=/dev/fplogo-none";
    const CliRun none = RunCli({"find", "--json"}, setup);
    EXPECT_EQ(none.exitCode, 1) << none.err;
    const QJsonObject nothing = QJsonDocument::fromJson(QByteArray::fromStdString(none.out)).object();
    EXPECT_TRUE(nothing["found"].isNull()) << none.out;
    ExpectPlace(nothing, {QJsonValue(), QJsonValue(), QJsonValue()});
}

}  // namespace
