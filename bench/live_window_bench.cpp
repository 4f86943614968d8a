// live_window_bench — how alive the tool's window stays while it works with
// the printer, and how quickly "Отмена" stops a run.
//
// The real window on Qt's offscreen platform, clicked as an operator would,
// against fplogo-printer on a pseudo-terminal:
// - the longest time the window thread's event loop went unserved during a
//   run whose sixth row the printer never answers (5 s of silence), and
//   during a full run of 96 rows at 19200 baud;
// - the time from the click on "Отмена" to the run's closing message, during
//   a wait that a busy printer keeps alive, and at moments spread over the
//   rows of a paced run.
// Prints figures; never fails on them.
#include "Unit1.h"
#include "emulator_process.h"
#include "window_watch.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int CancelsPerKind = 10;

QElapsedTimer Clock;
double LastMessageMs = -1;
QStringList Messages;

// A new main window connected to the printer, with the picture open.
bool StartSession(EmulatorProcess& printer, const QString& picture) {
    if (Application->MainForm()) Application->FreeForms();
    Application->CreateForm(Form1);
    Form1->show();
    Form1->activateWindow();
    if (!QTest::qWaitForWindowActive(Form1)) return false;
    printer.pointCom(1);
    QTest::mouseClick(Form1->Button5, Qt::LeftButton);
    if (Form1->Button5->Enabled()) return false;
    TOpenDialog::SetChoiceHook([picture](const TOpenDialog&) { return std::optional<QString>(picture); });
    QTest::mouseClick(Form1->Button2, Qt::LeftButton);
    Messages.clear();
    return Form1->Button3->Enabled();
}

// Programs the picture; returns the longest event-loop gap in ms.
double LongestGapOfARun() {
    EventLoopGaps gaps(1);
    gaps.start();
    QTest::mouseClick(Form1->Button3, Qt::LeftButton);
    gaps.stop();
    return gaps.longestMs();
}

// Programs the picture and clicks "Отмена" `delayMs` after the progress
// dialog has appeared; returns ms from the click to the closing message, or
// -1 when the run ended first.
double CancelLatency(int delayMs) {
    qint64 shownMs = -1;
    double clickMs = -1;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (shownMs < 0 && ShownProgress()) shownMs = Clock.elapsed();
        if (shownMs < 0 || clickMs >= 0 || Clock.elapsed() - shownMs < delayMs) return;
        clickMs = Clock.nsecsElapsed() / 1e6;
        ClickProgressCancel();
    });
    watch.setTimerType(Qt::PreciseTimer);
    watch.start(1);
    QTest::mouseClick(Form1->Button3, Qt::LeftButton);
    const bool cancelled =
        clickMs >= 0 && !Messages.isEmpty() && Messages.back().startsWith("Программирование прервано");
    return cancelled ? LastMessageMs - clickMs : -1;
}

void PrintFigures(const char* what, std::vector<double> ms) {
    if (ms.empty()) {
        std::printf("%s no figures\n", what);
        return;
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%s min %.2f, median %.2f, max %.2f ms (%zu cancels)\n", what, ms.front(), ms[ms.size() / 2], ms.back(),
                ms.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QTemporaryDir config;
    setenv("XDG_CONFIG_HOME", qPrintable(config.path()), 1);
    setenv("FPLOGO_PASSWORD", "5281", 1);  // the emulator's password
    TApplication application(argc, argv);
    Clock.start();
    SetMessageHook([](const QString& text, const QString&) {
        Messages << text;
        LastMessageMs = Clock.nsecsElapsed() / 1e6;
    });

    QImage logo(432, 96, QImage::Format_RGB32);
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 432; ++x) logo.setPixel(x, y, (x / 3 + y) % 4 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    const QString picture = QDir(config.path()).filePath("logo.bmp");
    logo.save(picture, "BMP");

    std::printf("The window thread's event loop, ticked every millisecond:\n");
    {
        EmulatorProcess printer({"--fault", "silent-row=5"});
        if (StartSession(printer, picture)) {
            const double gap = LongestGapOfARun();
            std::printf("  run with a silent sixth row (%s): longest gap %.1f ms\n", qPrintable(Messages.join(", ")),
                        gap);
        }
    }
    {
        EmulatorProcess printer({"--pace", "--baud", "19200"});
        if (StartSession(printer, picture)) {
            const double gap = LongestGapOfARun();
            std::printf("  full run of 96 rows, paced at 19200 baud (%s): longest gap %.1f ms\n",
                        qPrintable(Messages.join(", ")), gap);
        }
    }

    std::printf("From the click on Отмена to the run's closing message:\n");
    std::vector<double> busy;
    for (int i = 0; i < CancelsPerKind; ++i) {
        // Every cancel leaves the printer busy for good: a fresh one each time.
        EmulatorProcess printer({"--busy", "600000"});
        if (!StartSession(printer, picture)) continue;
        const double ms = CancelLatency(200 + 53 * i);
        if (ms >= 0) busy.push_back(ms);
    }
    PrintFigures("  in a wait a busy printer keeps alive:", busy);

    std::vector<double> midRun;
    EmulatorProcess printer({"--pace", "--baud", "19200"});
    if (StartSession(printer, picture)) {
        // Spread over the phases of a row (writing, waiting, the silence after
        // the reply), which lasts about 175 ms here.
        for (int i = 0; i < CancelsPerKind; ++i) {
            const double ms = CancelLatency(1000 + 37 * i);
            if (ms >= 0) midRun.push_back(ms);
            QTest::qWait(300);
        }
    }
    PrintFigures("  at moments spread over a paced run's rows:", midRun);
    Application->FreeForms();
    return 0;
}
