// A (semi-)transparent pixel is laid over white before any conversion, so a
// transparent background never prints, whatever colour it carries.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

#include "logo_pictures.h"
#include "printer_logo.h"

namespace {

using logo::Method;

// Over white: transparent black and transparent red 255; black at alpha 128
// 127; at alpha 64 191; at alpha 1 254; white at alpha 128 stays 255.
const std::map<char, QRgb> Colours = {
    {'#', qRgb(0, 0, 0)},       {'.', qRgb(255, 255, 255)}, {'k', qRgba(0, 0, 0, 0)}, {'r', qRgba(255, 0, 0, 0)},
    {'h', qRgba(0, 0, 0, 128)}, {'q', qRgba(0, 0, 0, 64)},  {'a', qRgba(0, 0, 0, 1)}, {'w', qRgba(255, 255, 255, 128)},
};

logo::PrepareOptions Cropped(Method method, int level = logo::DefaultLevel) {
    logo::PrepareOptions options;
    options.size = logo::Size::crop;
    options.method = method;
    options.level = level;
    return options;
}

struct OverWhiteCase {
    const char* name;
    QImage::Format format;
    logo::PrepareOptions options;
    std::string dots;
};
void PrintTo(const OverWhiteCase& c, std::ostream* os) { *os << c.name; }

class OverWhite : public testing::TestWithParam<OverWhiteCase> {};

TEST_P(OverWhite, GivesTheDotsOfThePictureOnWhite) {
    const QImage picture = PictureFromText({"krhq#wa."}, Colours, GetParam().format);
    EXPECT_EQ(DotsAsText(logo::PrepareLogo(picture, GetParam().options), QRect(0, 0, 8, 1)),
              std::vector<std::string>{GetParam().dots});
}

INSTANTIATE_TEST_SUITE_P(
    Methods, OverWhite,
    testing::Values(OverWhiteCase{"Exact", QImage::Format_ARGB32, Cropped(Method::exact), "..###.#."},
                    OverWhiteCase{"ThresholdAt128", QImage::Format_ARGB32, Cropped(Method::threshold), "..#.#..."},
                    OverWhiteCase{"ThresholdAt192", QImage::Format_ARGB32, Cropped(Method::threshold, 192), "..###..."},
                    OverWhiteCase{"Premultiplied", QImage::Format_ARGB32_Premultiplied, Cropped(Method::exact),
                                  "..###.#."},
                    OverWhiteCase{"RgbaByteOrder", QImage::Format_RGBA8888, Cropped(Method::threshold), "..#.#..."}),
    [](const auto& info) { return std::string(info.param.name); });

// A logo as it is often handed over: a PNG with a transparent black
// background, a solid black square and a faint anti-aliased edge on its right.
QImage LogoWithTransparentBackground() {
    QImage picture(48, 16, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    for (int y = 4; y < 12; ++y) {
        for (int x = 8; x < 16; ++x) picture.setPixel(x, y, qRgba(0, 0, 0, 255));
        picture.setPixel(16, y, qRgba(0, 0, 0, 64));
    }
    return picture;
}

struct PngCase {
    const char* name;
    logo::PrepareOptions options;
    QRect square;                 // where the square's dots must be
    std::optional<int> edgeDots;  // dots of the faint edge; dither spreads its grey
};
void PrintTo(const PngCase& c, std::ostream* os) { *os << c.name; }

class TransparentPng : public testing::TestWithParam<PngCase> {};

TEST_P(TransparentPng, PrintsNothingOfItsBackground) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("logo.png");
    ASSERT_TRUE(LogoWithTransparentBackground().save(path, "PNG"));
    const QImage loaded(path);
    ASSERT_TRUE(loaded.hasAlphaChannel());
    ASSERT_EQ(qAlpha(loaded.pixel(0, 0)), 0);

    const logo::LogoBits bits = logo::PrepareLogo(loaded, GetParam().options);
    const QRect square = GetParam().square;
    const QRect edge(square.right() + 1, square.top(), 1, square.height());
    EXPECT_EQ(DotsOutside(bits, square.united(edge)), 0);
    EXPECT_EQ(DotsOutside(bits, edge), square.width() * square.height()) << "the square is solid";
    if (GetParam().edgeDots) {
        EXPECT_EQ(bits.DotCount() - square.width() * square.height(), *GetParam().edgeDots);
    }
}

logo::PrepareOptions Fitted(Method method) {
    logo::PrepareOptions options;
    options.method = method;
    return options;
}

// Fitted, the 48 x 16 picture keeps its size and sits at (192, 40).
INSTANTIATE_TEST_SUITE_P(
    Methods, TransparentPng,
    testing::Values(PngCase{"CropExact", Cropped(Method::exact), QRect(8, 4, 8, 8), 8},
                    PngCase{"CropThreshold", Cropped(Method::threshold), QRect(8, 4, 8, 8), 0},
                    PngCase{"CropDither", Cropped(Method::dither), QRect(8, 4, 8, 8), std::nullopt},
                    PngCase{"FitExact", Fitted(Method::exact), QRect(200, 44, 8, 8), 8},
                    PngCase{"FitThreshold", Fitted(Method::threshold), QRect(200, 44, 8, 8), 0},
                    PngCase{"FitDither", Fitted(Method::dither), QRect(200, 44, 8, 8), std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Scaled down, a transparent background still averages to white, not to
// the black its pixels carry.
TEST(TransparentPng, ScaledDownBackgroundStaysBlank) {
    QImage picture(864, 192, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 432; ++x) picture.setPixel(x, y, qRgba(0, 0, 0, 255));
    for (Method method : {Method::exact, Method::threshold, Method::dither}) {
        const logo::LogoBits bits = logo::PrepareLogo(picture, Fitted(method));
        EXPECT_EQ(DotsOutside(bits, QRect(0, 0, 216, 96)), 0) << "method " << static_cast<int>(method);
        EXPECT_EQ(bits.DotCount(), 216 * 96) << "method " << static_cast<int>(method);
    }
}

}  // namespace
