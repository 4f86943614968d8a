// A picture taken as it is, the way the window has always sent it: the top-left
// 432 x 96, whole bytes only, a dot unless exactly FFFFFFh, alpha ignored.
#include <gtest/gtest.h>

#include <functional>

#include "logo_pictures.h"
#include "printer_logo.h"

namespace {

// Checks how a picture becomes printer rows when no preparation is applied, and when that result
// matches what the eye sees. Small pictures are drawn from text through this letter-to-pixel table
// or filled with one colour, passed to TakeUnprepared, and compared as hex rows, sizes and dot
// counts. A second group passes pictures to PrintsAsItLooks and HowUnlikeItLooks and requires the
// two to agree. One test ties both groups together: a picture that prints as it looks must give
// the same dots as PrepareLogo with crop and exact.
const std::map<char, QRgb> Colours = {
    {'#', qRgb(0, 0, 0)},          {'.', qRgb(255, 255, 255)},       {'r', qRgb(255, 0, 0)},
    {'g', qRgb(0xC0, 0xC0, 0xC0)}, {'n', qRgb(0xFE, 0xFE, 0xFE)},    {'1', qRgb(0xFF, 0xFF, 0xFE)},
    {'2', qRgb(0xFF, 0xFE, 0xFF)}, {'3', qRgb(0xFE, 0xFF, 0xFF)},    {'t', qRgba(255, 255, 255, 0)},
    {'k', qRgba(0, 0, 0, 0)},      {'h', qRgba(255, 255, 255, 128)},
};

// filledWith is a palette index, 0 or 1, not a colour. The two entries can come in either order,
// so a test can tell whether dots follow the palette colour or the raw bit.
QImage TwoColour(int width, int height, QRgb index0, QRgb index1, uint filledWith) {
    QImage picture(width, height, QImage::Format_Mono);
    picture.setColorTable({index0, index1});
    picture.fill(filledWith);
    return picture;
}

// 500 x 120: blank except the last pixel of the area and everything beyond it.
QImage LargerThanTheArea() {
    QImage picture = SolidPicture(500, 120, qRgb(255, 255, 255));
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 500; ++x)
            if (x >= 432 || y >= 96) picture.setPixel(x, y, qRgb(0, 0, 0));
    // The only black pixel inside the area. Column 431 is 53 * 8 + 7, the lowest bit of the last
    // of 54 bytes, so a cut one pixel short loses it and a cut one pixel too far picks up extra
    // dots.
    picture.setPixel(431, 95, qRgb(0, 0, 0));
    return picture;
}

struct UnpreparedCase {
    // Also becomes the test's name through the lambda at the end of the suite, so it must be
    // unique there and hold only characters GoogleTest accepts in a name.
    const char* name;
    // Called inside the test body, so the picture is built when its test runs and not while the
    // case list is set up.
    std::function<QImage()> picture;
    // One string per row, two hex digits per byte. A row with no whole byte is "", which differs
    // from an empty list, meaning no rows at all.
    std::vector<std::string> rows;
};
// GoogleTest finds this by argument lookup and shows the case name in failure messages instead of
// the struct's raw bytes.
void PrintTo(const UnpreparedCase& c, std::ostream* os) { *os << c.name; }

class UnpreparedRows : public testing::TestWithParam<UnpreparedCase> {};

TEST_P(UnpreparedRows, AreTheRowsTheToolSends) {
    EXPECT_EQ(logo::TakeUnprepared(GetParam().picture()).RowTexts(), GetParam().rows);
}

std::vector<std::string> LargeRows() {
    // 432 pixels are 54 bytes, hence 108 hex digits a row.
    std::vector<std::string> rows(96, std::string(108, '0'));
    rows[95] = std::string(106, '0') + "01";
    return rows;
}

// Rows read as bits, leftmost first. The first case gives 1001 0001 0000 1111, so 910F: red and
// light grey count as dots. In NearWhitePrints only the two outer white pixels stay blank, 0111
// 1110, so 7E. In AlphaIsIgnored the colour under the alpha decides, 0101 0000, so 50.
INSTANTIATE_TEST_SUITE_P(
    Pictures, UnpreparedRows,
    testing::Values(
        // black; white; white; red; three white; light grey; four white; four black
        UnpreparedCase{"ColoursAreDotsLeftmostPixelInTheTopBit",
                       [] { return PictureFromText({"#..r...g....####"}, Colours); },
                       {"910F"}},
        UnpreparedCase{"LastWidthMod8PixelsDropped",
                       [] {
                           // At 20 pixels wide only two bytes go. The second row's four black
                           // pixels are columns 16 to 19, so it is sent blank.
                           return PictureFromText({"........########....", "................####"}, Colours);
                       },
                       {"00FF", "0000"}},
        UnpreparedCase{
            "NarrowerThanAByteSendsEmptyRows", [] { return SolidPicture(7, 3, qRgb(0, 0, 0)); }, {"", "", ""}},
        UnpreparedCase{"LargerThanTheAreaIsCut", LargerThanTheArea, LargeRows()},
        UnpreparedCase{"NearWhitePrints", [] { return PictureFromText({".n123g#."}, Colours); }, {"7E"}},
        UnpreparedCase{"AllWhiteRowIsSent", [] { return SolidPicture(16, 2, qRgb(255, 255, 255)); }, {"0000", "0000"}},
        // transparent white, transparent black, half-transparent white, black
        UnpreparedCase{"AlphaIsIgnored", [] { return PictureFromText({"tkh#...."}, Colours); }, {"50"}},
        UnpreparedCase{"OneBitWithNearWhiteLightColourIsSolid",
                       [] { return TwoColour(8, 2, qRgb(0xFE, 0xFE, 0xFE), qRgb(0, 0, 0), 0); },
                       {"FF", "FF"}},
        UnpreparedCase{"OneBitBlackFirstInThePalette",
                       [] {
                           // Index 1 is white here, so the fill makes a blank row. On an indexed
                           // picture setPixel takes an index, so the zeros below mean black: both
                           // end pixels are set, 1000 0001, or 81.
                           QImage picture = TwoColour(8, 1, qRgb(0, 0, 0), qRgb(255, 255, 255), 1);
                           picture.setPixel(0, 0, 0);
                           picture.setPixel(7, 0, 0);
                           return picture;
                       },
                       {"81"}},
        UnpreparedCase{"EmptyPicture", [] { return QImage(); }, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Unprepared, SentSizeAndShareOfDotsCountOnlyWhatIsSent) {
    // 20 x 2, black: 2 rows of 2 bytes go; pixels 16..19 are not counted
    const logo::UnpreparedLogo black = logo::TakeUnprepared(SolidPicture(20, 2, qRgb(0, 0, 0)));
    EXPECT_EQ(black.rows, 2);
    EXPECT_EQ(black.bytesPerRow, 2);
    EXPECT_EQ(black.bits.DotCount(), 32);
    // The share is 32 dots over 32 sent pixels. Dividing by the full 20 x 2 would give 0.8.
    EXPECT_DOUBLE_EQ(black.DotShare(), 1.0);

    const logo::UnpreparedLogo quarter = logo::TakeUnprepared(PictureFromText({"##......", "........"}, Colours));
    EXPECT_DOUBLE_EQ(quarter.DotShare(), 2.0 / 16);

    const logo::UnpreparedLogo narrow = logo::TakeUnprepared(SolidPicture(7, 3, qRgb(0, 0, 0)));
    EXPECT_EQ(narrow.rows, 3);
    EXPECT_EQ(narrow.bytesPerRow, 0);
    // No pixels are sent, so the share has to be a plain 0; a 0 / 0 result would be NaN and fail
    // this comparison.
    EXPECT_EQ(narrow.DotShare(), 0.0);

    const logo::UnpreparedLogo large = logo::TakeUnprepared(LargerThanTheArea());
    EXPECT_EQ(large.rows, 96);
    EXPECT_EQ(large.bytesPerRow, 54);
    EXPECT_EQ(large.bits.DotCount(), 1);
}

// A picture that prints as it looks gives the same dots taken as it is and
// prepared with crop and exact.
TEST(Unprepared, SameDotsAsCropExactForAPlainBlackAndWhitePicture) {
    // Exactly the size of the area, so cropping has nothing to remove and only the choice of dots
    // is compared.
    QImage picture = SolidPicture(432, 96, qRgb(255, 255, 255));
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 432; ++x)
            if ((x * x + y * 7) % 11 < 4) picture.setPixel(x, y, qRgb(0, 0, 0));
    // The equality below is claimed only for such pictures, so the test stops here if the pattern
    // does not qualify.
    ASSERT_TRUE(logo::PrintsAsItLooks(picture));
    logo::PrepareOptions cropExact;
    cropExact.size = logo::Size::crop;
    cropExact.method = logo::Method::exact;
    EXPECT_EQ(logo::TakeUnprepared(picture).bits, logo::PrepareLogo(picture, cropExact));
}

struct LooksCase {
    const char* name;
    std::function<QImage()> picture;
    bool printsAsItLooks;
    // How it is unlike, as both programs tell it: L larger than the area,
    // C colour, G grey, T transparent.
    const char* unlike = "";
};
void PrintTo(const LooksCase& c, std::ostream* os) { *os << c.name; }

// The letters come in the fixed order L, C, G, T; the expected strings must use the same order.
std::string Letters(const logo::UnlikeItLooks& unlike) {
    return std::string(unlike.larger ? "L" : "") + (unlike.colour ? "C" : "") + (unlike.grey ? "G" : "") +
           (unlike.transparent ? "T" : "");
}

class AsItLooks : public testing::TestWithParam<LooksCase> {};

TEST_P(AsItLooks, OnlyForPureBlackAndWhiteWithinTheArea) {
    const QImage picture = GetParam().picture();
    EXPECT_EQ(logo::PrintsAsItLooks(picture), GetParam().printsAsItLooks);
    const logo::UnlikeItLooks unlike = logo::HowUnlikeItLooks(picture);
    EXPECT_EQ(Letters(unlike), GetParam().unlike);
    // Any() must be the exact opposite of PrintsAsItLooks, so a warning and its reasons cannot
    // disagree.
    EXPECT_EQ(unlike.Any(), !GetParam().printsAsItLooks);
}

// Size is tested at its limit: 432 x 96 passes, and one more column or row gives L. Equal channels
// below white count as grey (G), while channels differing by even one step count as colour (C).
INSTANTIATE_TEST_SUITE_P(
    Pictures, AsItLooks,
    testing::Values(
        LooksCase{"FullAreaBlackAndWhite",
                  [] {
                      QImage picture = SolidPicture(432, 96, qRgb(255, 255, 255));
                      picture.setPixel(431, 95, qRgb(0, 0, 0));
                      return picture;
                  },
                  true},
        LooksCase{"OneColumnTooWide", [] { return SolidPicture(433, 96, qRgb(255, 255, 255)); }, false, "L"},
        LooksCase{"OneRowTooHigh", [] { return SolidPicture(432, 97, qRgb(0, 0, 0)); }, false, "L"},
        LooksCase{"OneNearWhitePixel",
                  [] {
                      return PictureFromText({"#..n....", "........"}, Colours);
                  },
                  false, "G"},
        LooksCase{"OneGreyPixel", [] { return PictureFromText({"#......g"}, Colours); }, false, "G"},
        // White with the faintest tint is a colour, and prints black.
        LooksCase{"OneTintedWhitePixel", [] { return PictureFromText({"#..1"}, Colours); }, false, "C"},
        LooksCase{"ColourGreyAndTransparent", [] { return PictureFromText({"r.g.k"}, Colours); }, false, "CGT"},
        LooksCase{"LargerAndInColour",
                  [] {
                      QImage picture = SolidPicture(500, 20, qRgb(255, 255, 255));
                      // The blue pixel lies beyond column 431, outside what is sent, yet it still
                      // counts as colour: the whole picture is examined, not just the area.
                      picture.setPixel(499, 19, qRgb(0, 0, 255));
                      return picture;
                  },
                  false, "LC"},
        LooksCase{"OneBitBlackAndWhite", [] { return TwoColour(16, 4, qRgb(255, 255, 255), qRgb(0, 0, 0), 1); }, true},
        LooksCase{"OneBitWithNearWhiteLightColour",
                  [] { return TwoColour(16, 4, qRgb(0xFE, 0xFE, 0xFE), qRgb(0, 0, 0), 0); }, false, "G"},
        LooksCase{"OpaqueBlackAndWhiteWithAlphaChannel",
                  [] {
                      // The format has an alpha channel but every pixel is opaque, so the format
                      // alone must not report T.
                      return PictureFromText({"#.#.", ".#.#"}, Colours, QImage::Format_ARGB32);
                  },
                  true},
        LooksCase{"TransparentPixel", [] { return PictureFromText({"#.#t"}, Colours); }, false, "T"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
