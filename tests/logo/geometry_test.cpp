// Where a picture lands in the 432 x 96 area: crop at the top-left, unscaled;
// fit scaled with its aspect kept, never enlarged unless asked, then placed.
// A black picture stays black when scaled, so its dots are its rectangle.
#include <gtest/gtest.h>

#include "logo_pictures.h"
#include "printer_logo.h"

namespace {

using logo::Align;
using logo::Size;
using logo::VAlign;

logo::PrepareOptions Options(Size size, Align align = Align::center, VAlign valign = VAlign::middle,
                             bool enlarge = false) {
    logo::PrepareOptions options;
    options.size = size;
    options.align = align;
    options.valign = valign;
    options.enlarge = enlarge;
    options.method = logo::Method::exact;
    return options;
}

struct GeometryCase {
    const char* name;
    QSize picture;
    logo::PrepareOptions options;
    QRect placed;
};
void PrintTo(const GeometryCase& c, std::ostream* os) { *os << c.name; }

class Geometry : public testing::TestWithParam<GeometryCase> {};

TEST_P(Geometry, PutsThePictureWhereExpected) {
    const GeometryCase& c = GetParam();
    const QImage picture = SolidPicture(c.picture.width(), c.picture.height(), qRgb(0, 0, 0));
    const logo::LogoBits bits = logo::PrepareLogo(picture, c.options);
    EXPECT_EQ(bits.DotCount(), c.placed.width() * c.placed.height());
    EXPECT_EQ(DotsOutside(bits, c.placed), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, Geometry,
    testing::Values(
        // 100 x 50 fits already: kept, 332 x 46 free around it
        GeometryCase{"SmallCentred", {100, 50}, Options(Size::fit), {166, 23, 100, 50}},
        GeometryCase{"SmallLeftTop", {100, 50}, Options(Size::fit, Align::left, VAlign::top), {0, 0, 100, 50}},
        GeometryCase{
            "SmallRightBottom", {100, 50}, Options(Size::fit, Align::right, VAlign::bottom), {332, 46, 100, 50}},
        GeometryCase{"SmallLeftBottom", {100, 50}, Options(Size::fit, Align::left, VAlign::bottom), {0, 46, 100, 50}},
        // enlarged: the height limits, 100 x 50 becomes 192 x 96
        GeometryCase{
            "SmallEnlarged", {100, 50}, Options(Size::fit, Align::center, VAlign::middle, true), {120, 0, 192, 96}},
        GeometryCase{
            "SmallEnlargedRight", {100, 50}, Options(Size::fit, Align::right, VAlign::middle, true), {240, 0, 192, 96}},
        // enlarged: the width limits, 100 x 10 becomes 432 x 43.2, rounded to 43
        GeometryCase{
            "WideEnlarged", {100, 10}, Options(Size::fit, Align::center, VAlign::middle, true), {0, 26, 432, 43}},
        GeometryCase{
            "WideEnlargedBottom", {100, 10}, Options(Size::fit, Align::center, VAlign::bottom, true), {0, 53, 432, 43}},
        // a 4:3 photograph: 96 high, 128 wide
        GeometryCase{"PhotographCentred", {4000, 3000}, Options(Size::fit), {152, 0, 128, 96}},
        GeometryCase{"PhotographRight", {4000, 3000}, Options(Size::fit, Align::right), {304, 0, 128, 96}},
        GeometryCase{"TwiceTheArea", {864, 192}, Options(Size::fit), {0, 0, 432, 96}},
        // 200 x 100 is too high by 4 rows: 192 x 96
        GeometryCase{"SlightlyTooHigh", {200, 100}, Options(Size::fit), {120, 0, 192, 96}},
        // extreme shapes keep at least one dot across
        GeometryCase{"HairlineWide", {10000, 1}, Options(Size::fit), {0, 47, 432, 1}},
        GeometryCase{"HairlineTall", {1, 10000}, Options(Size::fit), {215, 0, 1, 96}},
        GeometryCase{"CropLarge", {500, 120}, Options(Size::crop), {0, 0, 432, 96}},
        GeometryCase{
            "CropIgnoresPlacement", {100, 50}, Options(Size::crop, Align::right, VAlign::bottom), {0, 0, 100, 50}},
        GeometryCase{
            "CropNeverEnlarges", {100, 50}, Options(Size::crop, Align::center, VAlign::middle, true), {0, 0, 100, 50}},
        GeometryCase{"CropKeepsTheLastWidthMod8Pixels", {20, 3}, Options(Size::crop), {0, 0, 20, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Geometry, CropTakesTheTopLeftUnscaled) {
    // 500 x 120 with a distinct pixel at each corner of the area's part
    QImage picture = SolidPicture(500, 120, qRgb(255, 255, 255));
    for (auto [x, y] : {std::pair{0, 0}, {431, 0}, {0, 95}, {431, 95}, {432, 0}, {0, 96}})
        picture.setPixel(x, y, qRgb(0, 0, 0));
    logo::PrepareOptions options;
    options.size = Size::crop;
    const logo::LogoBits bits = logo::PrepareLogo(picture, options);
    EXPECT_EQ(bits.DotCount(), 4);
    for (auto [x, y] : {std::pair{0, 0}, {431, 0}, {0, 95}, {431, 95}}) EXPECT_TRUE(bits.Dot(x, y)) << x << "," << y;
}

// At exactly half size, each dot is the average of a 2 x 2 block: a half black
// picture is half black, and a one-pixel checkerboard becomes an even grey
// (about 128) instead of the black or white a sampling filter would pick.
TEST(Geometry, FitScalesWithASmoothFilter) {
    QImage halves = SolidPicture(864, 192, qRgb(255, 255, 255));
    QImage checkers = halves;
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 864; ++x) {
            if (x < 432) halves.setPixel(x, y, qRgb(0, 0, 0));
            if ((x + y) % 2 == 0) checkers.setPixel(x, y, qRgb(0, 0, 0));
        }
    logo::PrepareOptions options;  // fit, threshold 128
    const logo::LogoBits half = logo::PrepareLogo(halves, options);
    EXPECT_EQ(half.DotCount(), 216 * 96);
    EXPECT_EQ(DotsOutside(half, QRect(0, 0, 216, 96)), 0);

    options.level = 100;
    EXPECT_EQ(logo::PrepareLogo(checkers, options).DotCount(), 0);
    options.level = 160;
    EXPECT_EQ(logo::PrepareLogo(checkers, options).DotCount(), 432 * 96);
}

TEST(Geometry, NullPictureGivesABlankLogo) {
    for (Size size : {Size::crop, Size::fit}) {
        logo::PrepareOptions options;
        options.size = size;
        options.invert = true;
        EXPECT_EQ(logo::PrepareLogo(QImage(), options), logo::LogoBits());
    }
}

}  // namespace
