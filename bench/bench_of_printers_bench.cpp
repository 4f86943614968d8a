// bench_of_printers_bench — a service bench: N `fplogo-cli program` runs at
// once, each on a printer of its own (the emulator, paced as a line at 19200
// baud), against one run alone. The runs share nothing but the machine, so N
// at once should take about as long as one. Prints figures; never fails on
// them.
//
//   bench_of_printers_bench [N]   (N printers at once, 4 by default)
#include "cli_process.h"
#include "elapsed.h"
#include "emulator_process.h"

#include <QImage>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int Rounds = 2;

// Runs `program` on every printer at once; the seconds until the last ends,
// or a negative number when a run failed.
double ProgramAtOnce(const std::string& picture, const std::vector<std::unique_ptr<EmulatorProcess>>& printers) {
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::unique_ptr<CliProcess>> runs;
    for (const auto& printer : printers)
        runs.push_back(std::make_unique<CliProcess>(
            std::vector<std::string>{"program", picture, "--device", printer->slavePath(), "--quiet"}));
    bool allDone = true;
    for (const auto& run : runs) {
        const CliRun ended = run->wait(300000);
        if (ended.exitCode != 0) {
            std::fprintf(stderr, "a run failed (%d): %s\n", ended.exitCode, ended.err.c_str());
            allDone = false;
        }
    }
    return allDone ? SecondsSince(start) : -1;
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 4;
    if (count < 1) {
        std::fprintf(stderr, "usage: bench_of_printers_bench [N]\n");
        return 2;
    }
    QTemporaryDir folder;
    const std::string picture = folder.filePath(QStringLiteral("logo.png")).toStdString();
    QImage logo(432, 96, QImage::Format_RGB32);
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 432; ++x)
            logo.setPixel(x, y, (x * 3 + y * 5) % 7 < 3 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    if (!logo.save(QString::fromStdString(picture))) return 1;

    std::vector<std::unique_ptr<EmulatorProcess>> printers;
    for (int i = 0; i < count; ++i)
        printers.push_back(std::make_unique<EmulatorProcess>(std::vector<std::string>{"--pace"}, EmulatorFiles::None));
    for (const auto& printer : printers)
        if (printer->slavePath().empty()) return 1;
    std::vector<std::unique_ptr<EmulatorProcess>> one;
    one.push_back(std::make_unique<EmulatorProcess>(std::vector<std::string>{"--pace"}, EmulatorFiles::None));

    double alone = 0;
    double together = 0;
    for (int round = 1; round <= Rounds; ++round) {
        const double a = ProgramAtOnce(picture, one);
        const double t = ProgramAtOnce(picture, printers);
        if (a < 0 || t < 0) return 1;
        std::printf("round %d: one run %.2f s, %d at once %.2f s (%.3f x)\n", round, a, count, t, t / a);
        alone += a;
        together += t;
    }
    std::printf("96 rows at 19200 baud, paced: one run %.2f s, %d at once %.2f s: %.3f x (goal: at most 1.1 x)\n",
                alone / Rounds, count, together / Rounds, together / alone);
    return 0;
}
