// prepare_dialog_bench — how quickly "Подготовка логотипа" follows the
// operator, on a 4000 x 3000 colour photograph stand-in, decoded already:
// the time to open the dialog (its first preparation and the picture shown)
// and, for each kind of option change, the time from the change on the real
// control to the preview painted again. Qt's offscreen platform; prints
// figures, never fails on them.
#include "timings.h"
#include "noisy_photo.h"
#include "prepare_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

constexpr int OpenRuns = 5;
constexpr int ChangeRuns = 21;
constexpr double ChangeGoalMs = 30;

using bench::Figures;

// Times `change` and the painting it leads to.
Figures Time(int runs, const std::function<void(int run)>& change) {
    return bench::Time(runs, [&](int run) {
        change(run);
        QApplication::processEvents();
    });
}

void Print(const char* what, const Figures& f) {
    std::printf("  %-38s %9.2f  %9.2f  %9.2f\n", what, f.median, f.best, f.worst);
}

template <class Widget>
Widget* Part(QDialog& dialog, const char* name) {
    Widget* widget = dialog.findChild<Widget*>(QString::fromLatin1(name));
    if (!widget) {
        std::fprintf(stderr, "the dialog has no part named %s\n", name);
        std::exit(1);
    }
    return widget;
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    const QImage photo = NoisyPhoto();
    std::printf("A %d x %d noisy colour gradient made.\n\n", photo.width(), photo.height());

    std::printf("  %-38s %9s  %9s  %9s\n", "", "median ms", "best ms", "worst ms");
    Print("opening the dialog (fit, threshold)", Time(OpenRuns, [&](int) {
              PrepareDialog dialog(nullptr, photo, {});
              dialog.show();
              QApplication::processEvents();
          }));

    PrepareDialog dialog(nullptr, photo, {});
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog)) std::fprintf(stderr, "the dialog was never shown\n");
    // The cropped copy is made on the first change to crop, once.
    Print("first change to crop (copy made)", Time(1, [&](int) { Part<QRadioButton>(dialog, "crop")->click(); }));
    Part<QRadioButton>(dialog, "fit")->click();

    std::printf("\nAn option changed on its control, the preview painted again (goal: <= %.0f ms)\n", ChangeGoalMs);
    const char* const methods[] = {"threshold", "dither", "exact"};
    Print("method", Time(ChangeRuns, [&](int run) { Part<QRadioButton>(dialog, methods[run % 3])->click(); }));
    Part<QRadioButton>(dialog, "threshold")->click();
    Print("level (one step on the spin box)", Time(ChangeRuns, [&](int run) {
              QTest::keyClick(Part<QSpinBox>(dialog, "level"), run % 2 ? Qt::Key_Down : Qt::Key_Up);
          }));
    Print("invert", Time(ChangeRuns, [&](int) { Part<QCheckBox>(dialog, "invert")->click(); }));
    Print("horizontal placement",
          Time(ChangeRuns, [&](int run) { Part<QComboBox>(dialog, "align")->setCurrentIndex(run % 3); }));
    Print("size fit / crop (both copies made)",
          Time(ChangeRuns, [&](int run) { Part<QRadioButton>(dialog, run % 2 ? "fit" : "crop")->click(); }));
    Part<QRadioButton>(dialog, "dither")->click();
    Print("invert, dithered", Time(ChangeRuns, [&](int) { Part<QCheckBox>(dialog, "invert")->click(); }));
    return 0;
}
