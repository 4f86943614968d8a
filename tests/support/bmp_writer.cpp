/*
 * Builds BMP files in memory from a palette and ready-made pixel bytes. Nothing is checked against
 * width, height or depth, so a caller can describe a picture that its data does not fill.
 */
#include "bmp_writer.h"

#include <QDataStream>
#include <QIODevice>

QByteArray PalettedBmp(int width, int height, int bitsPerPixel, BmpCompression compression,
                       const std::vector<QRgb>& palette, const QByteArray& pixelData) {
    constexpr quint32 FileHeaderSize = 14;
    constexpr quint32 InfoHeaderSize = 40;
    // Pixels follow both headers and four bytes per colour: 2 colours give 14 + 40 + 8 = 62.
    const quint32 dataOffset = FileHeaderSize + InfoHeaderSize + 4 * static_cast<quint32>(palette.size());
    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    // QDataStream writes big-endian unless told otherwise; BMP fields are little-endian.
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("BM", 2);
    out << quint32(dataOffset + pixelData.size()) << quint16(0) << quint16(0) << dataOffset;
    out << InfoHeaderSize << qint32(width) << qint32(height) << quint16(1) << quint16(bitsPerPixel)
        << static_cast<quint32>(compression) << quint32(pixelData.size()) << qint32(2835) << qint32(2835)
        << quint32(palette.size()) << quint32(0);
    // Palette entries are stored blue first, with a zero fourth byte.
    for (QRgb colour : palette)
        out << quint8(qBlue(colour)) << quint8(qGreen(colour)) << quint8(qRed(colour)) << quint8(0);
    out.writeRawData(pixelData.constData(), static_cast<int>(pixelData.size()));
    return file;
}

QByteArray RunLengthCodes(std::initializer_list<int> codes) {
    QByteArray bytes;
    for (int code : codes) bytes.append(static_cast<char>(code));
    return bytes;
}
