/*
 * Reads a BMP's header out of raw bytes and decides whether its fields agree with each other and
 * with the file's length. ReadBmpHeader comes first and guards only its own reads; CheckBmpHeader
 * then judges the values it stored in BmpHeader. The palette functions work from the same struct
 * and lean on those checks, chiefly that the pixel data starts no earlier than the palette. A
 * failure comes back as a message, and an empty optional means success.
 */
#include "bmp_header.h"

#include <cstdlib>

namespace {

// Largest picture accepted, in pixels a side: far beyond any logo, small
// enough that decoding can never ask for gigabytes.
constexpr int64_t MaxSide = 30000;
// Pixels per metre beyond any real device (about 25,000 dpi).
constexpr int64_t MaxDensity = 1000000;

bool knownHeaderSize(uint32_t size) {
    switch (size) {
    case 12:
    case 16:
    case 40:
    case 52:
    case 56:
    case 64:
    case 108:
    case 124: return true;
    default: return false;
    }
}

// Shifts the mask down to its lowest set bit, then tests that adding one clears every bit: 7E0h
// becomes 3Fh, and 3Fh & 40h is 0, while 5 & 6 leaves 4. A zero mask would never leave the loop,
// so the caller must rule it out first.
bool contiguous(uint32_t mask) {
    while ((mask & 1) == 0) mask >>= 1;
    return (mask & (mask + 1)) == 0;
}

}  // namespace

// Fields that a short header lacks are left as they were, so `h` must come in freshly constructed
// with its defaults. After a failure it may be partly filled.
std::optional<QString> ReadBmpHeader(const BmpBytes& in, BmpHeader& h) {
    if (in.size() < 14 + 4 || in.u8(0) != 'B' || in.u8(1) != 'M')
        return QStringLiteral("это не файл BMP (нет подписи «BM»)");
    h.declaredFileSize = in.u32(2);
    h.dataOffset = in.u32(10);
    h.headerSize = in.u32(14);
    if (!knownHeaderSize(h.headerSize))
        return QStringLiteral("неизвестный размер заголовка (%1 байт)").arg(h.headerSize);
    if (in.size() < 14 + static_cast<qsizetype>(h.headerSize)) return QStringLiteral("файл обрезан внутри заголовка");
    if (h.headerSize == 12) {
        h.width = in.u16(18);
        h.height = in.u16(20);
        h.planes = in.u16(22);
        h.bitCount = in.u16(24);
        h.paletteEntrySize = 3;
    } else {
        h.width = in.i32(18);
        h.height = in.i32(22);
        h.planes = in.u16(26);
        h.bitCount = in.u16(28);
        // A field is read only when the header reaches its last byte: compression ends at offset
        // 34, which is 14 + 20, and the colour count at 50, which is 14 + 36.
        if (h.headerSize >= 20) h.compression = in.u32(30);
        if (h.headerSize >= 24) h.imageSize = in.u32(34);
        if (h.headerSize >= 32) {
            h.densityX = in.i32(38);
            h.densityY = in.i32(42);
        }
        if (h.headerSize >= 36) h.colorsUsed = in.u32(46);
    }
    h.paletteStart = 14 + h.headerSize;
    if (h.compression == BmpHeader::BitFields || h.compression == BmpHeader::AlphaBitFields) {
        // A 40-byte header keeps its masks right behind it; larger ones inside.
        if (h.headerSize == 40) h.paletteStart += h.compression == BmpHeader::BitFields ? 12 : 16;
        // Only a 40-byte header can fail here, having proved just 54 bytes so far; the next larger
        // one, 52, already guarantees 66.
        if (in.size() < 54 + 12) return QStringLiteral("файл обрезан внутри масок цветов");
        for (int i = 0; i < 3; ++i) h.masks[i] = in.u32(54 + 4 * i);
    }
    return std::nullopt;
}

std::optional<QString> CheckBmpHeader(const BmpBytes& in, const BmpHeader& h) {
    if (h.declaredFileSize > static_cast<uint64_t>(in.size()))
        return QStringLiteral("файл короче (%1 байт), чем указано в заголовке (%2 байт)")
            .arg(in.size())
            .arg(h.declaredFileSize);
    if (h.planes != 1) return QStringLiteral("число плоскостей %1 вместо 1").arg(h.planes);
    switch (h.bitCount) {
    case 1:
    case 2:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32: break;
    default: return QStringLiteral("недопустимое число бит на точку (%1)").arg(h.bitCount);
    }
    if (h.width <= 0) return QStringLiteral("недопустимая ширина (%1)").arg(h.width);
    if (h.height == 0) return QStringLiteral("высота изображения равна нулю");
    if (h.width > MaxSide || std::llabs(h.height) > MaxSide)
        return QStringLiteral("изображение слишком велико (%1 × %2 точек)").arg(h.width).arg(std::llabs(h.height));
    if (h.densityX < 0 || h.densityX > MaxDensity || h.densityY < 0 || h.densityY > MaxDensity)
        return QStringLiteral("недопустимое разрешение (%1 × %2 точек на метр)").arg(h.densityX).arg(h.densityY);
    switch (h.compression) {
    case BmpHeader::Rgb: break;
    case BmpHeader::Rle8:
        if (h.bitCount != 8) return QStringLiteral("сжатие RLE8 при %1 битах на точку").arg(h.bitCount);
        break;
    case BmpHeader::Rle4:
        if (h.bitCount != 4) return QStringLiteral("сжатие RLE4 при %1 битах на точку").arg(h.bitCount);
        break;
    case BmpHeader::BitFields:
    case BmpHeader::AlphaBitFields:
        if (h.bitCount != 16 && h.bitCount != 32)
            return QStringLiteral("маски цветов при %1 битах на точку").arg(h.bitCount);
        break;
    case BmpHeader::Jpeg:
    case BmpHeader::Png: return QStringLiteral("встроенные JPEG и PNG не поддерживаются");
    default: return QStringLiteral("неизвестный способ сжатия (%1)").arg(h.compression);
    }
    if (h.height < 0 && h.runLength()) return QStringLiteral("сжатое изображение не может храниться сверху вниз");
    if (h.compression == BmpHeader::BitFields || h.compression == BmpHeader::AlphaBitFields) {
        const uint64_t limit = h.bitCount == 16 ? 0xFFFFu : 0xFFFFFFFFu;
        for (int i = 0; i < 3; ++i)
            if (h.masks[i] == 0 || h.masks[i] > limit || !contiguous(h.masks[i]))
                return QStringLiteral("недопустимая маска цвета (%1)").arg(h.masks[i], 0, 16);
        if ((h.masks[0] & h.masks[1]) || (h.masks[0] & h.masks[2]) || (h.masks[1] & h.masks[2]))
            return QStringLiteral("маски цветов перекрываются");
    }
    if (h.bitCount <= 8 && h.colorsUsed > (1u << h.bitCount))
        return QStringLiteral("палитра из %1 цветов при %2 битах на точку").arg(h.colorsUsed).arg(h.bitCount);
    // The palette and any masks behind the header lie before the data, so a 40-byte header with
    // three masks needs an offset of at least 66. This also keeps the room computed in
    // BmpPaletteSize from going negative.
    if (h.dataOffset < h.paletteStart || h.dataOffset > static_cast<uint64_t>(in.size()))
        return QStringLiteral("неверное смещение данных изображения (%1)").arg(h.dataOffset);
    // Added in 64 bits, since the sum of two 32-bit values could wrap round and pass as a small
    // one.
    if (h.imageSize != 0 && static_cast<uint64_t>(h.dataOffset) + h.imageSize > static_cast<uint64_t>(in.size()))
        return QStringLiteral("данные изображения (%1 байт) не помещаются в файл").arg(h.imageSize);
    return std::nullopt;
}

int64_t BmpPaletteSize(const BmpHeader& h) {
    if (h.bitCount > 8) return 0;
    int64_t declared = h.colorsUsed ? h.colorsUsed : (int64_t{1} << h.bitCount);
    // With no count declared, an 8-bit picture claims 256 entries, but data at 118 and a palette
    // start of 54 leave room for 64 / 4 = 16, so 16 is returned.
    int64_t room = (h.dataOffset - h.paletteStart) / h.paletteEntrySize;
    return declared < room ? declared : room;
}

QRgb BmpPaletteColour(const BmpBytes& in, const BmpHeader& h, int64_t index) {
    // Entries are stored blue, green, red, so red comes from the third byte.
    const qsizetype at = h.paletteStart + index * h.paletteEntrySize;
    return qRgb(in.u8(at + 2), in.u8(at + 1), in.u8(at));
}

QString BmpIndexPastPalette(int index) {
    return QStringLiteral("точка ссылается на отсутствующий цвет палитры (%1)").arg(index);
}
