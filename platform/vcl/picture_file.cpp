#include "picture_file.h"

#include "cut_off_picture.h"

#include <QBuffer>
#include <QImageReader>
#include <cstring>

namespace {

// Qt's reasons, in Russian.
QString decodingReason(QImageReader::ImageReaderError error) {
    switch (error) {
    case QImageReader::UnsupportedFormatError: return QStringLiteral("формат не распознан");
    case QImageReader::InvalidDataError: return QStringLiteral("данные изображения повреждены");
    case QImageReader::DeviceError: return QStringLiteral("данные не удаётся прочитать");
    default: return QStringLiteral("данные изображения не удаётся разобрать");
    }
}

// A decoder may leave colour indexes past a short colour table; every index
// gets a colour, white (blank, as a transparent pixel) where the table has
// none, so that no pixel read or painted is undefined.
void giveEveryIndexAColour(QImage& image) {
    if (image.format() != QImage::Format_Indexed8 && image.format() != QImage::Format_Mono &&
        image.format() != QImage::Format_MonoLSB)
        return;
    const qsizetype indexes = qsizetype{1} << image.depth();
    QList<QRgb> table = image.colorTable();
    if (table.size() >= indexes) return;
    table.resize(indexes, qRgb(255, 255, 255));
    image.setColorTable(table);
}

// Formats whose reader decodes a file that ends too early without a word.
struct EndCheck {
    const char* format;
    bool (*reachesItsEnd)(const QByteArray& file);
};
constexpr EndCheck EndChecks[] = {
    {"jpeg", JpegReachesItsEnd},
    {"jpg", JpegReachesItsEnd},
    {"gif", GifReachesItsEnd},
};

bool endsTooEarly(const QByteArray& bytes, const char* format) {
    for (const EndCheck& check : EndChecks)
        if (std::strcmp(check.format, format) == 0) return !check.reachesItsEnd(bytes);
    return false;
}

}  // namespace

EInvalidGraphic TooLongPictureFile(const QString& fileName, int64_t bytes) {
    return EInvalidGraphic(QStringLiteral("Файл %1 слишком велик для изображения (%2 байт, допустимо до %3)")
                               .arg(fileName)
                               .arg(bytes)
                               .arg(MaxPictureFileBytes));
}

void CheckPictureSize(const QString& fileName, int64_t width, int64_t height) {
    const int limitMegabytes = QImageReader::allocationLimit();
    if (limitMegabytes <= 0 || width <= 0 || height <= 0) return;
    // Qt's reader counts four bytes a pixel whatever the format it decodes to.
    constexpr int64_t BytesPerPixel = 4;
    const int64_t maxPixels = int64_t{limitMegabytes} * 1024 * 1024 / BytesPerPixel;
    if (width > maxPixels / height)
        throw EInvalidGraphic(QStringLiteral("Изображение %1 слишком велико: %2 × %3 точек (в памяти оно заняло бы "
                                             "больше %4 МБ)")
                                  .arg(fileName)
                                  .arg(width)
                                  .arg(height)
                                  .arg(limitMegabytes));
}

void CheckHeaderSize(const QString& fileName, const QByteArray& bytes, const char* format) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setDecideFormatFromContent(false);
    const QSize size = reader.size();
    if (size.isValid()) CheckPictureSize(fileName, size.width(), size.height());
}

QImage DecodePicture(const QString& fileName, const QByteArray& bytes, const char* format, const QString& kind) {
    CheckHeaderSize(fileName, bytes, format);
    if (endsTooEarly(bytes, format))
        throw EInvalidGraphic(QStringLiteral("Файл %1 не является правильным %2: файл обрывается, не дойдя до конца "
                                             "изображения")
                                  .arg(fileName, kind));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setDecideFormatFromContent(false);
    QImage image = reader.read();
    if (image.isNull())
        throw EInvalidGraphic(
            QStringLiteral("Файл %1 не является правильным %2: %3").arg(fileName, kind, decodingReason(reader.error())));
    // Premultiplied pixels lose their colour where alpha is low; colours are
    // read with alpha ignored, so keep them as stored.
    if (image.format() == QImage::Format_ARGB32_Premultiplied) image = image.convertToFormat(QImage::Format_ARGB32);
    giveEveryIndexAColour(image);
    return image;
}

QImage LoadPictureFile(const QString& fileName, const char* format, const QString& kind) {
    const PictureFile file(fileName);
    CheckHeaderSize(fileName, file.ReadHead(), format);
    return DecodePicture(fileName, file.ReadAll(), format, kind);
}
