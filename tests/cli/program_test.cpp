// `program` against the emulator: what the printer stores is what `preview`
// draws, bit for bit (on the rows `program` would send, and on a picture
// programmed whole); a run stops at the first row the printer fails, with
// the row and the printer's message.
#include "cli_test.h"
#include "emulator_process.h"
#include "printer_memory.h"
#include "program_plan.h"

#include <QJsonObject>
#include <functional>
#include <vector>

namespace {

// Dots and blanks in a pattern that differs in every row and column, so that a
// shifted, swapped or mirrored row cannot pass.
QImage BlackAndWhite(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, (x * 3 + y * 5 + x / 7) % 7 < 3 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return image;
}

QImage Colours(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, (x + y) % 256));
    return image;
}

struct PictureCase {
    const char* name;
    std::function<QImage()> picture;
    const char* file;
    std::vector<std::string> preparation;
    int rowsSent;
    bool fittedForYou;  // stderr says the picture was fitted
    // Programmed into the emulator through the port as well, waiting out its
    // 100 ms of silence after each row; every other case is checked on the
    // rows `program` would send.
    bool programmedWhole;
};

void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

class ProgramAgreesWithPreview : public CliTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(ProgramAgreesWithPreview, TheStoredLogoIsThePreviewBitForBit) {
    const PictureCase& c = GetParam();
    const std::string picture = writePicture(c.picture(), c.file);

    std::vector<std::string> preview = {"preview", picture, "-o", path("preview.png")};
    preview.insert(preview.end(), c.preparation.begin(), c.preparation.end());
    const CliRun previewed = RunCli(preview);
    ASSERT_EQ(previewed.exitCode, 0) << previewed.err;
    EXPECT_TRUE(previewed.out.empty());
    EXPECT_EQ(previewed.err.find("вписан") != std::string::npos, c.fittedForYou) << previewed.err;
    const QImage drawn(QString::fromStdString(path("preview.png")));
    EXPECT_GT(LogoDots(drawn), 100);             // not a blank logo agreeing with a blank logo
    EXPECT_LT(LogoDots(drawn), 432 * 96 - 100);  // nor a black one

    // The rows `program` hands to the link, as the printer would store them.
    std::vector<std::string> program = {"program", picture};
    program.insert(program.end(), c.preparation.begin(), c.preparation.end());
    const ProgramPlan plan = PlanProgram(program);
    ASSERT_EQ(plan.error, "");
    EXPECT_EQ(plan.rows.size(), static_cast<std::size_t>(c.rowsSent));
    EXPECT_EQ(plan.fittedForYou, c.fittedForYou);
    EXPECT_TRUE(SameLogo(StoredAfterRows(plan.rows), drawn));
    if (!c.programmedWhole) return;

    EmulatorProcess printer;
    program.insert(program.end(), {"--device", printer.slavePath(), "--json"});
    const CliRun programmed = RunCli(program);
    ASSERT_EQ(programmed.exitCode, 0) << programmed.err;
    const QJsonObject report = ReportOf(programmed);
    EXPECT_EQ(report["ok"], true);
    EXPECT_EQ(report["exit_code"], 0);
    EXPECT_EQ(report["rows_total"], c.rowsSent);
    EXPECT_EQ(report["rows_sent"], c.rowsSent);
    EXPECT_EQ(report["rows_confirmed"], c.rowsSent);
    EXPECT_TRUE(report["failed_row"].isNull());
    EXPECT_GT(report["seconds"].toDouble(), 0.0);
    EXPECT_EQ(report["device"], QString::fromStdString(printer.slavePath()));
    EXPECT_EQ(report["status"], "00000000");
    EXPECT_TRUE(report["message"].isNull());
    EXPECT_TRUE(report["warning"].isNull());
    EXPECT_EQ(printer.state(), "ok option=? rows=" + std::to_string(c.rowsSent));
    EXPECT_EQ(programmed.err.find("вписан") != std::string::npos, c.fittedForYou) << programmed.err;
    EXPECT_TRUE(SameLogo(QImage(QString::fromStdString(printer.pngPath())), drawn));
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, ProgramAgreesWithPreview,
    ::testing::Values(
        // Black and white within 432 x 96: taken as the window takes it, one
        // row per picture row, the last width mod 8 pixels dropped.
        PictureCase{
            "BlackAndWhiteAsTheWindowTakesIt", [] { return BlackAndWhite(205, 20); }, "bw.bmp", {}, 20, false, true},
        PictureCase{"ColoursFittedForYou", [] { return Colours(600, 200); }, "colours.png", {}, 96, true, false},
        PictureCase{"CroppedDitheredInverted",
                    [] { return Colours(500, 120); },
                    "crop.png",
                    {"--crop", "--method", "dither", "--invert"},
                    96,
                    false,
                    false},
        PictureCase{"FittedRightBottomAtALevel",
                    [] { return Colours(300, 40); },
                    "level.png",
                    {"--fit", "--enlarge", "--align", "right", "--valign", "bottom", "--level", "90"},
                    96,
                    false,
                    false},
        PictureCase{"CroppedAtAnOffsetAreaInverted",
                    [] { return Colours(700, 300); },
                    "offset.png",
                    {"--crop-at", "150,90", "--invert-area"},
                    96,
                    false,
                    false},
        PictureCase{"TrimmedAndFitted",
                    [] { return Colours(300, 40); },
                    "trim.png",
                    {"--trim", "--enlarge"},
                    96,
                    false,
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

// A logo with no dot is stored only after a word, even with --quiet: on
// stderr and in the report, with how to get dots.
TEST_F(CliTest, ABlankLogoIsStoredWithAWarning) {
    QImage white(64, 10, QImage::Format_RGB32);
    white.fill(Qt::white);
    const std::string picture = writePicture(white, "white.bmp");
    EmulatorProcess printer;

    const CliRun run = RunCli({"program", picture, "--device", printer.slavePath(), "--json", "--quiet"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QString warning = QStringLiteral("Логотип пуст: в нём нет ни одной точки: точки появятся с порогом выше "
                                           "(--level 200) или с --method dither");
    EXPECT_NE(QString::fromStdString(run.err).indexOf(warning), -1) << run.err;
    EXPECT_EQ(ReportOf(run)["warning"], warning);
    EXPECT_EQ(printer.state(), "ok option=? rows=10");
}

// A failed row: exit 1, the row and the printer's message on stderr and in
// the report; the rows before it stored, none after it sent.
struct FailureCase {
    const char* name;
    std::vector<std::string> printerArguments;
    int failedRow;
    const char* message;
    const char* status;
    const char* hint;  // what the hint must say; %1 the device
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class ProgramFailure : public CliTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ProgramFailure, ExitsOneWithTheRowAndThePrintersMessage) {
    const FailureCase& c = GetParam();
    const std::string picture = writePicture(BlackAndWhite(64, 10), "logo.bmp");
    EmulatorProcess printer(c.printerArguments);

    const CliRun run = RunCli({"program", picture, "--device", printer.slavePath(), "--json"});
    EXPECT_EQ(run.exitCode, 1);
    // People count rows from 1; the report keeps the protocol's number.
    const std::string row = "строка " + std::to_string(c.failedRow + 1) + " из 10: " + c.message;
    EXPECT_NE(run.err.find(row), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Ошибка выполнения команды"), std::string::npos) << run.err;
    const QJsonObject report = ReportOf(run);
    EXPECT_EQ(report["ok"], false);
    EXPECT_EQ(report["exit_code"], 1);
    EXPECT_EQ(report["rows_total"], 10);
    EXPECT_EQ(report["rows_sent"], c.failedRow + 1);
    EXPECT_EQ(report["rows_confirmed"], c.failedRow);
    EXPECT_EQ(report["failed_row"], c.failedRow);
    EXPECT_EQ(report["status"], c.status);
    EXPECT_EQ(report["message"], QString::fromUtf8(c.message));
    const QString hint = report["hint"].toString();
    const QString expected =
        QString::fromUtf8(c.hint).replace(QStringLiteral("%1"), QString::fromStdString(printer.slavePath()));
    EXPECT_TRUE(hint.contains(expected)) << qPrintable(hint);
    EXPECT_NE(run.err.find(hint.toStdString()), std::string::npos) << run.err;
    // Nothing after the failed row went out.
    EXPECT_EQ(printer.logLines().size(), static_cast<size_t>(c.failedRow + 1));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ProgramFailure,
    ::testing::Values(
        FailureCase{
            "SilentRow",
            {"--fault", "silent-row=4"},
            4,
            "Таймаут",
            "04000000",
            "Принтер не принял строку 5 из 10; записаны строки 1–4: логотип в принтере неполный, "
            "запустите fplogo-cli program ещё раз\nПринтер не отвечает: проверьте, что он включён, кабель, порт %1 и "
            "скорость 19200 бод; порт и скорость принтера найдёт fplogo-cli find."},
        FailureCase{"PaperOut",
                    {"--fault", "status=S2:01"},
                    0,
                    "Нет бумаги",
                    "00000200",
                    "Принтер не принял строку 1 из 10; ни одна строка не записана\nВ принтере нет бумаги"},
        FailureCase{"WrongPassword",
                    {"--password", "777777"},
                    0,
                    "Команда не разрешена",
                    "00000020",
                    "Принтер не принял пароль программирования"},
        // The device gone (the printer's end closed) is told as such, at once.
        FailureCase{"DeviceGone",
                    {"--fault", "hangup-row=3"},
                    3,
                    "Связь с принтером потеряна: устройство отключено",
                    "04000000",
                    "записаны строки 1–3: логотип в принтере неполный, запустите fplogo-cli program ещё раз\n"
                    "Устройство %1 отключено: подключите его снова и повторите команду."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
