// The saved logo: a 432 x 96 BMP of one bit a pixel that, taken as it is,
// stores exactly the logo it was written from; read by Qt's own BMP reader,
// which shares no code with the writer.
#include <gtest/gtest.h>

#include "logo_pictures.h"
#include "printer_logo.h"

namespace {

TEST(OneBitBmp, TakenAsItIsStoresTheSameLogo) {
    logo::PrepareOptions options;
    options.method = logo::Method::dither;
    QImage ramp(500, 150, QImage::Format_RGB32);
    for (int y = 0; y < ramp.height(); ++y)
        for (int x = 0; x < ramp.width(); ++x) ramp.setPixel(x, y, qRgb(x % 256, y, (x * y) % 256));
    logo::LogoBits corners;  // the first and last dot of each edge: a flipped or shifted row shows
    for (QPoint dot : {QPoint(0, 0), QPoint(431, 0), QPoint(0, 95), QPoint(431, 95), QPoint(8, 1)})
        corners.SetDot(dot.x(), dot.y(), true);

    for (const logo::LogoBits& logo : {logo::PrepareLogo(ramp, options), corners, logo::LogoBits()}) {
        const QByteArray bytes = logo::OneBitBmp(logo);
        EXPECT_EQ(bytes.size(), 62 + 56 * 96);
        const QImage read = QImage::fromData(bytes, "BMP");
        ASSERT_FALSE(read.isNull());
        EXPECT_EQ(read.size(), QSize(432, 96));
        EXPECT_EQ(read.depth(), 1);
        EXPECT_TRUE(logo::PrintsAsItLooks(read));
        const logo::UnpreparedLogo taken = logo::TakeUnprepared(read);
        EXPECT_EQ(taken.rows, 96);
        EXPECT_EQ(taken.bytesPerRow, 54);
        EXPECT_TRUE(taken.bits == logo);
    }
}

}  // namespace
