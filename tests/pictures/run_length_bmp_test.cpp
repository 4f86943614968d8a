// Run-length compressed BMPs (RLE8, RLE4) decode with every pixel defined:
// pixels the data sets have their palette colour, and pixels it skips (a
// jump, an early end of line, an early end of picture) are blank white, the
// same whatever the process decoded before.
#include "bmp_writer.h"
#include "vcl_graphics.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Palette indexes 0..3 and how a test spells them; '.' is a pixel the data
// never sets. Index 0 is black, so a skipped pixel left as index 0 shows.
const std::vector<QRgb> Palette = {qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(255, 255, 255), qRgb(0, 128, 0)};
constexpr char Spelling[] = "KRWG";

std::string spell(QRgb colour) {
    for (size_t i = 0; i < Palette.size(); ++i)
        if ((Palette[i] & 0xFFFFFF) == (colour & 0xFFFFFF)) return std::string(1, Spelling[i]);
    return "?";
}

// The bitmap's pixels, top row first, spelt as above (white as 'W').
std::vector<std::string> spelledRows(TBitmap& bitmap) {
    std::vector<std::string> rows;
    for (int y = 0; y < bitmap.Height(); ++y) {
        std::string row;
        for (int x = 0; x < bitmap.Width(); ++x) {
            const QRgb c = bitmap.Image().pixel(x, y);
            row += spell(qRgb(qRed(c), qGreen(c), qBlue(c)));
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> whiteForSkipped(std::vector<std::string> rows) {
    for (std::string& row : rows)
        for (char& c : row)
            if (c == '.') c = 'W';
    return rows;
}

struct RunLengthCase {
    const char* name;
    int bits;                       // 8 or 4
    QByteArray data;                // the run-length codes, bottom row first
    std::vector<std::string> rows;  // the 6 x 3 picture, top row first
};

void PrintTo(const RunLengthCase& c, std::ostream* out) { *out << c.name; }

class RunLengthTest : public ::testing::TestWithParam<RunLengthCase> {
protected:
    QTemporaryDir folder;
};

TEST_P(RunLengthTest, SetPixelsHaveTheirColourAndSkippedOnesAreWhite) {
    const RunLengthCase& c = GetParam();
    const QString path = folder.filePath("rle.bmp");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(PalettedBmp(6, 3, c.bits, c.bits == 8 ? BmpCompression::Rle8 : BmpCompression::Rle4, Palette, c.data));
    file.close();

    TBitmap bitmap;
    bitmap.LoadFromFile(path);
    ASSERT_EQ(bitmap.Width(), 6);
    ASSERT_EQ(bitmap.Height(), 3);
    EXPECT_EQ(spelledRows(bitmap), whiteForSkipped(c.rows));
}

// Codes: (n, i) a run of n pixels of index i (RLE4: the two nibbles of i in
// turn); (0, 0) end of line; (0, 1) end of picture; (0, 2, dx, dy) a jump
// right and up; (0, n, ...) n literal indexes, padded to an even byte count.
INSTANTIATE_TEST_SUITE_P(
    Files, RunLengthTest,
    ::testing::Values(
        RunLengthCase{"Rle8EveryPixelSet",
                      8,
                      RunLengthCodes({6, 0, 0, 0, 6, 1, 0, 0, 3, 3, 3, 2, 0, 1}),
                      {"GGGWWW", "RRRRRR", "KKKKKK"}},
        RunLengthCase{
            "Rle8JumpSkipsPixels", 8, RunLengthCodes({2, 1, 0, 2, 2, 1, 2, 3, 0, 1}), {"......", "....GG", "RR...."}},
        RunLengthCase{
            "Rle8JumpOverWholeRows", 8, RunLengthCodes({0, 2, 1, 2, 1, 1, 0, 1}), {".R....", "......", "......"}},
        RunLengthCase{"Rle8EarlyEndsOfLine",
                      8,
                      RunLengthCodes({2, 1, 0, 0, 3, 3, 0, 0, 1, 2, 0, 1}),
                      {"W.....", "GGG...", "RR...."}},
        RunLengthCase{"Rle8EarlyEndOfPicture", 8, RunLengthCodes({6, 1, 0, 1}), {"......", "......", "RRRRRR"}},
        RunLengthCase{"Rle8OnlyEndOfPicture", 8, RunLengthCodes({0, 1}), {"......", "......", "......"}},
        RunLengthCase{"Rle8LiteralPadded", 8, RunLengthCodes({0, 3, 1, 3, 0, 0, 0, 1}), {"......", "......", "RGK..."}},
        RunLengthCase{
            "Rle4AlternatingRun", 4, RunLengthCodes({5, 0x13, 0, 0, 6, 0x00, 0, 1}), {"......", "KKKKKK", "RGRGR."}},
        RunLengthCase{"Rle4OddLiteralAndJump",
                      4,
                      RunLengthCodes({0, 3, 0x12, 0x30, 0, 2, 1, 2, 2, 0x11, 0, 1}),
                      {"....RR", "......", "RWG..."}},
        RunLengthCase{"Rle4OnlyEndOfPicture", 4, RunLengthCodes({0, 1}), {"......", "......", "......"}}),
    [](const auto& info) { return std::string(info.param.name); });

QString suiteFile(const char* name) { return QStringLiteral(BMPSUITE_DIR "/") + QLatin1String(name); }

// The picture as the tool reads it, pixel by pixel, alpha ignored.
QImage canvasPixels(const QString& path) {
    TBitmap bitmap;
    bitmap.LoadFromFile(path);
    QImage pixels(bitmap.Width(), bitmap.Height(), QImage::Format_RGB32);
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) {
            const QRgb c = bitmap.Image().pixel(x, y);
            pixels.setPixel(x, y, qRgb(qRed(c), qGreen(c), qBlue(c)));
        }
    return pixels;
}

// The first pixel of `picture` that is neither the same as in `full` nor
// (when `orWhite`) white; "" when there is none.
std::string firstDifference(const QImage& picture, const QImage& full, bool orWhite) {
    if (picture.size() != full.size()) return "the sizes differ";
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (p != full.pixel(x, y) && !(orWhite && p == qRgb(255, 255, 255)))
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    return "";
}

// The suite's pictures that skip pixels are its full pictures with some
// pixels left out. The full pictures are white where the others skip, so
// those decode alike; the cut ones are the full picture or white throughout.
TEST(RunLengthSuite, PicturesWithSkipsDecodeAsTheirFullPicturesWithBlanks) {
    const QImage full8 = canvasPixels(suiteFile("g/pal8rle.bmp"));
    const QImage full4 = canvasPixels(suiteFile("g/pal4rle.bmp"));
    EXPECT_EQ(firstDifference(canvasPixels(suiteFile("q/pal8rletrns.bmp")), full8, false), "");
    EXPECT_EQ(firstDifference(canvasPixels(suiteFile("q/pal4rletrns.bmp")), full4, false), "");
    EXPECT_EQ(firstDifference(canvasPixels(suiteFile("q/pal8rlecut.bmp")), full8, true), "");
    EXPECT_EQ(firstDifference(canvasPixels(suiteFile("q/pal4rlecut.bmp")), full4, true), "");
}

// A decoder that leaves skipped pixels as whatever memory held gives
// different pictures once other pictures have been decoded before.
TEST(RunLengthSuite, DecodingDoesNotDependOnWhatWasDecodedBefore) {
    for (const char* name : {"q/pal4rlecut.bmp", "q/pal8rlecut.bmp", "q/pal4rletrns.bmp", "q/pal8rletrns.bmp"}) {
        const QImage first = canvasPixels(suiteFile(name));
        for (const char* other : {"g/pal8rle.bmp", "g/rgb24.bmp", "g/pal4rle.bmp"}) canvasPixels(suiteFile(other));
        EXPECT_EQ(firstDifference(canvasPixels(suiteFile(name)), first, false), "") << name;
    }
}

}  // namespace
