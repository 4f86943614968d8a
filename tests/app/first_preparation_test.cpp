// A picture given without preparation options becomes the same logo in the
// window and in fplogo-cli, whatever its format and content: the window's
// file opened through either filter of its file dialog (and, for a picture
// that needs preparing, its dialog accepted as it first opens), against the
// rows `fplogo-cli program` plans and the logo `fplogo-cli preview` draws for
// the same file, run as a person runs it. Both say, in the same words, when
// the logo will not print as the picture looks, and warn of a blank logo.
#include "cli_process.h"
#include "picture_bytes.h"
#include "prepare_dialog_driver.h"
#include "printer_memory.h"
#include "program_plan.h"
#include "tool_fixture.h"

#include <QCheckBox>
#include <QLabel>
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

bool BlackAt(int x, int y) { return (x * 3 + y * 5 + x / 11) % 7 < 3; }

QImage BlackAndWhite(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.setPixel(x, y, BlackAt(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return picture;
}

// One bit a pixel, as a BMP of a saved logo or a scan is written.
QImage OneBit(int width, int height) {
    QImage picture(width, height, QImage::Format_Mono);
    picture.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.setPixel(x, y, BlackAt(x, y) ? 1 : 0);
    return picture;
}

// Colours over the whole picture, dark and light, no pixel pure white.
QImage Colours(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, (x + y) % 200));
    return picture;
}

QImage GreyRamp(int width, int height) {
    QImage picture(width, height, QImage::Format_Grayscale8);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.setPixel(x, y, qRgb(x * 255 / width, x * 255 / width, x * 255 / width));
    return picture;
}

// A black drawing on a transparent background, its edges half transparent.
QImage OnTransparent(int width, int height) {
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    for (int y = height / 4; y < 3 * height / 4; ++y)
        for (int x = width / 5; x < 4 * width / 5; ++x) picture.setPixel(x, y, qRgba(0, 0, 0, x % 9 == 0 ? 128 : 255));
    return picture;
}

QImage Filled(int width, int height, QRgb colour) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

struct SamePictureCase {
    const char* name;
    std::function<QImage()> picture;
    const char* format;  // as Qt writes the file: "bmp", "png", "jpeg"
    const char* file;
    bool preparedInTheWindow;  // opens the preparation dialog (not a BMP)
    bool trimmed;              // its white margins are cut off
    // How both programs say the logo will not print as the picture looks
    // (for a prepared picture the window says it in its preparation dialog);
    // "" when it prints as it looks.
    const char* unlike;
    bool blank;  // no dot is left: both warn
};

void PrintTo(const SamePictureCase& c, std::ostream* os) { *os << c.name; }

class SamePictureInBoth : public ConnectedToolTest, public ::testing::WithParamInterface<SamePictureCase> {
protected:
    // The rows the window would send for PATH opened through FILTER, with its
    // hint; the preparation dialog, when it opens, accepted as it opens.
    std::vector<std::string> windowRows(const QString& path, Filter filter, QString& hint) {
        const SamePictureCase& c = GetParam();
        bool trimOffered = false;
        OnModalDialog answer("prepare", [&](QDialog* d) {
            trimOffered = Part<QCheckBox>(d, "trim")->isChecked();
            QLabel* unlike = Part<QLabel>(d, "unlike");
            dialogSaid = unlike->isVisibleTo(d) ? unlike->text() : QString();
            ClickOk(d);
        });
        openPicture(path, filter);
        EXPECT_EQ(answer.Acted(), c.preparedInTheWindow) << qPrintable(messageTexts().join(" | "));
        EXPECT_EQ(trimOffered, c.preparedInTheWindow && c.trimmed);
        EXPECT_TRUE(messages.empty()) << qPrintable(messageTexts().join(" | "));
        hint = Form1->Image1->Hint();
        return RowsToSend();
    }
    QString dialogSaid;  // the preparation dialog's words on how it will not print as it looks
};

TEST_P(SamePictureInBoth, GivesTheSameRowsInTheWindowAndTheCommandLine) {
    const SamePictureCase& c = GetParam();
    const QImage picture = c.picture();
    const QString path = writeFile(QString::fromLatin1(c.file), PictureBytes(picture, c.format));

    QString hint;
    const std::vector<std::string> windowRowsSent = windowRows(path, AllPicturesFilter, hint);
    ASSERT_FALSE(windowRowsSent.empty()) << qPrintable(hint);
    if (!c.preparedInTheWindow) {
        // A BMP opens through "BMP файл" too, and is taken alike.
        QString bmpFilterHint;
        EXPECT_EQ(windowRows(path, BmpFilter, bmpFilterHint), windowRowsSent);
        EXPECT_EQ(bmpFilterHint, hint);
    }

    const ProgramPlan plan = PlanProgram({"program", path.toStdString()});
    ASSERT_EQ(plan.error, "");
    EXPECT_EQ(plan.fittedForYou, c.preparedInTheWindow);
    EXPECT_EQ(plan.rows, windowRowsSent);

    const std::string previewPath = folder.filePath(QStringLiteral("preview.png")).toStdString();
    const CliRun previewed = RunCli({"preview", path.toStdString(), "-o", previewPath});
    ASSERT_EQ(previewed.exitCode, 0) << previewed.err;
    EXPECT_EQ(previewed.err.find("белые поля убраны") != std::string::npos, c.preparedInTheWindow && c.trimmed)
        << previewed.err;
    const QImage stored = StoredAfterRows(windowRowsSent);
    EXPECT_EQ(QImage(QString::fromStdString(previewPath)).convertToFormat(stored.format()), stored);

    // The same words in both: how it will not print as it looks, and a blank.
    const QString unlike = QString::fromUtf8(c.unlike);
    const QString cliSaid = QString::fromStdString(previewed.err);
    if (unlike.isEmpty()) {
        EXPECT_FALSE(cliSaid.contains(QStringLiteral("Напечатается не так"))) << qPrintable(cliSaid);
    } else {
        const QString words = QStringLiteral("Напечатается не так, как выглядит: рисунок ") + unlike;
        EXPECT_TRUE(cliSaid.contains(words + QLatin1Char('.')) || cliSaid.contains(words + QLatin1Char(':')))
            << qPrintable(cliSaid);
        if (!c.preparedInTheWindow) EXPECT_TRUE(hint.contains(words + QLatin1Char('.'))) << qPrintable(hint);
        if (c.preparedInTheWindow)
            EXPECT_TRUE(dialogSaid.startsWith(words + QLatin1Char('.'))) << qPrintable(dialogSaid);
    }
    if (unlike.isEmpty()) EXPECT_EQ(dialogSaid, "");
    if (c.preparedInTheWindow) EXPECT_FALSE(hint.contains(QStringLiteral("Напечатается не так"))) << qPrintable(hint);
    const QString blank = QStringLiteral("Логотип пуст: в нём нет ни одной точки");
    EXPECT_EQ(hint.contains(blank), c.blank) << qPrintable(hint);
    EXPECT_EQ(cliSaid.contains(blank), c.blank) << qPrintable(cliSaid);

    // Not two blank logos agreeing, unless blank is the point.
    const QImage dots = stored.convertToFormat(QImage::Format_Grayscale8);
    int black = 0;
    for (int y = 0; y < dots.height(); ++y)
        for (int x = 0; x < dots.width(); ++x) black += dots.pixelColor(x, y).value() < 128;
    if (c.blank)
        EXPECT_EQ(black, 0);
    else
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
                        "png", "margins.png", true, true, "цветной, больше 432 × 96", false},
        // Smaller than the area: trimmed too, then placed at its own size.
        SamePictureCase{"SmallWithMarginsTrimmed",
                        [] {
                            return BlockOnWhite({120, 50}, {13, 9, 61, 23});
                        },
                        "png", "small.png", true, true, "цветной", false},
        // The area's own size: laid out already, its margins kept.
        SamePictureCase{"AreaSizedKeepsItsMargins",
                        [] {
                            return BlockOnWhite({logo::AreaWidth, logo::AreaHeight}, {101, 21, 99, 37});
                        },
                        "png", "area.png", true, false, "цветной", false},
        // A black-and-white BMP: taken as it is by both, row for row.
        SamePictureCase{"BlackAndWhiteBmpAsItIs", [] { return BlackAndWhite(205, 20); }, "bmp", "bw.bmp", false, false,
                        "", false},
        // A BMP in colour is taken as it is, every pixel not pure white a dot.
        SamePictureCase{"ColourBmpAsItIs", [] { return Colours(300, 80); }, "bmp", "colour.bmp", false, false,
                        "цветной", false},
        // A one-bit BMP larger than the area: its top-left 432 x 96 are sent.
        SamePictureCase{"LargeOneBitBmpAsItIs", [] { return OneBit(600, 200); }, "bmp", "large.bmp", false, false,
                        "больше 432 × 96", false},
        SamePictureCase{"AreaSizedOneBitBmpAsItIs", [] { return OneBit(logo::AreaWidth, logo::AreaHeight); }, "bmp",
                        "area.bmp", false, false, "", false},
        // Pure black and white, smaller than the area, but no BMP: prepared
        // (trimmed and centred) in both.
        SamePictureCase{"SmallBlackAndWhitePngPrepared", [] { return BlackAndWhite(120, 40); }, "png", "bw.png", true,
                        true, "", false},
        SamePictureCase{"GreyPngPrepared", [] { return GreyRamp(300, 80); }, "png", "grey.png", true, true,
                        "с оттенками серого", false},
        SamePictureCase{"TransparentPngPrepared", [] { return OnTransparent(200, 60); }, "png", "transparent.png", true,
                        true, "с прозрачностью", false},
        SamePictureCase{"JpegPrepared", [] { return Colours(500, 150); }, "jpeg", "photo.jpg", true, true,
                        "цветной, с оттенками серого, больше 432 × 96", false},
        // Light yellow: threshold 128 leaves no dot, and both say so.
        SamePictureCase{"PaleYellowPngBlank",
                        [] { return Filled(logo::AreaWidth, logo::AreaHeight, qRgb(255, 250, 205)); }, "png",
                        "pale.png", true, false, "цветной", true},
        // The same colour as a BMP is taken as it is: nearly all black.
        SamePictureCase{"PaleYellowBmpAsItIs",
                        [] { return Filled(logo::AreaWidth, logo::AreaHeight, qRgb(255, 250, 205)); }, "bmp",
                        "pale.bmp", false, false, "цветной", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
