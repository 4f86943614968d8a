#include "vcl_graphics.h"

#include "bmp_structure.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {

// No picture worth a logo comes near this; a larger file is refused before
// it is read into memory.
constexpr qint64 MaxPictureFileSize = 256 * 1024 * 1024;

QByteArray readWholeFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Не удаётся открыть файл %1: %2").arg(fileName, file.errorString()));
    if (file.size() > MaxPictureFileSize)
        throw EInvalidGraphic(QStringLiteral("Файл %1 слишком велик для изображения (%2 байт)").arg(fileName).arg(file.size()));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EFOpenError(QStringLiteral("Не удаётся прочитать файл %1: %2").arg(fileName, file.errorString()));
    return bytes;
}

// Decodes with Qt's reader for the given format only (never guessing by
// contents), so a file's kind is the one its extension names.
QImage decode(const QByteArray& bytes, const char* format, const QString& fileName, const QString& kind) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setDecideFormatFromContent(false);
    QImage image = reader.read();
    if (image.isNull())
        throw EInvalidGraphic(QStringLiteral("Файл %1 не является правильным %2: %3").arg(fileName, kind, reader.errorString()));
    // Premultiplied pixels lose their colour where alpha is low; colours are
    // read with alpha ignored, so keep them as stored.
    if (image.format() == QImage::Format_ARGB32_Premultiplied) image = image.convertToFormat(QImage::Format_ARGB32);
    return image;
}

// Qt widens a channel of n < 8 bits by shifting it up, so the brightest
// 5-bit value becomes F8h and a white 16-bit picture is not white. Scale
// such channels so that their full value is FFh, as every other reader does.
int widen(int shifted, int bits) {
    if (bits <= 0 || bits >= 8) return shifted;
    const int value = shifted >> (8 - bits);
    const int full = (1 << bits) - 1;
    return (value * 255 + full / 2) / full;
}

void widenNarrowChannels(QImage& image, const BmpChannelBits& bits) {
    if ((bits.red >= 8 || bits.red <= 0) && (bits.green >= 8 || bits.green <= 0) && (bits.blue >= 8 || bits.blue <= 0))
        return;
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            line[x] = qRgba(widen(qRed(p), bits.red), widen(qGreen(p), bits.green), widen(qBlue(p), bits.blue), qAlpha(p));
        }
    }
}

std::unique_ptr<TGraphic> graphicForExtension(const QString& fileName) {
    const QString extension = QFileInfo(fileName).suffix().toLower();
    if (extension == QLatin1String("bmp")) return std::make_unique<TBitmap>();
    if (extension == QLatin1String("ico")) return std::make_unique<TIcon>();
    if (extension == QLatin1String("wmf") || extension == QLatin1String("emf")) return std::make_unique<TMetafile>();
    throw EInvalidGraphic(QStringLiteral("Неизвестное расширение файла изображения (.%1): открываются файлы BMP").arg(extension));
}

}  // namespace

TColor TCanvas::Pixels(int x, int y) const {
    const QImage& image = bitmap_.Image();
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return clNone;
    const QRgb rgb = image.pixel(x, y);
    return static_cast<TColor>(qBlue(rgb) << 16 | qGreen(rgb) << 8 | qRed(rgb));
}

void TBitmap::LoadFromFile(const QString& fileName) {
    const QByteArray bytes = readWholeFile(fileName);
    if (auto why = CheckBmpStructure(bytes))
        throw EInvalidGraphic(QStringLiteral("Файл %1 не является правильным BMP: %2").arg(fileName, *why));
    QImage image = decode(bytes, "bmp", fileName, QStringLiteral("BMP"));
    if (auto bits = BmpChannelWidths(bytes)) widenNarrowChannels(image, *bits);
    image_ = std::move(image);
}

void TIcon::LoadFromFile(const QString& fileName) {
    image_ = decode(readWholeFile(fileName), "ico", fileName, QStringLiteral("значком"));
}

void TMetafile::LoadFromFile(const QString& fileName) {
    readWholeFile(fileName);  // a missing file says so first
    throw EInvalidGraphic(QStringLiteral("Метафайлы Windows (WMF, EMF) не поддерживаются: %1").arg(fileName));
}

void TPicture::LoadFromFile(const QString& fileName) {
    std::unique_ptr<TGraphic> graphic = graphicForExtension(fileName);
    graphic->LoadFromFile(fileName);
    graphic_ = std::move(graphic);
    if (OnChange) OnChange();
}

TBitmap* TPicture::Bitmap() {
    if (auto* bitmap = dynamic_cast<TBitmap*>(graphic_.get())) return bitmap;
    return &emptyBitmap_;
}
