// A service bench: several `program` runs at once, one per printer, each
// holding its own port; every printer stores its own logo, dot for dot.
#include "cli_test.h"
#include "emulator_process.h"

#include <QImage>
#include <QJsonObject>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

// A black-and-white 432 x 96 picture, taken as it is; each bench place gets
// its own pattern, so that a row sent to the wrong printer cannot pass.
QImage BenchLogo(int place) {
    QImage image(432, 96, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y,
                           (x * 3 + y * (5 + place) + x / (7 + place)) % 7 < 3 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return image;
}

TEST_F(CliTest, FourProgramRunsAtOnceStoreEachItsOwnLogo) {
    constexpr int Bench = 4;
    std::vector<std::unique_ptr<EmulatorProcess>> printers;
    std::vector<std::string> pictures;
    for (int place = 0; place < Bench; ++place) {
        printers.push_back(std::make_unique<EmulatorProcess>());
        pictures.push_back(writePicture(BenchLogo(place), "logo-" + std::to_string(place) + ".png"));
    }
    std::vector<std::unique_ptr<CliProcess>> runs;
    for (int place = 0; place < Bench; ++place)
        runs.push_back(std::make_unique<CliProcess>(std::vector<std::string>{
            "program", pictures[place], "--device", printers[place]->slavePath(), "--json", "--quiet"}));

    // While they run, each port is held: a fifth run on one of them is
    // refused at once and leaves that printer's run alone.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (printers[0]->state().find(" rows=0") != std::string::npos && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const CliRun intruder = RunCli({"option", "on", "--device", printers[0]->slavePath(), "--json"});
    EXPECT_EQ(intruder.exitCode, 3) << intruder.err;
    EXPECT_NE(intruder.err.find("занят другой программой"), std::string::npos) << intruder.err;

    for (int place = 0; place < Bench; ++place) {
        SCOPED_TRACE(place);
        const CliRun run = runs[place]->wait(120000);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        const QJsonObject report = ReportOf(run);
        EXPECT_EQ(report["rows_confirmed"], 96);
        EXPECT_EQ(report["device"], QString::fromStdString(printers[place]->slavePath()));
        EXPECT_EQ(printers[place]->state(), "ok option=? rows=96");
        EXPECT_TRUE(SameLogo(QImage(QString::fromStdString(printers[place]->pngPath())), BenchLogo(place)));
    }
}

}  // namespace
