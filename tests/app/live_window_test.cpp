// The window while the printer works: its event loop keeps being served, the
// progress dialog follows the rows, "Отмена" stops a run at once and says
// how far it came, and the window takes no input and does not close until
// the run has ended.
#include "emulator_process.h"
#include "tool_fixture.h"
#include "window_watch.h"

#include <QElapsedTimer>
#include "ui_input.h"
#include <QTimer>
#include <cstdio>

namespace {

QImage stripes(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, (x + y) % 3 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    return image;
}

QString interrupted(int confirmed, int total) {
    return QStringLiteral("Программирование прервано: подтверждено %1 из %2 строк.").arg(confirmed).arg(total);
}

// Long enough for the last request to reach the emulator's log, and for a
// frame cut short to be logged as "incomplete" (after a second's stall).
constexpr int FramesSettleMs = 1200;

const QString CloseRefused = QStringLiteral("Окно нельзя закрыть, пока идёт обмен с принтером");

// Rows sent, each a whole frame the printer took: the log holds nothing but
// logo rows 0, 1, ..., n-1 with the verdict "ok".
void expectWholeRowsFromZero(const EmulatorProcess& printer, size_t n) {
    const std::vector<std::string> rows = LoggedRows(printer);
    ASSERT_EQ(rows.size(), n);
    for (size_t r = 0; r < n; ++r) EXPECT_EQ(rows[r].substr(0, rows[r].find(',')), std::to_string(r));
    EXPECT_EQ(LoggedVerdicts(printer), std::vector<std::string>(n, "ok"));
}

}  // namespace

class LiveWindowTest : public ToolTest {
protected:
    // A message as the window thread got it, with the progress dialog as it
    // was at that moment.
    struct Seen {
        QString text;
        QString step;
        QString bar;
        qint64 atMs;
    };

    void SetUp() override {
        ToolTest::SetUp();
        clock.start();
        SetMessageHook([this](const QString& text, const QString& detail) {
            messages.push_back({text, detail});
            seen.push_back({text, ProgressStep(), ProgressBar(), clock.elapsed()});
        });
    }

    // Starts the tool against `printer`, opens the picture and clicks
    // "Программировать"; returns when the run has ended.
    void program(EmulatorProcess& printer, const QImage& picture) {
        startTool();
        connectTo(printer);
        openPicture(writeBmp(picture, "logo.bmp"));
        ASSERT_TRUE(Form1->Button3->Enabled());
        click(Form1->Button3);
    }

    // Once the progress dialog shows `step`, waits `delayMs` and runs `action`
    // on the window thread, once.
    void when(const QString& step, int delayMs, std::function<void()> action) {
        QObject::connect(&watch, &QTimer::timeout, [this, step, delayMs, action] {
            if (acted) return;
            if (stepSeenMs < 0 && ProgressStep() == step) stepSeenMs = clock.elapsed();
            if (stepSeenMs < 0 || clock.elapsed() - stepSeenMs < delayMs) return;
            acted = true;
            action();
        });
        watch.start(5);
    }

    // Clicks "Отмена" as `when` says; the moment is kept in cancelMs.
    void cancelWhen(const QString& step, int delayMs) {
        when(step, delayMs, [this] {
            cancelMs = clock.elapsed();
            EXPECT_TRUE(ClickProgressCancel());
        });
    }

    std::vector<Seen> seen;
    QElapsedTimer clock;
    QTimer watch;
    qint64 stepSeenMs = -1;
    bool acted = false;
    qint64 cancelMs = -1;
};

TEST_F(LiveWindowTest, ASilentRowKeepsTheWindowServedAndItsMessagesInOrder) {
    EmulatorProcess printer({"--fault", "silent-row=5"});
    ProgressRecorder progress;
    EventLoopGaps gaps;
    gaps.start();
    program(printer, stripes(64, 20));
    gaps.stop();
    std::printf("longest gap in the window thread's event loop: %.1f ms\n", gaps.longestMs());
    EXPECT_LT(gaps.longestMs(), 500);

    EXPECT_EQ(messageTexts(), QStringList({"Таймаут", "Ошибка выполнения команды"}));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].step, "Строка 6 из 20");  // row 5, the silent one, over five confirmed rows
    EXPECT_EQ(seen[0].bar, "5/20");
    EXPECT_EQ(seen[1].step, "") << "the run's own message comes after the progress dialog has gone";
    EXPECT_EQ(progress.steps(), QStringList({"Строка 1 из 20", "Строка 2 из 20", "Строка 3 из 20", "Строка 4 из 20",
                                             "Строка 5 из 20", "Строка 6 из 20"}));
    EXPECT_EQ(LoggedRows(printer).size(), 6u);
}

// "Отмена" while the printer holds a row busy: a short busy time makes a run
// whose rows each take about 0.3 s; a long one a wait that only the cancel
// ends. The row in progress is abandoned or, if its reply is in, confirmed;
// nothing after it is sent.
struct CancelCase {
    const char* name;
    const char* busyMs;
    const char* cancelAt;
    int delayMs;  // after the step appeared
    int fewestConfirmed;
    int mostConfirmed;
};

class CancelTest : public LiveWindowTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CancelTest, StopsAtOnceWithWholeFramesAndSaysHowFarItCame) {
    const CancelCase c = GetParam();
    EmulatorProcess printer({"--busy", c.busyMs});
    cancelWhen(c.cancelAt, c.delayMs);
    program(printer, stripes(32, 8));
    ASSERT_GE(cancelMs, 0) << "the run ended before it could be cancelled";

    ASSERT_EQ(seen.size(), 1u) << qPrintable(messageTexts().join(" | "));
    const qint64 latencyMs = seen[0].atMs - cancelMs;
    std::printf("%s: the run ended %lld ms after Отмена\n", c.name, static_cast<long long>(latencyMs));
    EXPECT_LT(latencyMs, 500);

    int confirmed = -1;
    for (int n = c.fewestConfirmed; n <= c.mostConfirmed; ++n)
        if (seen[0].text == interrupted(n, 8)) confirmed = n;
    ASSERT_GE(confirmed, 0) << qPrintable(seen[0].text);
    // The row in progress was sent whole, and nothing after it.
    ui::Wait(FramesSettleMs);
    const size_t sent = LoggedRows(printer).size();
    EXPECT_TRUE(sent == size_t(confirmed) || sent == size_t(confirmed) + 1) << sent << " rows sent";
    expectWholeRowsFromZero(printer, sent);
    // What is in the printer now, and what to do: the confirmed rows, the
    // row that went out unconfirmed, the logo incomplete.
    const QString confirmedText = confirmed == 0 ? QStringLiteral("Ни одна строка не подтверждена")
                                  : confirmed == 1 ? QStringLiteral("Подтверждена строка 1 из 8")
                                                   : QStringLiteral("Подтверждены строки 1–%1 из 8").arg(confirmed);
    const QString inFlight = sent == size_t(confirmed) ? QString()
                             : confirmed == 0 ? QStringLiteral(", строка 1 могла записаться")
                                              : QStringLiteral(", строка %1 могла записаться тоже").arg(confirmed + 1);
    const QString expected =
        sent == 0 ? QStringLiteral("Ни одна строка не отправлена: логотип в принтере прежний.")
                  : confirmedText + inFlight +
                        QStringLiteral(": логотип в принтере неполный, запустите «Программировать» ещё раз.");
    EXPECT_EQ(messages[0].detail, expected);
    ShowMessageForScreenShot(messages[0].text, messages[0].detail, QStringLiteral("cancel-message-") + c.name);
}

INSTANTIATE_TEST_SUITE_P(Waits, CancelTest,
                         ::testing::Values(CancelCase{"MidRun", "200", "Строка 4 из 8", 0, 3, 4},
                                           CancelCase{"LongBusyWait", "600000", "Строка 1 из 8", 1000, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LiveWindowTest, ARunAfterACancelStartsAgainAtRowZero) {
    EmulatorProcess printer({"--busy", "100"});
    cancelWhen("Строка 3 из 8", 0);
    program(printer, stripes(32, 8));
    ASSERT_EQ(seen.size(), 1u);
    ASSERT_TRUE(seen[0].text.startsWith("Программирование прервано")) << qPrintable(seen[0].text);
    ui::Wait(FramesSettleMs);  // the abandoned row's late reply arrives meanwhile, to be purged
    const size_t first = LoggedRows(printer).size();

    click(Form1->Button3);
    EXPECT_EQ(messageTexts().back(), "Успешно!");
    const std::vector<std::string> rows = LoggedRows(printer);
    ASSERT_EQ(rows.size(), first + 8);
    for (size_t r = 0; r < 8; ++r) EXPECT_EQ(rows[first + r].substr(0, rows[first + r].find(',')), std::to_string(r));
}

TEST_F(LiveWindowTest, TheWindowTakesNoInputAndStaysOpenUntilTheRunEnds) {
    EmulatorProcess printer({"--busy", "200"});
    bool visibleAfterClose = false;
    when("Строка 2 из 6", 0, [&] {
        click(Form1->Button4);  // "Выполнить"
        click(Form1->Button3);  // "Программировать" again
        click(Form1->Button1);  // "Закрыть"
        Form1->close();         // the window's own close
        visibleAfterClose = Form1->isVisible();
    });
    program(printer, stripes(32, 6));
    ASSERT_TRUE(acted);
    EXPECT_TRUE(visibleAfterClose);
    EXPECT_EQ(messageTexts(), QStringList({CloseRefused, "Успешно!"}));
    EXPECT_EQ(messages[0].detail, "Дождитесь окончания или нажмите «Отмена».");
    expectWholeRowsFromZero(printer, 6);  // one run, no print option

    Form1->close();  // the run over, the window closes as ever
    EXPECT_FALSE(Form1->isVisible());
}

// The print option is one command: its progress dialog appears only when it
// takes longer than half a second.
struct OptionCase {
    const char* name;
    std::vector<std::string> emulatorArgs;
    bool dialogShown;
};

class PrintOptionProgressTest : public LiveWindowTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(PrintOptionProgressTest, ShowsTheDialogOnlyWhenTheCommandIsSlow) {
    const OptionCase c = GetParam();
    EmulatorProcess printer(c.emulatorArgs);
    startTool();
    connectTo(printer);
    ProgressRecorder progress;
    click(Form1->Button4);
    EXPECT_EQ(messageTexts(), QStringList{"Успешно!"});
    EXPECT_EQ(progress.everShown(), c.dialogShown);
    if (c.dialogShown) {
        EXPECT_EQ(progress.steps(), QStringList{"Разрешение печати логотипа в чеке"});
    }
}

INSTANTIATE_TEST_SUITE_P(Speeds, PrintOptionProgressTest,
                         ::testing::Values(OptionCase{"Quick", {}, false},
                                           OptionCase{"Slow", {"--busy", "1000"}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LiveWindowTest, ACancelledPrintOptionSaysItWasNotAnswered) {
    EmulatorProcess printer({"--busy", "600000"});
    startTool();
    connectTo(printer);
    cancelWhen("Разрешение печати логотипа в чеке", 0);
    click(Form1->Button4);
    ASSERT_GE(cancelMs, 0);
    EXPECT_EQ(messageTexts(), QStringList{"Команда прервана: ответ принтера не получен."});
    EXPECT_EQ(LoggedData(printer, 43), std::vector<std::string>{"L1"});
}
