// The logo area: where a dot sits in the row bytes, the row texts, the share
// of dots, and the preview picture against the emulator's PNG.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "logo_png.h"
#include "printer.h"
#include "printer_logo.h"

namespace {

const std::string BlankRow(108, '0');

// BlankRow with DIGITS written from digit position AT.
std::string RowWith(int at, const std::string& digits) {
    return BlankRow.substr(0, at) + digits + BlankRow.substr(at + digits.size());
}

struct DotCase {
    const char* name;
    std::vector<std::pair<int, int>> dots;  // (x, y)
    int row;                                // the row whose text is checked; all others blank
    std::string text;
};
void PrintTo(const DotCase& c, std::ostream* os) { *os << c.name; }

class RowTextOfDots : public testing::TestWithParam<DotCase> {};

TEST_P(RowTextOfDots, PutsEachDotInItsBitAndDigit) {
    logo::LogoBits bits;
    for (auto [x, y] : GetParam().dots) bits.SetDot(x, y, true);
    const std::vector<std::string> texts = bits.RowTexts();
    ASSERT_EQ(texts.size(), 96u);
    for (int y = 0; y < 96; ++y) EXPECT_EQ(texts[y], y == GetParam().row ? GetParam().text : BlankRow) << "row " << y;
}

INSTANTIATE_TEST_SUITE_P(
    Layout, RowTextOfDots,
    testing::Values(
        DotCase{"LeftmostIsTheHighBit", {{0, 0}}, 0, RowWith(0, "80")},
        DotCase{"EighthIsTheLowBit", {{7, 0}}, 0, RowWith(0, "01")},
        DotCase{"NinthStartsTheNextByte", {{8, 3}}, 3, RowWith(2, "80")},
        DotCase{"MiddleOfTheArea", {{100, 50}}, 50, RowWith(24, "08")},
        DotCase{"LastDotOfTheArea", {{431, 95}}, 95, RowWith(106, "01")},
        // 80h + 10h + 01h, then 0Fh, then 1010 1011b: capitals, leading zero kept
        DotCase{
            "SeveralBytes",
            {{0, 9}, {3, 9}, {7, 9}, {12, 9}, {13, 9}, {14, 9}, {15, 9}, {16, 9}, {18, 9}, {20, 9}, {22, 9}, {23, 9}},
            9,
            RowWith(0, "910FAB")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LogoBits, ClearingADotLeavesItsNeighbours) {
    logo::LogoBits bits;
    for (int x = 0; x < 8; ++x) bits.SetDot(x, 0, true);
    bits.SetDot(3, 0, false);
    EXPECT_FALSE(bits.Dot(3, 0));
    EXPECT_TRUE(bits.Dot(2, 0));
    EXPECT_TRUE(bits.Dot(4, 0));
    EXPECT_EQ(bits.RowTexts()[0], RowWith(0, "EF"));
}

TEST(LogoBits, HasNoDotsOutsideTheArea) {
    logo::LogoBits bits;
    for (auto [x, y] : {std::pair{432, 0}, {-1, 0}, {0, 96}, {0, -1}, {500, 200}}) bits.SetDot(x, y, true);
    EXPECT_EQ(bits.DotCount(), 0);
    EXPECT_EQ(bits, logo::LogoBits());

    bits.SetDot(0, 1, true);
    EXPECT_FALSE(bits.Dot(432, 0)) << "one past the end of row 0 is not the start of row 1";
    EXPECT_FALSE(bits.Dot(-1, 1));
}

TEST(LogoBits, ShareOfDotsIsOfTheWholeArea) {
    logo::LogoBits bits;
    EXPECT_EQ(bits.DotShare(), 0.0);
    for (int x = 0; x < 432; ++x) bits.SetDot(x, 0, true);
    EXPECT_EQ(bits.DotCount(), 432);
    EXPECT_DOUBLE_EQ(bits.DotShare(), 1.0 / 96);
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 432; ++x) bits.SetDot(x, y, true);
    EXPECT_DOUBLE_EQ(bits.DotShare(), 1.0);
    EXPECT_EQ(bits.RowTexts()[50], std::string(108, 'F'));
}

// The emulator stores the same rows and writes its PNG; the preview must be
// that picture, pixel for pixel.
TEST(LogoBits, PictureIsTheEmulatorsPngOfTheSameRows) {
    logo::LogoBits bits;
    for (int i = 0; i < 96; ++i) bits.SetDot(i * 4 + 3, i, true);  // a slope across the rows
    for (int x = 0; x < 432; x += 3) bits.SetDot(x, 0, true);
    bits.SetDot(431, 95, true);

    emulator::Printer printer("5281");
    const std::vector<std::string> texts = bits.RowTexts();
    for (int y = 0; y < 96; ++y)
        ASSERT_EQ(printer.Execute({0x20, 115, "5281," + std::to_string(y) + "," + texts[y]}).verdict,
                  emulator::Verdict::Ok);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("logo.png").toStdString();
    std::string error;
    ASSERT_TRUE(emulator::WriteLogoPng(printer, path, error)) << error;
    const QImage stored(QString::fromStdString(path));

    const QImage preview = bits.Picture();
    ASSERT_EQ(preview.size(), QSize(432, 96));
    EXPECT_EQ(preview.format(), stored.format());
    int differing = 0;
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 432; ++x)
            if (preview.pixel(x, y) != stored.pixel(x, y)) ++differing;
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(preview.pixel(3, 0), qRgb(0, 0, 0));
    EXPECT_EQ(preview.pixel(4, 0), qRgb(255, 255, 255));
}

// The preview opened again as a picture, as the window opens the emulator's
// PNG, is sent as exactly the same logo.
TEST(LogoBits, PictureTakenAsItIsGivesTheSameLogo) {
    logo::LogoBits bits;
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 432; ++x)
            if ((x / 3 + y / 5) % 4 == 0) bits.SetDot(x, y, true);
    const QImage picture = bits.Picture();
    EXPECT_TRUE(logo::PrintsAsItLooks(picture));
    const logo::UnpreparedLogo taken = logo::TakeUnprepared(picture);
    EXPECT_EQ(taken.rows, 96);
    EXPECT_EQ(taken.bytesPerRow, 54);
    EXPECT_EQ(taken.bits, bits);
    EXPECT_EQ(taken.RowTexts(), bits.RowTexts());
}

}  // namespace
