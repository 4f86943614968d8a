// JPEG and GIF files cut off before their picture ends: Qt's readers decode
// them without a word, so the tool walks their structure to the end first.
#include "cut_off_picture.h"
#include "picture_file.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A picture with detail everywhere, so that its coded data is long.
QImage detailedPicture() {
    QImage picture(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb(x * 4, y * 5, (x * y) % 256));
    return picture;
}

QByteArray jpegBytes(bool progressive) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(detailedPicture()));
    return bytes;
}

// 1 x 1, a graphic control extension, then the picture and the trailer.
const QByteArray SmallGif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00"
                          "!\xf9\x04\x01\x00\x00\x00\x00"
                          ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02"
                          "D\x01\x00;",
                          43);
constexpr int SmallGifDataEnd = 42;  // just past the picture's last sub-block

}  // namespace

class CutOffJpegTest : public ::testing::TestWithParam<bool> {};

TEST_P(CutOffJpegTest, EveryCutBeforeTheEndMarkIsSeen) {
    const QByteArray whole = jpegBytes(GetParam());
    ASSERT_TRUE(whole.endsWith("\xFF\xD9"));
    EXPECT_TRUE(JpegReachesItsEnd(whole));
    EXPECT_TRUE(JpegReachesItsEnd(whole + "trailing bytes a camera left"));
    for (qsizetype length = 2; length < whole.size(); ++length)
        ASSERT_FALSE(JpegReachesItsEnd(whole.left(length))) << "cut at " << length << " of " << whole.size();
}

INSTANTIATE_TEST_SUITE_P(BaselineAndProgressive, CutOffJpegTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Progressive" : "Baseline"; });

TEST(CutOffGifTest, EveryCutBeforeThePicturesDataEndsIsSeen) {
    EXPECT_TRUE(GifReachesItsEnd(SmallGif));
    EXPECT_TRUE(GifReachesItsEnd(SmallGif.left(SmallGifDataEnd)));  // the trailer alone missing
    for (qsizetype length = 6; length < SmallGifDataEnd; ++length)
        ASSERT_FALSE(GifReachesItsEnd(SmallGif.left(length))) << "cut at " << length;
}

TEST(CutOffPictureTest, OtherBytesAreLeftToTheDecoder) {
    for (const QByteArray& bytes : {QByteArray(), QByteArray("BM"), QByteArray("\x89PNG\r\n\x1a\n", 8)}) {
        EXPECT_TRUE(JpegReachesItsEnd(bytes));
        EXPECT_TRUE(GifReachesItsEnd(bytes));
    }
}

// Through the safe reader: the whole file decodes, a cut one is refused
// with the reason, naming the file.
TEST(CutOffPictureTest, TheReaderRefusesACutFile) {
    QTemporaryDir folder;
    const struct {
        const char* name;
        QByteArray whole;
        const char* format;
    } files[] = {{"photo.jpg", jpegBytes(false), "jpg"}, {"dot.gif", SmallGif, "gif"}};
    for (const auto& file : files) {
        const QString wholePath = folder.filePath(QStringLiteral("whole-") + file.name);
        const QString cutPath = folder.filePath(QStringLiteral("cut-") + file.name);
        QFile whole(wholePath), cut(cutPath);
        ASSERT_TRUE(whole.open(QIODevice::WriteOnly) && cut.open(QIODevice::WriteOnly));
        whole.write(file.whole);
        cut.write(file.whole.left(file.whole.size() * 2 / 3));
        whole.close();
        cut.close();
        EXPECT_FALSE(LoadPictureFile(wholePath, file.format, QStringLiteral("X")).isNull()) << file.name;
        try {
            LoadPictureFile(cutPath, file.format, QStringLiteral("X"));
            ADD_FAILURE() << file.name << " cut short was loaded";
        } catch (const PictureRefusal& error) {
            EXPECT_EQ(error.Message(),
                      QStringLiteral("Файл %1 не является правильным X: файл обрывается, не дойдя до конца изображения")
                          .arg(cutPath));
        }
    }
}
