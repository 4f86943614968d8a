// logo_making_bench — what trimming white margins adds to preparing a large
// picture, and how long drawing a logo from text takes. Prints figures;
// never fails on them.
//
// Trimming is timed on three 4000 x 3000 pictures: a noisy photograph with no
// margin (the scan stops at once), the same photograph shrunk into the middle
// of wide white margins, and a picture all white (every pixel looked at).
#include "timings.h"
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "noisy_photo.h"
#include "printer_logo.h"

namespace {

constexpr int Runs = 9;
constexpr int TextRuns = 41;
constexpr double TrimGoalMs = 30;
constexpr double TextGoalMs = 20;

double MedianMs(int runs, const std::function<void()>& work) { return bench::Time(runs, work).median; }

int dotsSeen = 0;  // every result kept in reach, so none is optimised away

void TrimCost(const char* name, const QImage& picture) {
    logo::PrepareOptions plain;
    logo::PrepareOptions trimmed;
    trimmed.trim = true;
    const double without = MedianMs(Runs, [&] { dotsSeen += logo::PrepareLogo(picture, plain).DotCount(); });
    const double with = MedianMs(Runs, [&] { dotsSeen += logo::PrepareLogo(picture, trimmed).DotCount(); });
    std::printf("  %-22s  %9.2f  %9.2f  %9.2f\n", name, without, with, with - without);
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication application(argc, argv);

    const QImage photo = NoisyPhoto();
    QImage framed(photo.size(), QImage::Format_RGB32);
    framed.fill(Qt::white);
    QPainter(&framed).drawImage(QRect(1000, 1000, 2000, 1000), photo);
    QImage white(photo.size(), QImage::Format_RGB32);
    white.fill(Qt::white);

    std::printf("Trimming before fitting a %d x %d picture, median of %d runs (goal: at most %.0f ms added)\n",
                photo.width(), photo.height(), Runs, TrimGoalMs);
    std::printf("  picture                 plain ms  trimmed ms  added ms\n");
    TrimCost("photo, no margin", photo);
    TrimCost("photo in white margins", framed);
    TrimCost("all white", white);

    std::printf("\nDrawing a text logo, median of %d runs (goal: at most %.0f ms)\n", TextRuns, TextGoalMs);
    logo::TextLogoOptions text;
    text.lines = {QStringLiteral("ООО «Ромашка»"), QStringLiteral("Касса 1"), QStringLiteral("ИНН 7701234567")};
    text.size = 28;
    dotsSeen += logo::DrawTextLogo(text).bits.DotCount();  // the fonts are loaded once, before timing
    for (const char* family : {logo::ShippedSans, logo::ShippedSerif}) {
        for (bool bold : {false, true}) {
            text.family = QString::fromLatin1(family);
            text.bold = bold;
            const double ms = MedianMs(TextRuns, [&] { dotsSeen += logo::DrawTextLogo(text).bits.DotCount(); });
            std::printf("  %-13s %-7s  %7.3f ms\n", family, bold ? "bold" : "regular", ms);
        }
    }
    std::printf("\n(%d dots seen)\n", dotsSeen);
    return 0;
}
