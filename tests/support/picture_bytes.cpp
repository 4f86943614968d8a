#include "picture_bytes.h"

#include <QBuffer>
#include <QImageWriter>

namespace {

// The CRC-32 a PNG chunk ends with, over its type and data.
quint32 pngChunkCrc(const QByteArray& typeAndData) {
    quint32 crc = 0xFFFFFFFF;
    for (char byte : typeAndData) {
        crc ^= static_cast<uchar>(byte);
        for (int bit = 0; bit < 8; ++bit) crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

void putBigEndian(QByteArray& bytes, qsizetype at, quint32 value, int size) {
    for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<char>(value >> (8 * (size - 1 - i)));
}

}  // namespace

QByteArray PictureBytes(const QImage& picture, const char* format, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    return writer.write(picture) ? bytes : QByteArray();
}

QByteArray PngClaimingSize(const QByteArray& png, int width, int height) {
    // Signature (8), then the IHDR chunk: length (4), type (4), data (13,
    // width and height first), CRC (4).
    constexpr qsizetype TypeAt = 12, WidthAt = 16, HeightAt = 20, CrcAt = 29;
    QByteArray claimed = png;
    putBigEndian(claimed, WidthAt, static_cast<quint32>(width), 4);
    putBigEndian(claimed, HeightAt, static_cast<quint32>(height), 4);
    putBigEndian(claimed, CrcAt, pngChunkCrc(claimed.mid(TypeAt, CrcAt - TypeAt)), 4);
    return claimed;
}

QByteArray JpegClaimingSize(const QByteArray& jpeg, int width, int height) {
    // The baseline frame header: FFh C0h, length (2), precision (1), height
    // (2), width (2).
    QByteArray claimed = jpeg;
    const qsizetype frame = claimed.indexOf(QByteArray("\xFF\xC0", 2));
    if (frame < 0) return {};
    putBigEndian(claimed, frame + 5, static_cast<quint32>(height), 2);
    putBigEndian(claimed, frame + 7, static_cast<quint32>(width), 2);
    return claimed;
}
