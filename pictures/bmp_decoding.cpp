#include "bmp_decoding.h"

#include "bmp_header.h"
#include "bmp_run_length.h"
#include "bmp_structure.h"
#include "picture_checks.h"

#include <cstdlib>

namespace {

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
            line[x] =
                qRgba(widen(qRed(p), bits.red), widen(qGreen(p), bits.green), widen(qBlue(p), bits.blue), qAlpha(p));
        }
    }
}

void putU32(QByteArray& bytes, qsizetype at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

// Qt's reader takes the palette of an OS/2 header (12 bytes) to have all
// 2^bitCount entries and reads the pixels from where such a palette would
// end, not from the data offset: with a shorter palette every row starts
// late and the last pixels come from beyond the file, different from one
// read to the next. The pixels use only the entries that are there (the
// structure check saw to it), so the copy Qt reads gets the missing ones
// as black.
QByteArray withWholeOs2Palette(const QByteArray& bytes, const BmpHeader& h) {
    if (h.headerSize != 12 || h.bitCount > 8) return bytes;
    const int64_t missing = (int64_t{1} << h.bitCount) * 3 - (int64_t{h.dataOffset} - h.paletteStart);
    if (missing <= 0) return bytes;
    QByteArray whole = bytes;
    whole.insert(h.dataOffset, QByteArray(missing, '\0'));
    putU32(whole, 2, static_cast<uint32_t>(whole.size()));
    putU32(whole, 10, static_cast<uint32_t>(h.dataOffset + missing));
    return whole;
}

}  // namespace

void CheckBmpSize(const QString& fileName, const QByteArray& bytes) {
    const BmpBytes in(bytes);
    BmpHeader header;
    if (ReadBmpHeader(in, header)) return;
    CheckPictureSize(fileName, header.width, std::llabs(header.height));
    CheckPictureMemory(fileName, header.width, std::llabs(header.height), QImage::Format_Invalid);
}

QImage DecodeBmp(const QString& fileName, const QByteArray& bytes) {
    CheckBmpSize(fileName, bytes);
    if (auto why = CheckBmpStructure(bytes))
        throw PictureRefusal::NotAPicture(QStringLiteral("Файл %1 не является правильным BMP: %2").arg(fileName, *why));
    // Sound from here on, its header included.
    const BmpBytes in(bytes);
    BmpHeader header;
    ReadBmpHeader(in, header);

    QImage image;
    if (header.runLength()) {
        image = DecodeRunLengthBmp(bytes);
        if (image.isNull())
            throw PictureRefusal::NotAPicture(QStringLiteral("Для изображения %1 (%2 × %3 точек) не хватает памяти")
                                                  .arg(fileName)
                                                  .arg(header.width)
                                                  .arg(header.height));
    } else {
        image = DecodePicture(fileName, withWholeOs2Palette(bytes, header), "bmp", QStringLiteral("BMP"));
    }
    if (auto bits = BmpChannelWidths(bytes)) widenNarrowChannels(image, *bits);
    return image;
}
