// Progress on stderr: redrawn in place on a terminal, a plain line every 10
// rows elsewhere, nothing with --quiet.
#include "cli_test.h"
#include "emulator_process.h"

#include <QRegularExpression>

namespace {

// Programs a 25-row picture into an emulator and checks what the tool writes to stderr meanwhile.
// The helper program() builds the command and chooses whether stderr is a terminal, which decides
// the form of the progress; the tests then pick the row counts out of the captured text. Each test
// gets its own emulator with its fixture object.
class Progress : public CliTest {
protected:
    CliRun program(std::vector<std::string> extra, bool onTerminal) {
        QImage picture(32, Rows, QImage::Format_RGB32);
        picture.fill(Qt::black);
        std::vector<std::string> command = {"program", writePicture(picture, "logo.bmp"), "--device",
                                            printer.slavePath()};
        command.insert(command.end(), extra.begin(), extra.end());
        CliProcess::Setup setup;
        setup.stderrOnTerminal = onTerminal;
        return RunCli(command, setup);
    }

    // Not a multiple of 10, so the closing line at 25 can be told from those at 10 and 20. The
    // patterns below spell out 25 and must change with it.
    static constexpr int Rows = 25;
    EmulatorProcess printer;
};

TEST_F(Progress, ALogGetsALineEveryTenRowsAndAtTheEnd) {
    const CliRun run = program({}, false);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QString err = QString::fromStdString(run.err);
    QStringList counts;
    for (const QRegularExpressionMatch& m :
         QRegularExpression("^fplogo-cli: отправлено строк: (\\d+) из 25, прошло \\d+:\\d\\d, осталось \\d+:\\d\\d$",
                            QRegularExpression::MultilineOption)
             .globalMatch(err))
        counts << m.captured(1);
    EXPECT_EQ(counts, QStringList({"10", "20", "25"})) << run.err;
    // A carriage return here would mean that the terminal's redrawing had got into a log.
    EXPECT_FALSE(err.contains('\r'));
    EXPECT_TRUE(err.contains("\nfplogo-cli: Успешно! Строк записано: 25 за ")) << run.err;
}

TEST_F(Progress, ATerminalGetsOneLineRedrawnInPlace) {
    const CliRun run = program({}, true);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QString err = QString::fromStdString(run.err);
    // Every row redraws the line from its start, with the bar and both times.
    const QRegularExpression redraw("\r(\\s*\\d+)/25 \\[[#.]{30}\\] \\d+:\\d\\d, осталось \\d+:\\d\\d\x1b\\[K");
    QStringList rows;
    // The count may be padded on the left, so " 1" is trimmed to "1" before it is compared.
    for (const QRegularExpressionMatch& m : redraw.globalMatch(err)) rows << m.captured(1).trimmed();
    // Must stop the test on a mismatch: first() and last() need a list that is not empty.
    ASSERT_EQ(rows.size(), Rows) << run.err;
    EXPECT_EQ(rows.first(), "1");
    EXPECT_EQ(rows.last(), "25");
    EXPECT_TRUE(err.contains("25/25 [##############################]")) << run.err;
    // The line is ended once, before the closing words start a fresh one.
    EXPECT_TRUE(err.contains("\x1b[K\r\nfplogo-cli: Успешно!")) << run.err;
}

TEST_F(Progress, QuietSaysNothingAtAll) {
    // Each kind of stderr has its own form of progress, so --quiet has to silence both.
    for (bool onTerminal : {false, true}) {
        SCOPED_TRACE(onTerminal);
        const CliRun run = program({"--quiet"}, onTerminal);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
