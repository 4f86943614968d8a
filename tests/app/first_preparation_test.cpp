// A picture given without preparation options becomes the same logo in the
// window and in fplogo-cli: the window's file opened through "Все
// изображения" and its dialog accepted as it first opens, against the rows
// `fplogo-cli program` plans and the logo `fplogo-cli preview` draws for the
// same file, run as a person runs it.
#include "cli_process.h"
#include "picture_bytes.h"
#include "prepare_dialog_driver.h"
#include "printer_memory.h"
#include "program_plan.h"
#include "tool_fixture.h"

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <functional>

namespace {

// White, with a coloured block inside; the block's edges are not multiples
// of 8, so a trim that moved it by a dot would show in the rows.
QImage BlockOnWhite(QSize size, QRect block) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = block.top(); y <= block.bottom(); ++y)
        for (int x = block.left(); x <= block.right(); ++x)
            picture.setPixel(x, y, qRgb((x * 7) % 160, (y * 3) % 160, 60));
    return picture;
}

QImage BlackAndWhite(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, (x * 3 + y * 5) % 7 < 3 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return picture;
}

struct SamePictureCase {
    const char* name;
    std::function<QImage()> picture;
    const char* file;
    bool preparedInTheWindow;  // opens the preparation dialog (not a BMP)
    bool trimmed;              // its white margins are cut off
};

void PrintTo(const SamePictureCase& c, std::ostream* os) { *os << c.name; }

class SamePictureInBoth : public ConnectedToolTest, public ::testing::WithParamInterface<SamePictureCase> {};

TEST_P(SamePictureInBoth, GivesTheSameRowsInTheWindowAndTheCommandLine) {
    const SamePictureCase& c = GetParam();
    const QImage picture = c.picture();
    const QString path =
        writeFile(QString::fromLatin1(c.file), PictureBytes(picture, c.preparedInTheWindow ? "png" : "bmp"));

    bool trimOffered = false;
    OnModalDialog answer("prepare", [&](QDialog* d) {
        trimOffered = Part<QCheckBox>(d, "trim")->isChecked();
        ClickOk(d);
    });
    openPicture(path, AllPicturesFilter);
    EXPECT_EQ(answer.Acted(), c.preparedInTheWindow) << qPrintable(messageTexts().join(" | "));
    EXPECT_EQ(trimOffered, c.preparedInTheWindow && c.trimmed);
    ASSERT_TRUE(messages.empty()) << qPrintable(messageTexts().join(" | "));
    const std::vector<std::string> windowRows = RowsToSend();

    const ProgramPlan plan = PlanProgram({"program", path.toStdString()});
    ASSERT_EQ(plan.error, "");
    EXPECT_EQ(plan.fittedForYou, c.preparedInTheWindow);
    EXPECT_EQ(plan.rows, windowRows);

    const std::string previewPath = folder.filePath(QStringLiteral("preview.png")).toStdString();
    const CliRun previewed = RunCli({"preview", path.toStdString(), "-o", previewPath});
    ASSERT_EQ(previewed.exitCode, 0) << previewed.err;
    EXPECT_EQ(previewed.err.find("белые поля убраны") != std::string::npos, c.preparedInTheWindow && c.trimmed)
        << previewed.err;
    const QImage stored = StoredAfterRows(windowRows);
    EXPECT_EQ(QImage(QString::fromStdString(previewPath)).convertToFormat(stored.format()), stored);

    // Not two blank logos agreeing: the window's logo holds the block.
    const QImage dots = stored.convertToFormat(QImage::Format_Grayscale8);
    int black = 0;
    for (int y = 0; y < dots.height(); ++y)
        for (int x = 0; x < dots.width(); ++x) black += dots.pixelColor(x, y).value() < 128;
    EXPECT_GT(black, 50);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, SamePictureInBoth,
    ::testing::Values(
        // A drawing saved with a wide white border: trimmed, its block then
        // fills the area's height in both.
        SamePictureCase{"WhiteMarginsTrimmed",
                        [] {
                            return BlockOnWhite({1600, 400}, {301, 103, 203, 77});
                        },
                        "margins.png", true, true},
        // Smaller than the area: trimmed too, then placed at its own size.
        SamePictureCase{"SmallWithMarginsTrimmed",
                        [] {
                            return BlockOnWhite({120, 50}, {13, 9, 61, 23});
                        },
                        "small.png", true, true},
        // The area's own size: laid out already, its margins kept.
        SamePictureCase{"AreaSizedKeepsItsMargins",
                        [] {
                            return BlockOnWhite({logo::AreaWidth, logo::AreaHeight}, {101, 21, 99, 37});
                        },
                        "area.png", true, false},
        // A black-and-white BMP: taken as it is by both, row for row.
        SamePictureCase{"BlackAndWhiteBmpAsItIs", [] { return BlackAndWhite(205, 20); }, "bw.bmp", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
