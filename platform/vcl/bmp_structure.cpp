/*
 * Checks a BMP file held in memory and returns a Russian reason for the first fault found, or
 * nothing when it passes. readHeader fills a Header, checkHeader judges its fields, and then the
 * pixel data is walked either as plain rows or as run-length codes. The order matters: the byte
 * reader has no bounds checks, so each step relies on the sizes and offsets that earlier ones
 * established. The channel widths come from the same two header steps, without a look at the
 * pixels.
 */
#include "bmp_structure.h"

#include <bit>
#include <cstdint>
#include <cstdlib>

namespace {

// Largest picture accepted, in pixels a side: far beyond any logo, small
// enough that decoding can never ask for gigabytes.
constexpr int64_t MaxSide = 30000;
// Pixels per metre beyond any real device (about 25,000 dpi).
constexpr int64_t MaxDensity = 1000000;

enum Compression : uint32_t { Rgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3, Jpeg = 4, Png = 5, AlphaBitFields = 6 };

// Reads little-endian numbers at byte offsets. The caller must have compared the offset with
// size() first, and the byte array must outlive the reader, which holds only a reference.
class Reader {
public:
    explicit Reader(const QByteArray& bytes) : bytes_(bytes) {}
    qsizetype size() const { return bytes_.size(); }
    uint8_t u8(qsizetype at) const { return static_cast<uint8_t>(bytes_[at]); }
    uint16_t u16(qsizetype at) const { return static_cast<uint16_t>(u8(at) | u8(at + 1) << 8); }
    // The upper half is widened before the shift, since as a promoted int it could run into the
    // sign bit. Bytes 36 00 0C 00 give 0x000C0036.
    uint32_t u32(qsizetype at) const { return u16(at) | static_cast<uint32_t>(u16(at + 2)) << 16; }
    int32_t i32(qsizetype at) const { return static_cast<int32_t>(u32(at)); }

private:
    const QByteArray& bytes_;
};

// The defaults stand for fields that a short header lacks. Sides are 64-bit, so that even the
// lowest 32-bit height can be negated.
struct Header {
    uint32_t declaredFileSize = 0;
    uint32_t dataOffset = 0;
    uint32_t headerSize = 0;
    int64_t width = 0;
    int64_t height = 0;  // negative: rows stored top-down
    uint16_t planes = 0;
    uint16_t bitCount = 0;
    uint32_t compression = Rgb;
    uint32_t imageSize = 0;
    int64_t densityX = 0;
    int64_t densityY = 0;
    uint32_t colorsUsed = 0;
    uint32_t masks[3] = {0, 0, 0};
    qsizetype paletteStart = 0;
    int paletteEntrySize = 4;
};

bool knownHeaderSize(uint32_t size) {
    switch (size) {
    case 12: case 16: case 40: case 52: case 56: case 64: case 108: case 124: return true;
    default: return false;
    }
}

// The mask must not be zero, or the loop would never end. After the shift a single block of ones
// shares no bit with itself plus one: 0x07E0 becomes 0x3F, and 0x3F & 0x40 is 0; 0x0500 becomes 5,
// and 5 & 6 is 4.
bool contiguous(uint32_t mask) {
    while ((mask & 1) == 0) mask >>= 1;
    return (mask & (mask + 1)) == 0;
}

std::optional<QString> readHeader(const Reader& in, Header& h) {
    // 18 bytes cover the 14-byte file header and the size field of the header after it, which is
    // read next.
    if (in.size() < 14 + 4 || in.u8(0) != 'B' || in.u8(1) != 'M')
        return QStringLiteral("это не файл BMP (нет подписи «BM»)");
    h.declaredFileSize = in.u32(2);
    h.dataOffset = in.u32(10);
    h.headerSize = in.u32(14);
    if (!knownHeaderSize(h.headerSize))
        return QStringLiteral("неизвестный размер заголовка (%1 байт)").arg(h.headerSize);
    // From here on, fields inside the declared header can be read without further checks.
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
        // Each field is read only if the header reaches its end: this one ends at byte 34, which
        // is 14 + 20.
        if (h.headerSize >= 20) h.compression = in.u32(30);
        if (h.headerSize >= 24) h.imageSize = in.u32(34);
        if (h.headerSize >= 32) {
            h.densityX = in.i32(38);
            h.densityY = in.i32(42);
        }
        if (h.headerSize >= 36) h.colorsUsed = in.u32(46);
    }
    h.paletteStart = 14 + h.headerSize;
    if (h.compression == BitFields || h.compression == AlphaBitFields) {
        // A 40-byte header keeps its masks right behind it; larger ones inside.
        if (h.headerSize == 40) h.paletteStart += h.compression == BitFields ? 12 : 16;
        if (in.size() < 54 + 12) return QStringLiteral("файл обрезан внутри масок цветов");
        // Byte 54 is right in both layouts: it directly follows a 40-byte header (14 + 40) and
        // lies inside the larger ones.
        for (int i = 0; i < 3; ++i) h.masks[i] = in.u32(54 + 4 * i);
    }
    return std::nullopt;
}

std::optional<QString> checkHeader(const Reader& in, const Header& h) {
    // Only a file shorter than declared is refused; extra bytes at the end pass.
    if (h.declaredFileSize > static_cast<uint64_t>(in.size()))
        return QStringLiteral("файл короче (%1 байт), чем указано в заголовке (%2 байт)").arg(in.size()).arg(h.declaredFileSize);
    if (h.planes != 1) return QStringLiteral("число плоскостей %1 вместо 1").arg(h.planes);
    switch (h.bitCount) {
    case 1: case 2: case 4: case 8: case 16: case 24: case 32: break;
    default: return QStringLiteral("недопустимое число бит на точку (%1)").arg(h.bitCount);
    }
    if (h.width <= 0) return QStringLiteral("недопустимая ширина (%1)").arg(h.width);
    if (h.height == 0) return QStringLiteral("высота изображения равна нулю");
    // This limit also bounds the later sums: at 32 bits a row takes at most 120,000 bytes and the
    // picture 3.6 billion, which needs 64-bit arithmetic but can't overflow it.
    if (h.width > MaxSide || std::llabs(h.height) > MaxSide)
        return QStringLiteral("изображение слишком велико (%1 × %2 точек)").arg(h.width).arg(std::llabs(h.height));
    if (h.densityX < 0 || h.densityX > MaxDensity || h.densityY < 0 || h.densityY > MaxDensity)
        return QStringLiteral("недопустимое разрешение (%1 × %2 точек на метр)").arg(h.densityX).arg(h.densityY);
    switch (h.compression) {
    case Rgb: break;
    case Rle8:
        if (h.bitCount != 8) return QStringLiteral("сжатие RLE8 при %1 битах на точку").arg(h.bitCount);
        break;
    case Rle4:
        if (h.bitCount != 4) return QStringLiteral("сжатие RLE4 при %1 битах на точку").arg(h.bitCount);
        break;
    case BitFields:
    case AlphaBitFields:
        if (h.bitCount != 16 && h.bitCount != 32)
            return QStringLiteral("маски цветов при %1 битах на точку").arg(h.bitCount);
        break;
    case Jpeg:
    case Png: return QStringLiteral("встроенные JPEG и PNG не поддерживаются");
    default: return QStringLiteral("неизвестный способ сжатия (%1)").arg(h.compression);
    }
    // With this ruled out, checkRunLength can use the height as a positive row count.
    if (h.height < 0 && (h.compression == Rle8 || h.compression == Rle4))
        return QStringLiteral("сжатое изображение не может храниться сверху вниз");
    if (h.compression == BitFields || h.compression == AlphaBitFields) {
        const uint64_t limit = h.bitCount == 16 ? 0xFFFFu : 0xFFFFFFFFu;
        // The test for zero has to come before contiguous(), which would not return on it.
        for (int i = 0; i < 3; ++i)
            if (h.masks[i] == 0 || h.masks[i] > limit || !contiguous(h.masks[i]))
                return QStringLiteral("недопустимая маска цвета (%1)").arg(h.masks[i], 0, 16);
        if ((h.masks[0] & h.masks[1]) || (h.masks[0] & h.masks[2]) || (h.masks[1] & h.masks[2]))
            return QStringLiteral("маски цветов перекрываются");
    }
    if (h.bitCount <= 8 && h.colorsUsed > (1u << h.bitCount))
        return QStringLiteral("палитра из %1 цветов при %2 битах на точку").arg(h.colorsUsed).arg(h.bitCount);
    // This keeps the room computed in paletteSize from going negative and the start of the pixel
    // data within the file.
    if (h.dataOffset < h.paletteStart || h.dataOffset > static_cast<uint64_t>(in.size()))
        return QStringLiteral("неверное смещение данных изображения (%1)").arg(h.dataOffset);
    // An image size of 0 counts as not given. The sum is made in 64 bits, so large values can't
    // wrap round and pass.
    if (h.imageSize != 0 && static_cast<uint64_t>(h.dataOffset) + h.imageSize > static_cast<uint64_t>(in.size()))
        return QStringLiteral("данные изображения (%1 байт) не помещаются в файл").arg(h.imageSize);
    return std::nullopt;
}

// Palette entries actually present: the declared count, cut to the room
// between the header and the pixel data.
int64_t paletteSize(const Header& h) {
    if (h.bitCount > 8) return 0;
    // A count of 0 means the full palette. With 8 bits, a palette at 54 and pixel data at 1054,
    // 256 colours are declared, but (1054 - 54) / 4 leaves 250.
    int64_t declared = h.colorsUsed ? h.colorsUsed : (int64_t{1} << h.bitCount);
    int64_t room = (h.dataOffset - h.paletteStart) / h.paletteEntrySize;
    return declared < room ? declared : room;
}

QString badIndex(int64_t index) {
    return QStringLiteral("точка ссылается на отсутствующий цвет палитры (%1)").arg(index);
}

std::optional<QString> checkUncompressed(const Reader& in, const Header& h) {
    // Rows are padded to four bytes: 10 pixels of 24 bits are 240 bits, (240 + 31) / 32 is 8, and
    // 8 * 4 gives 32 bytes.
    const int64_t rowBytes = (h.width * h.bitCount + 31) / 32 * 4;
    const int64_t rows = std::llabs(h.height);
    if (h.dataOffset + rowBytes * rows > in.size())
        return QStringLiteral("данные изображения обрезаны: %1 байт вместо %2").arg(in.size() - h.dataOffset).arg(rowBytes * rows);
    // Deeper pixels hold the colour itself, so there is no index to check.
    if (h.bitCount > 8) return std::nullopt;
    const int64_t colors = paletteSize(h);
    for (int64_t y = 0; y < rows; ++y) {
        const qsizetype row = h.dataOffset + y * rowBytes;
        for (int64_t x = 0; x < h.width; ++x) {
            const int64_t bit = x * h.bitCount;
            // The leftmost pixel sits in the highest bits. With 4 bits and x = 3, bit is 12, so
            // the shift is 8 - 4 - 4 = 0 in the row's second byte.
            const int shift = 8 - h.bitCount - static_cast<int>(bit % 8);
            const int index = (in.u8(row + bit / 8) >> shift) & ((1 << h.bitCount) - 1);
            if (index >= colors) return badIndex(index);
        }
    }
    return std::nullopt;
}

// Walks the run-length data without drawing it: every run must stay inside
// the picture, every index inside the palette, and the data must end with
// its end-of-picture mark before the file ends.
std::optional<QString> checkRunLength(const Reader& in, const Header& h) {
    const bool fourBit = h.compression == Rle4;
    const int64_t colors = paletteSize(h);
    const int64_t width = h.width;
    const int64_t height = h.height;
    const QString offPicture = QStringLiteral("сжатые данные выходят за границы изображения");
    const QString truncated = QStringLiteral("сжатые данные обрезаны");
    qsizetype at = h.dataOffset;
    const qsizetype end = in.size();
    int64_t x = 0;
    int64_t y = 0;
    auto checkIndexes = [&](uint8_t byte, int64_t pixels) -> bool {
        if (!fourBit) return byte < colors;
        if ((byte >> 4) >= colors) return false;
        // With a single pixel left, the low half is padding and may hold any value.
        return pixels < 2 || (byte & 0x0F) < colors;
    };
    while (true) {
        // Each round consumes at least two bytes, so data without an end mark runs out here and
        // the loop can't go on forever.
        if (at + 2 > end) return truncated;
        const uint8_t first = in.u8(at);
        const uint8_t second = in.u8(at + 1);
        at += 2;
        if (first > 0) {  // a run of one index (RLE8) or two alternating ones (RLE4)
            // The position may rest just past the last column or row, as after the final end of
            // line; it becomes an error only when pixels are to be placed there.
            if (y >= height || x + first > width) return offPicture;
            if (!checkIndexes(second, first)) return badIndex(fourBit ? second >> 4 : second);
            x += first;
            continue;
        }
        switch (second) {
        case 0:  // end of line
            x = 0;
            ++y;
            break;
        case 1:  // end of picture
            return std::nullopt;
        case 2:  // move right and up
            if (at + 2 > end) return truncated;
            x += in.u8(at);
            y += in.u8(at + 1);
            at += 2;
            if (x > width || y > height) return offPicture;
            break;
        default: {  // a literal stretch of `second` pixels, padded to 16 bits
            const int64_t count = second;
            // Five pixels take 3 bytes in RLE4, padded to 4, and 5 bytes in RLE8, padded to 6. The
            // padding must be in the file too, as the next code starts after it.
            const int64_t bytes = fourBit ? (count + 1) / 2 : count;
            const int64_t padded = bytes + (bytes & 1);
            if (at + padded > end) return truncated;
            if (y >= height || x + count > width) return offPicture;
            for (int64_t i = 0; i < bytes; ++i) {
                // For a count of 5 the third byte (i = 2) has 5 - 4 = 1 pixel left, so only its
                // high half is checked.
                const int64_t pixelsInByte = fourBit ? (count - 2 * i >= 2 ? 2 : 1) : 1;
                if (!checkIndexes(in.u8(at + i), pixelsInByte)) return badIndex(fourBit ? in.u8(at + i) >> 4 : in.u8(at + i));
            }
            at += padded;
            x += count;
            break;
        }
        }
    }
}

}  // namespace

std::optional<QString> CheckBmpStructure(const QByteArray& file) {
    const Reader in(file);
    Header h;
    if (auto why = readHeader(in, h)) return why;
    if (auto why = checkHeader(in, h)) return why;
    if (h.compression == Rle8 || h.compression == Rle4) return checkRunLength(in, h);
    return checkUncompressed(in, h);
}

std::optional<BmpChannelBits> BmpChannelWidths(const QByteArray& file) {
    const Reader in(file);
    Header h;
    // A value in either result is a reason for refusal. checkHeader runs only after readHeader has
    // filled the header.
    if (readHeader(in, h) || checkHeader(in, h)) return std::nullopt;
    if (h.bitCount != 16 && h.bitCount != 32) return std::nullopt;
    // checkHeader has shown each mask to be one unbroken block, so its number of set bits is the
    // channel's width: 0xF800, 0x07E0 and 0x001F give 5, 6 and 5.
    if (h.compression == BitFields || h.compression == AlphaBitFields)
        return BmpChannelBits{std::popcount(h.masks[0]), std::popcount(h.masks[1]), std::popcount(h.masks[2])};
    return h.bitCount == 16 ? BmpChannelBits{5, 5, 5} : BmpChannelBits{8, 8, 8};
}
