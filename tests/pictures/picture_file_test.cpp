// The safe reading of picture files, through the tool's bitmap and through
// the format-blind entry the other picture formats use: the allocation
// limit of Qt's image reader is applied from the header, exactly where Qt
// draws it.
#include "bmp_writer.h"
#include "picture_bytes.h"
#include "vcl_graphics.h"

#include <bmp_decoding.h>
#include <picture_file.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Qt's allocation limit set low for one test, so that a picture of a few
// hundred pixels a side stands for one of many thousands.
class SmallAllocationLimit {
public:
    explicit SmallAllocationLimit(int megabytes) : saved_(QImageReader::allocationLimit()) {
        QImageReader::setAllocationLimit(megabytes);
    }
    ~SmallAllocationLimit() { QImageReader::setAllocationLimit(saved_); }

private:
    int saved_;
};

QByteArray blackBmp(int width, int height) {
    const int rowBytes = (width + 31) / 32 * 4;
    return PalettedBmp(width, height, 1, BmpCompression::None, {qRgb(0, 0, 0), qRgb(255, 255, 255)},
                       QByteArray(rowBytes * height, '\0'));
}

class PictureFileTest : public ::testing::Test {
protected:
    QString write(const QString& name, const QByteArray& contents) {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        return path;
    }
    QTemporaryDir folder;
};

TEST_F(PictureFileTest, APictureIsRefusedExactlyWhereQtsAllocationLimitRefusesIt) {
    const SmallAllocationLimit limit(1);  // 1 MB: 512 x 512 pixels at four bytes each
    for (const auto& [width, height, fits] : {std::tuple{512, 512, true}, std::tuple{513, 512, false}}) {
        const QByteArray bytes = blackBmp(width, height);
        QBuffer buffer;
        buffer.setData(bytes);
        EXPECT_EQ(QImageReader(&buffer, "bmp").read().isNull(), !fits) << "Qt itself, " << width << " x " << height;

        const QString path = write(QStringLiteral("%1x%2.bmp").arg(width).arg(height), bytes);
        TBitmap bitmap;
        if (fits) {
            EXPECT_NO_THROW(bitmap.LoadFromFile(path));
            EXPECT_EQ(bitmap.Width(), width);
        } else {
            try {
                bitmap.LoadFromFile(path);
                ADD_FAILURE() << width << " x " << height << " loaded";
            } catch (const EInvalidGraphic& error) {
                EXPECT_EQ(error.Message(), QStringLiteral("Изображение %1 слишком велико: 513 × 512 точек (в памяти "
                                                          "оно заняло бы больше 1 МБ)")
                                               .arg(path));
            }
        }
    }
}

// A PNG's header says how large it is: a file whose header claims more than
// its data holds is refused as too large before anything is decoded.
TEST_F(PictureFileTest, OtherFormatsAreRefusedAsTooLargeFromTheirHeader) {
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(qRgb(10, 20, 30));
    const QByteArray png = PictureBytes(picture, "png");
    ASSERT_FALSE(png.isEmpty());

    const QImage loaded = LoadPictureFile(write("small.png", png), "png", QStringLiteral("PNG"));
    EXPECT_EQ(loaded.size(), QSize(40, 30));
    EXPECT_EQ(loaded.pixel(5, 5), qRgb(10, 20, 30));

    // The same file with its IHDR chunk claiming 20000 x 10000 pixels.
    const QString path = write("huge.png", PngClaimingSize(png, 20000, 10000));
    try {
        LoadPictureFile(path, "png", QStringLiteral("PNG"));
        ADD_FAILURE() << "loaded";
    } catch (const PictureRefusal& error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("слишком велико: 20000 × 10000 точек")))
            << qPrintable(error.Message());
    }
}

// Sixteen bits a channel: the picture is counted at what it really takes
// (decoded at 8 bytes a pixel, beside its 8-bit copy), and a picture kept
// is brought to eight bits a channel before anything else touches it.
TEST_F(PictureFileTest, SixteenBitPicturesAreCountedAtTheirSizeAndKeptAtEightBits) {
    QImage rgba(40, 30, QImage::Format_RGBA64);
    rgba.fill(QColor::fromRgba64(0x1000, 0x2000, 0x3000, 0xFFFF));
    const QByteArray png = PictureBytes(rgba, "png");
    ASSERT_FALSE(png.isEmpty());
    const QImage loaded = LoadPictureFile(write("rgba16.png", png), "png", QStringLiteral("PNG"));
    EXPECT_LE(loaded.depth(), 32);
    EXPECT_EQ(loaded.pixel(3, 3), qRgb(0x10, 0x20, 0x30));

    QImage grey(40, 30, QImage::Format_Grayscale16);
    grey.fill(QColor::fromRgba64(0x8080, 0x8080, 0x8080));
    const QImage greyLoaded =
        LoadPictureFile(write("grey16.png", PictureBytes(grey, "png")), "png", QStringLiteral("PNG"));
    EXPECT_EQ(greyLoaded.format(), QImage::Format_Grayscale8);
    EXPECT_EQ(qGray(greyLoaded.pixel(3, 3)), 0x80);

    // 5000 x 5000 at 16 bits a channel is within Qt's count of four bytes a
    // pixel, but not within what it takes: refused as too large, not as
    // damaged.
    const QString path = write("huge-rgba16.png", PngClaimingSize(png, 5000, 5000));
    try {
        LoadPictureFile(path, "png", QStringLiteral("PNG"));
        ADD_FAILURE() << "loaded";
    } catch (const PictureRefusal& error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("слишком велико: 5000 × 5000 точек")))
            << qPrintable(error.Message());
    }
    // The same size at eight bits a channel passes the count: this file is
    // refused only once its data run short.
    QImage rgb(40, 30, QImage::Format_RGB32);
    rgb.fill(qRgb(10, 20, 30));
    const QString eightBits = write("huge-rgb8.png", PngClaimingSize(PictureBytes(rgb, "png"), 5000, 5000));
    try {
        LoadPictureFile(eightBits, "png", QStringLiteral("PNG"));
        ADD_FAILURE() << "loaded";
    } catch (const PictureRefusal& error) {
        EXPECT_FALSE(error.Message().contains(QStringLiteral("слишком велико"))) << qPrintable(error.Message());
    }
}

// The window's layer turns each refusal of the picture reader into its own
// exception at its edge, message and detail as the reader gave them: a file
// that cannot be read into EFOpenError, contents that are no picture into
// EInvalidGraphic.
TEST_F(PictureFileTest, TheWindowsLayerTurnsEachRefusalIntoItsOwnException) {
    struct Case {
        const char* name;
        QString path;
        PictureRefusal::Kind kind;
    };
    const Case cases[] = {
        {"missing", folder.filePath("missing.bmp"), PictureRefusal::Kind::Unreadable},
        {"folder", folder.filePath("folder.bmp"), PictureRefusal::Kind::Unreadable},
        {"not a BMP", write("junk.bmp", "not a picture at all"), PictureRefusal::Kind::NotAPicture},
        {"cut short", write("short.bmp", blackBmp(8, 8).left(70)), PictureRefusal::Kind::NotAPicture},
    };
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder.bmp"));
    for (const Case& c : cases) {
        std::optional<PictureRefusal> refusal;
        try {
            const PictureFile file(c.path);
            DecodeBmp(c.path, file.ReadAll());
        } catch (const PictureRefusal& r) {
            refusal = r;
        }
        ASSERT_TRUE(refusal) << c.name;
        EXPECT_EQ(refusal->What(), c.kind) << c.name;
        try {
            TBitmap().LoadFromFile(c.path);
            ADD_FAILURE() << c.name << " loaded";
        } catch (const EFOpenError& error) {
            EXPECT_EQ(c.kind, PictureRefusal::Kind::Unreadable) << c.name;
            EXPECT_EQ(error.Message(), refusal->Message()) << c.name;
            EXPECT_EQ(error.Detail(), refusal->Detail()) << c.name;
        } catch (const EInvalidGraphic& error) {
            EXPECT_EQ(c.kind, PictureRefusal::Kind::NotAPicture) << c.name;
            EXPECT_EQ(error.Message(), refusal->Message()) << c.name;
            EXPECT_EQ(error.Detail(), refusal->Detail()) << c.name;
        }
    }
}

}  // namespace
