// The three conversions and invert, on small cropped pictures whose dots were
// worked out by hand. Luminance is qGray: (11 R + 16 G + 5 B) / 32.
#include <gtest/gtest.h>

#include <functional>

#include "logo_pictures.h"
#include "printer_logo.h"

namespace {

// Luminance by qGray: red 87, green 127, blue 39, yellow 215; greys their value.
const std::map<char, QRgb> Colours = {
    {'#', qRgb(0, 0, 0)},          {'.', qRgb(255, 255, 255)},    {'r', qRgb(255, 0, 0)},
    {'g', qRgb(0, 255, 0)},        {'b', qRgb(0, 0, 255)},        {'y', qRgb(255, 255, 0)},
    {'8', qRgb(128, 128, 128)},    {'7', qRgb(127, 127, 127)},    {'6', qRgb(96, 96, 96)},
    {'n', qRgb(0xFE, 0xFE, 0xFE)}, {'c', qRgb(0xC0, 0xC0, 0xC0)}, {'1', qRgb(0xFF, 0xFF, 0xFE)},
};

const std::vector<std::string> Spectrum = {"rgby87.#"};

logo::PrepareOptions Cropped(logo::Method method, int level = logo::DefaultLevel, bool invert = false) {
    logo::PrepareOptions options;
    options.size = logo::Size::crop;
    options.method = method;
    options.level = level;
    options.invert = invert;
    return options;
}

struct ConversionCase {
    const char* name;
    std::vector<std::string> picture;
    logo::PrepareOptions options;
    std::vector<std::string> dots;
};
void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.name; }

class Conversion : public testing::TestWithParam<ConversionCase> {};

TEST_P(Conversion, GivesTheDotsWorkedOutByHand) {
    const ConversionCase& c = GetParam();
    const QImage picture = PictureFromText(c.picture, Colours, QImage::Format_RGB32);
    const QRect region(0, 0, picture.width(), picture.height());
    const logo::LogoBits bits = logo::PrepareLogo(picture, c.options);
    EXPECT_EQ(DotsAsText(bits, region), c.dots);
    EXPECT_EQ(DotsOutside(bits, region), 0);
}

using logo::Method;

INSTANTIATE_TEST_SUITE_P(
    Methods, Conversion,
    testing::Values(
        ConversionCase{"ExactOnlyWhiteIsBlank", {".n#c.r1."}, Cropped(Method::exact), {".###.##."}},
        ConversionCase{"ExactInverted", {".n#c.r1."}, Cropped(Method::exact, 128, true), {"#...#..#"}},
        ConversionCase{"ThresholdAt128", Spectrum, Cropped(Method::threshold), {"###..#.#"}},
        ConversionCase{"ThresholdAt127", Spectrum, Cropped(Method::threshold, 127), {"#.#....#"}},
        ConversionCase{"ThresholdAt87", Spectrum, Cropped(Method::threshold, 87), {"..#....#"}},
        ConversionCase{"ThresholdAt215", Spectrum, Cropped(Method::threshold, 215), {"###.##.#"}},
        ConversionCase{"ThresholdAt0HasNoDots", Spectrum, Cropped(Method::threshold, 0), {"........"}},
        ConversionCase{"ThresholdAt255AllButWhite", Spectrum, Cropped(Method::threshold, 255), {"######.#"}},
        ConversionCase{"ThresholdInverted", Spectrum, Cropped(Method::threshold, 128, true), {"...##.#."}},
        ConversionCase{"ThresholdNearWhiteIsBlank", {"n1c"}, Cropped(Method::threshold), {"..."}},
        ConversionCase{"DitherBlack", {"####", "####"}, Cropped(Method::dither), {"####", "####"}},
        ConversionCase{"DitherWhite", {"....", "...."}, Cropped(Method::dither), {"....", "...."}},
        // Error 96 of the first pixel: 7/16 right (138, blank), 5/16 below, 1/16 below
        // right; the blank's -117 pulls its right neighbour to 45 (a dot), and so on.
        // No value lands within 3 of 128, so rounding cannot move a dot.
        ConversionCase{"DitherGrey96", {"6666", "6666"}, Cropped(Method::dither), {"#.##", "##.#"}},
        ConversionCase{"DitherGrey96Inverted", {"6666", "6666"}, Cropped(Method::dither, 128, true), {".#..", "..#."}},
        // Green is 127 by qGray (a dot first) but 150 by the broadcast weights.
        ConversionCase{"DitherOnQGrayLuminance", {"gggg"}, Cropped(Method::dither), {"#.#."}}),
    [](const auto& info) { return std::string(info.param.name); });

// The level is a threshold for `threshold` only: dither decides at 128.
TEST(Conversion, DitherIgnoresTheLevel) {
    const QImage grey = PictureFromText({"6666", "6666"}, Colours, QImage::Format_RGB32);
    EXPECT_EQ(logo::PrepareLogo(grey, Cropped(Method::dither, 10)), logo::PrepareLogo(grey, Cropped(Method::dither)));
}

// A mid grey dithered over a wider patch keeps about its darkness in dots.
TEST(Conversion, DitherKeepsTheShareOfDarkness) {
    const QImage grey = SolidPicture(64, 64, qRgb(64, 64, 64));  // 3/4 dark
    const logo::LogoBits bits = logo::PrepareLogo(grey, Cropped(Method::dither));
    EXPECT_NEAR(bits.DotCount() / (64.0 * 64.0), 191.0 / 255, 0.02);
    EXPECT_EQ(DotsOutside(bits, QRect(0, 0, 64, 64)), 0);
}

TEST(Conversion, InvertKeepsTheAreaAroundAFittedPictureBlank) {
    logo::PrepareOptions options;  // fit, centred, threshold 128
    options.invert = true;
    const logo::LogoBits bits = logo::PrepareLogo(SolidPicture(8, 2, qRgb(255, 255, 255)), options);
    const QRect placed(212, 47, 8, 2);
    EXPECT_EQ(DotsAsText(bits, placed), (std::vector<std::string>{"########", "########"}));
    EXPECT_EQ(DotsOutside(bits, placed), 0);
}

}  // namespace
