// logo_prepare_bench — how long preparing a large decoded picture into the
// 432 x 96 logo takes, and how long a preview takes to follow an option change
// once the scaled copy is there.
//
// The picture is a 4000 x 3000 colour photograph stand-in: smooth gradients in
// all three channels with noise on top, so that no part of it is flat. It is
// made once, in memory, in the formats a decoder hands over: RGB32 (JPEG, or a
// PNG without alpha) and ARGB32 (a PNG with alpha). Prints figures; never fails
// on them.
#include "timings.h"
#include <QElapsedTimer>
#include <QImage>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "noisy_photo.h"
#include "printer_logo.h"

namespace {

constexpr int FirstRuns = 7;
constexpr int ChangeRuns = 41;
constexpr double FirstGoalMs = 150;
constexpr double ChangeGoalMs = 30;

using bench::Figures;
using bench::Time;

const char* MethodName(logo::Method method) {
    static const char* const Names[] = {"exact", "threshold", "dither"};
    return Names[static_cast<int>(method)];
}

constexpr logo::Method Methods[] = {logo::Method::exact, logo::Method::threshold, logo::Method::dither};

// Every result is kept in reach so no preparation is optimised away.
int dotsSeen = 0;

void FirstPreparation(const char* format, const QImage& photo) {
    for (logo::Size size : {logo::Size::fit, logo::Size::crop}) {
        for (logo::Method method : Methods) {
            logo::PrepareOptions options;
            options.size = size;
            options.method = method;
            const Figures f = Time(FirstRuns, [&] { dotsSeen += logo::PrepareLogo(photo, options).DotCount(); });
            std::printf("  %-6s  %-4s  %-9s  %9.2f  %9.2f  %9.2f\n", format, size == logo::Size::fit ? "fit" : "crop",
                        MethodName(method), f.median, f.best, f.worst);
        }
    }
}

void OptionChanges(const QImage& photo) {
    logo::LogoPreparer preparer(photo);
    preparer.Prepare({});  // the scaled copy is made here, once
    for (logo::Method method : Methods) {
        int run = 0;
        const Figures f = Time(ChangeRuns, [&] {
            logo::PrepareOptions options;
            options.method = method;
            options.level = 64 + run % 128;
            options.invert = run % 2 == 1;
            options.align = static_cast<logo::Align>(run % 3);
            ++run;
            dotsSeen += preparer.Prepare(options).DotCount();
        });
        std::printf("  %-9s  %9.3f  %9.3f  %9.3f\n", MethodName(method), f.median, f.best, f.worst);
    }
}

}  // namespace

int main() {
    const QImage rgb = NoisyPhoto();
    std::printf("A %d x %d noisy colour gradient made.\n", rgb.width(), rgb.height());
    const QImage argb = rgb.convertToFormat(QImage::Format_ARGB32);

    std::printf("\nPreparing the decoded picture into the logo, %d runs each (goal: fit <= %.0f ms)\n", FirstRuns,
                FirstGoalMs);
    std::printf("  format  size  method     median ms    best ms   worst ms\n");
    FirstPreparation("RGB32", rgb);
    FirstPreparation("ARGB32", argb);

    std::printf("\nRe-preparing from the cached fitted copy after an option change, %d runs each (goal: <= %.0f ms)\n",
                ChangeRuns, ChangeGoalMs);
    std::printf("  method     median ms    best ms   worst ms\n");
    OptionChanges(rgb);

    std::printf("\n(%d dots seen)\n", dotsSeen);
    return 0;
}
