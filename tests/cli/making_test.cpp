// The preparation options that make a logo of part of a picture, through
// `preview`, against dots worked out by hand: a white 200 x 100 picture with a
// black 40 x 20 block at (50, 30).
#include "cli_test.h"
#include "emulator_process.h"
#include "printer_memory.h"
#include "program_plan.h"

#include <QFile>
#include <sys/stat.h>

namespace {

QImage BlockOnWhite() {
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 30; y < 50; ++y)
        for (int x = 50; x < 90; ++x) image.setPixel(x, y, qRgb(0, 0, 0));
    return image;
}

// The number of dots of LOGO inside and outside RECT.
std::pair<int, int> DotsInAndOut(const QImage& logo, QRect rect) {
    int in = 0, out = 0;
    for (int y = 0; y < logo.height(); ++y)
        for (int x = 0; x < logo.width(); ++x)
            if (qGray(logo.pixel(x, y)) < 128) ++(rect.contains(x, y) ? in : out);
    return {in, out};
}

struct MakingCase {
    const char* name;
    std::vector<std::string> preparation;
    QRect dots;  // all dots, and only they
};
void PrintTo(const MakingCase& c, std::ostream* os) { *os << c.name; }

class PreviewMaking : public CliTest, public ::testing::WithParamInterface<MakingCase> {};

TEST_P(PreviewMaking, DrawsTheDotsWorkedOutByHand) {
    const MakingCase& c = GetParam();
    const std::string picture = writePicture(BlockOnWhite(), "block.png");
    std::vector<std::string> command = {"preview", picture, "-o", path("out.png")};
    command.insert(command.end(), c.preparation.begin(), c.preparation.end());
    const CliRun run = RunCli(command);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QImage logo(QString::fromStdString(path("out.png")));
    ASSERT_EQ(logo.size(), QSize(432, 96));
    const auto [in, out] = DotsInAndOut(logo, c.dots);
    EXPECT_EQ(in, c.dots.width() * c.dots.height());
    EXPECT_EQ(out, 0);
}

INSTANTIATE_TEST_SUITE_P(Options, PreviewMaking,
                         ::testing::Values(
                             // Untrimmed, 200 x 100 fits as 192 x 96 at (120, 0): the block scaled by 0.96.
                             // Trimmed, the block alone: 40 x 20 at ((432-40)/2, (96-20)/2).
                             MakingCase{"Trim", {"--trim"}, {196, 38, 40, 20}},
                             // Enlarged: 40 x 20 to 192 x 96 at (120, 0).
                             MakingCase{"TrimEnlarge", {"--trim", "--enlarge"}, {120, 0, 192, 96}},
                             MakingCase{"CropAtTheBlock", {"--crop-at", "50,30"}, {0, 0, 40, 20}},
                             MakingCase{
                                 "CropAtInsideTheBlock", {"--crop-at=70,40", "--method", "exact"}, {0, 0, 20, 10}},
                             // The frame from (90, 50) takes 110 x 50 of the picture, all white beyond
                             // the block; blank all over, and --invert-area turns every blank a dot.
                             MakingCase{"CropAtInvertArea", {"--crop-at", "90,50", "--invert-area"}, {0, 0, 432, 96}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliTest, ACropOffsetBeyondThePictureIsRefused) {
    const std::string picture = writePicture(BlockOnWhite(), "block.png");
    const CliRun run = RunCli({"preview", picture, "-o", path("out.png"), "--crop-at", "200,0"});
    EXPECT_EQ(run.exitCode, 4);
    EXPECT_NE(run.err.find("--crop-at 200,0 лежит за пределами рисунка 200 × 100"), std::string::npos) << run.err;
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path("out.png"))));
}

}  // namespace

namespace {

// A logo prepared once and saved as BMP is programmed, taken as it is, into
// exactly the dots the preparation gave.
TEST_F(CliTest, ASavedBmpProgramsBitExact) {
    QImage colours(500, 150, QImage::Format_RGB32);
    for (int y = 0; y < colours.height(); ++y)
        for (int x = 0; x < colours.width(); ++x) colours.setPixel(x, y, qRgb(x % 256, (x * y) % 256, y));
    const std::string picture = writePicture(colours, "colours.png");
    const std::vector<std::string> preparation = {"--method", "dither", "--invert-area"};

    std::vector<std::string> savePng = {"preview", picture, "-o", path("prepared.png")};
    std::vector<std::string> saveBmp = {"preview", picture, "-o", path("prepared.BMP")};
    for (auto* command : {&savePng, &saveBmp}) {
        command->insert(command->end(), preparation.begin(), preparation.end());
        const CliRun run = RunCli(*command);
        ASSERT_EQ(run.exitCode, 0) << run.err;
    }
    const QImage bmp(QString::fromStdString(path("prepared.BMP")), "BMP");
    EXPECT_EQ(bmp.size(), QSize(432, 96));
    EXPECT_EQ(bmp.depth(), 1);

    // The rows `program` would send for the BMP, as the printer would store them.
    const ProgramPlan plan = PlanProgram({"program", path("prepared.BMP")});
    ASSERT_EQ(plan.error, "");
    EXPECT_FALSE(plan.fittedForYou);  // taken as it is
    EXPECT_EQ(plan.rows.size(), 96u);
    const QImage prepared(QString::fromStdString(path("prepared.png")));
    EXPECT_TRUE(SameLogo(StoredAfterRows(plan.rows), prepared));
    EXPECT_GT(LogoDots(prepared), 1000);
    EXPECT_LT(LogoDots(prepared), 432 * 96 - 1000);
}

TEST_F(CliTest, ABmpIsNotWrittenIntoAFifo) {
    const std::string picture = writePicture(BlockOnWhite(), "block.png");
    const std::string fifo = path("logo.bmp");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const CliRun run = RunCli({"preview", picture, "-o", fifo});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 4);
    EXPECT_NE(run.err.find("именованный канал (FIFO)"), std::string::npos) << run.err;
}

}  // namespace

namespace {

// A text logo: `program` stores what `preview` draws, all 96 rows; each
// option gives another logo.
TEST_F(CliTest, ATextLogoProgramsAsPreviewed) {
    const std::vector<std::string> text = {
        "--text", "Магазин «Ёлка»\\nКасса 1", "--font", "DejaVu Serif", "--size", "30", "--bold", "--align", "left"};
    std::vector<std::string> preview = {"preview", "-o", path("text.png")};
    preview.insert(preview.end(), text.begin(), text.end());
    const CliRun previewed = RunCli(preview);
    ASSERT_EQ(previewed.exitCode, 0) << previewed.err;
    const QImage drawn(QString::fromStdString(path("text.png")));
    EXPECT_GT(LogoDots(drawn), 500);

    EmulatorProcess printer;
    std::vector<std::string> program = {"program", "--device", printer.slavePath(), "--json"};
    program.insert(program.end(), text.begin(), text.end());
    const CliRun programmed = RunCli(program);
    ASSERT_EQ(programmed.exitCode, 0) << programmed.err;
    EXPECT_EQ(ReportOf(programmed)["rows_confirmed"], 96);
    EXPECT_TRUE(SameLogo(QImage(QString::fromStdString(printer.pngPath())), drawn));

    // Without each option the logo differs.
    for (size_t drop : {2u, 4u, 6u, 7u}) {
        std::vector<std::string> other = {"preview", "-o", path("other.png")};
        for (size_t i = 0; i < text.size(); ++i)
            if (i != drop && !(drop != 6 && i == drop + 1)) other.push_back(text[i]);
        SCOPED_TRACE(text[drop]);
        const CliRun run = RunCli(other);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_FALSE(SameLogo(QImage(QString::fromStdString(path("other.png"))), drawn));
    }
}

TEST_F(CliTest, ATextThatDoesNotFitIsRefused) {
    const CliRun run =
        RunCli({"preview", "--text", "Общество с ограниченной ответственностью", "-o", path("text.png")});
    EXPECT_EQ(run.exitCode, 4);
    EXPECT_NE(run.err.find("текст не помещается в 432 × 96"), std::string::npos) << run.err;
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path("text.png"))));
}

// The ink left outside is counted in Russian: "1 точка", "3 точки", "5 точек".
TEST_F(CliTest, TheInkOutsideIsCountedInRussian) {
    const CliRun run =
        RunCli({"preview", "--text", "Общество с ограниченной ответственностью", "-o", path("text.png")});
    ASSERT_EQ(run.exitCode, 4);
    const std::string::size_type at = run.err.find("за краем — ");
    ASSERT_NE(at, std::string::npos) << run.err;
    const QString counted =
        QString::fromStdString(run.err.substr(at)).section(QStringLiteral(" — "), 1).section(';', 0, 0);
    const long long dots = counted.section(' ', 0, 0).toLongLong();
    ASSERT_GT(dots, 0) << run.err;
    const long long lastTwo = dots % 100, last = dots % 10;
    const char* noun = lastTwo >= 11 && lastTwo <= 14 ? "точек"
                       : last == 1                    ? "точка"
                       : last >= 2 && last <= 4       ? "точки"
                                                      : "точек";
    EXPECT_EQ(counted.section(' ', 1), QString::fromUtf8(noun)) << run.err;
}

// A text logo needs Qt's GUI part, which has notes of its own for a
// developer ("QStandardPaths: XDG_RUNTIME_DIR not set…"): none reaches the
// operator, whose stderr holds nothing for a run that went well.
TEST_F(CliTest, NoLineOfQtsReachesTheOperator) {
    // Qt then makes a runtime folder of its own in TMPDIR: the test's folder,
    // so that nothing of it outlives the test.
    const CliRun run = RunCli({"preview", "--text", "X", "-o", path("x.png")},
                              {{"XDG_RUNTIME_DIR", "QT_QPA_PLATFORM", "TMPDIR=" + path("")}});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
}

TEST_F(CliTest, AFontNotInstalledIsSaidAndTheShippedOneDraws) {
    const CliRun run = RunCli({"preview", "--text", "Касса", "--font", "Нет Такого", "-o", path("text.png")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("шрифт «Нет Такого» не установлен: текст нарисован шрифтом DejaVu Sans"), std::string::npos)
        << run.err;
}

}  // namespace
