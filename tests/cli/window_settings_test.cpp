// What the window keeps in the per-user settings (the file dialog's filter,
// the port, the rate and the folder of its last session) is the window's
// own: fplogo-cli calls none of it wrong and takes none of it as its default.
#include "cli_test.h"
#include "emulator_process.h"

#include <QDir>

namespace {

TEST_F(CliTest, TheWindowsKeysAreNeitherWarnedOfNorTakenAsDefaults) {
    EmulatorProcess com1;
    EmulatorProcess com3({"--baud", "9600"});
    ASSERT_TRUE(QDir(folder.path()).mkpath(".config/fplogo"));
    writeFile(".config/fplogo/fplogo.conf", "COM1=" + com1.slavePath() + "\nCOM3=" + com3.slavePath() +
                                                "\nfilter=all\nport=COM3\nbaud=9600\nfolder=" + path("Логотипы") +
                                                "\n");
    QImage picture(64, 10, QImage::Format_RGB32);
    picture.fill(Qt::black);

    const CliRun run = RunCli({"program", writePicture(picture, "logo.bmp"), "--json"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find("fplogo.conf:"), std::string::npos) << run.err;
    // The script's default is COM1 at 19200, whatever the window last used.
    EXPECT_EQ(ReportOf(run)["device"].toString().toStdString(), com1.slavePath());
    EXPECT_EQ(com1.state(), "ok option=? rows=10");
    EXPECT_TRUE(com3.logLines().empty());

    const CliRun ports = RunCli({"ports"});
    EXPECT_EQ(ports.err.find("fplogo.conf:"), std::string::npos) << ports.err;
}

}  // namespace
