// Trim, crop at an offset and the inverted area, on pictures whose margins
// and marks sit at known pixels; every expected rectangle is worked out by
// hand from the area's 432 x 96 and the placement rules.
#include <gtest/gtest.h>

#include <functional>

#include "logo_pictures.h"
#include "printer_logo.h"

namespace {

using logo::Size;

constexpr QRgb Black = qRgb(0, 0, 0);
constexpr QRgb White = qRgb(255, 255, 255);
constexpr QRgb Clear = qRgba(0, 0, 0, 0);  // transparent black: margin, not ink

// 20 x 10 in MARGIN with a black 4 x 3 block at (5, 2).
QImage BlockInMargins(QRgb margin) {
    QImage picture = SolidPicture(20, 10, margin, QImage::Format_ARGB32);
    for (int y = 2; y < 5; ++y)
        for (int x = 5; x < 9; ++x) picture.setPixel(x, y, Black);
    return picture;
}

logo::PrepareOptions Fit(bool trim, bool enlarge = false) {
    logo::PrepareOptions options;
    options.size = Size::fit;
    options.trim = trim;
    options.enlarge = enlarge;
    return options;
}

logo::PrepareOptions With(logo::PrepareOptions options, const std::function<void(logo::PrepareOptions&)>& change) {
    change(options);
    return options;
}

struct MakingCase {
    const char* name;
    QImage picture;
    logo::PrepareOptions options;
    QRect dots;  // every dot lies here, and all of it is dots
};
void PrintTo(const MakingCase& c, std::ostream* os) { *os << c.name; }

class Making : public testing::TestWithParam<MakingCase> {};

TEST_P(Making, DotsFillExactlyTheExpectedRectangle) {
    const MakingCase& c = GetParam();
    const logo::LogoBits bits = logo::PrepareLogo(c.picture, c.options);
    EXPECT_EQ(bits.DotCount(), c.dots.width() * c.dots.height());
    EXPECT_EQ(DotsOutside(bits, c.dots), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Trim, Making,
    testing::Values(
        // Untrimmed, the 20 x 10 picture is centred at (206, 43): the block at (211, 45).
        MakingCase{"WhiteMarginsKept", BlockInMargins(White), Fit(false), {211, 45, 4, 3}},
        // Trimmed, the 4 x 3 block itself is centred: ((432-4)/2, (96-3)/2).
        MakingCase{"WhiteMarginsCut", BlockInMargins(White), Fit(true), {214, 46, 4, 3}},
        MakingCase{"TransparentMarginsCut", BlockInMargins(Clear), Fit(true), {214, 46, 4, 3}},
        // 4 x 3 enlarged: 96 rows high, 4 * 96 / 3 = 128 wide, at (432-128)/2.
        MakingCase{"CutThenEnlarged", BlockInMargins(White), Fit(true, true), {152, 0, 128, 96}},
        MakingCase{"TrimLeftAloneByCrop",
                   BlockInMargins(White),
                   With(Fit(true), [](auto& o) { o.size = Size::crop; }),
                   {5, 2, 4, 3}},
        // Nothing to cut to: the picture stays whole, so inverted it is all dots.
        MakingCase{"AllWhiteStaysWhite", SolidPicture(20, 10, White), Fit(true), {0, 0, 0, 0}},
        MakingCase{"AllWhiteInvertsWhole",
                   SolidPicture(20, 10, White),
                   With(Fit(true), [](auto& o) { o.invert = true; }),
                   {206, 43, 20, 10}},
        // A dark picture of 500 x 120 fitted: 432 x round(120 * 432 / 500) = 104 > 96,
        // so height-bound: round(500 * 96 / 120) = 400 x 96 at (16, 0). Trim finds no margin.
        MakingCase{"NoMarginNothingCut", SolidPicture(500, 120, qRgb(40, 40, 40)), Fit(true), {16, 0, 400, 96}}));

// A mark every crop sees differently: 1-pixel black marks at (59, 19), (60, 20)
// and (491, 115) of a white 500 x 120 picture, and a black last column.
QImage MarkedPicture() {
    QImage picture = SolidPicture(500, 120, White);
    for (QPoint mark : {QPoint(59, 19), QPoint(60, 20), QPoint(491, 115)}) picture.setPixel(mark, Black);
    for (int y = 0; y < 120; ++y) picture.setPixel(499, y, Black);
    return picture;
}

logo::PrepareOptions CropAt(int x, int y) {
    logo::PrepareOptions options;
    options.size = Size::crop;
    options.method = logo::Method::exact;
    options.cropAt = QPoint(x, y);
    return options;
}

TEST(CropAtOffset, TakesTheFrameFromTheOffset) {
    struct Case {
        QPoint at;
        std::vector<QPoint> dots;  // worked out as mark - at, where it falls in 432 x 96
    };
    const std::vector<Case> cases = {
        // The frame covers x 0..431, y 0..95: only the first two marks.
        {{0, 0}, {{59, 19}, {60, 20}}},
        // x 60..491, y 20..115: (60,20) to (0,0), (491,115) to (431,95); (59,19) is left of it.
        {{60, 20}, {{0, 0}, {431, 95}}},
        // x 450..499, y 24..119: (491,115) to (41,91), and the black column 499
        // in column 49, rows 0..95.
        {{450, 24}, {{41, 91}}},
        // Outside the picture altogether: nothing.
        {{500, 0}, {}},
    };
    const QImage picture = MarkedPicture();
    logo::LogoPreparer preparer(picture);  // one preparer across offsets, as the dialog drags
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.at.x() << "," << c.at.y());
        const logo::LogoBits bits = preparer.Prepare(CropAt(c.at.x(), c.at.y()));
        const int column = c.at.x() == 450 ? 96 : 0;  // the black column's dots
        EXPECT_EQ(bits.DotCount(), static_cast<int>(c.dots.size()) + column);
        for (QPoint dot : c.dots) EXPECT_TRUE(bits.Dot(dot.x(), dot.y())) << dot.x() << "," << dot.y();
        if (column > 0) {
            for (int y = 0; y < 96; ++y) EXPECT_TRUE(bits.Dot(49, y)) << y;
        }
    }
}

TEST(CropAtOffset, FrameIsThePictureCutToTheArea) {
    EXPECT_EQ(logo::CropFrame({500, 120}, {60, 20}), QRect(60, 20, 432, 96));
    EXPECT_EQ(logo::CropFrame({500, 120}, {450, 100}), QRect(450, 100, 50, 20));
    EXPECT_EQ(logo::CropFrame({100, 50}, {0, 0}), QRect(0, 0, 100, 50));
    EXPECT_TRUE(logo::CropFrame({500, 120}, {0, 120}).isEmpty());
}

TEST(InvertArea, SwapsEveryDotOfTheArea) {
    // The 4 x 3 block of a 20 x 10 picture centred at (206, 43) lies at (211, 45).
    const QImage picture = BlockInMargins(White);
    const QRect block(211, 45, 4, 3);
    const QRect placed(206, 43, 20, 10);
    struct Case {
        bool invert;
        bool invertArea;
        int dots;
        QRect blankInside;  // where no dot is, within the dotted part
    };
    const Case cases[] = {
        {false, false, 12, {}},
        {true, false, 200 - 12, block},
        {false, true, 432 * 96 - 12, block},
        {true, true, 432 * 96 - 12, block},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "invert " << c.invert << " area " << c.invertArea);
        logo::PrepareOptions options = Fit(false);
        options.invert = c.invert;
        options.invertArea = c.invertArea;
        const logo::LogoBits bits = logo::PrepareLogo(picture, options);
        EXPECT_EQ(bits.DotCount(), c.dots);
        EXPECT_EQ(bits.Dot(0, 0), c.invertArea);                 // a corner of the area, far from the picture
        EXPECT_EQ(bits.Dot(206, 43), c.invert || c.invertArea);  // the picture's white corner
        for (int y = c.blankInside.top(); y <= c.blankInside.bottom(); ++y)
            for (int x = c.blankInside.left(); x <= c.blankInside.right(); ++x) EXPECT_FALSE(bits.Dot(x, y));
        if (!c.invert && !c.invertArea) {
            EXPECT_EQ(DotsOutside(bits, block), 0);
        }
        if (c.invert && !c.invertArea) {
            EXPECT_EQ(DotsOutside(bits, placed), 0);
        }
    }
}

}  // namespace
