// bmp_header.h — the header and palette of a Windows BMP file, read from its
// bytes without trusting them. Shared by the structural check and the
// run-length decoder; not part of the layer's interface.
#pragma once

#include <QByteArray>
#include <QRgb>
#include <QString>
#include <cstdint>
#include <optional>

// Little-endian reads from the file's bytes; callers check the length first.
class BmpBytes {
public:
    explicit BmpBytes(const QByteArray& bytes) : bytes_(bytes) {}
    qsizetype size() const { return bytes_.size(); }
    uint8_t u8(qsizetype at) const { return static_cast<uint8_t>(bytes_[at]); }
    uint16_t u16(qsizetype at) const { return static_cast<uint16_t>(u8(at) | u8(at + 1) << 8); }
    uint32_t u32(qsizetype at) const { return u16(at) | static_cast<uint32_t>(u16(at + 2)) << 16; }
    int32_t i32(qsizetype at) const { return static_cast<int32_t>(u32(at)); }

private:
    const QByteArray& bytes_;
};

struct BmpHeader {
    enum Compression : uint32_t { Rgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3, Jpeg = 4, Png = 5, AlphaBitFields = 6 };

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

    bool runLength() const { return compression == Rle8 || compression == Rle4; }
};

// Reads the header fields; the reason, in Russian, when the file is too short
// for its header or is no BMP at all.
std::optional<QString> ReadBmpHeader(const BmpBytes& in, BmpHeader& h);

// Checks the header fields against each other and the file's length.
std::optional<QString> CheckBmpHeader(const BmpBytes& in, const BmpHeader& h);

// Palette entries actually present: the declared count, cut to the room
// between the header and the pixel data. Zero above 8 bits a pixel.
int64_t BmpPaletteSize(const BmpHeader& h);

// Palette entry `index` (below BmpPaletteSize) as an opaque colour.
QRgb BmpPaletteColour(const BmpBytes& in, const BmpHeader& h, int64_t index);

// Why a pixel whose index lies past the palette makes the file unsound.
QString BmpIndexPastPalette(int index);
