#include <QtEndian>

#include "printer_logo.h"

namespace logo {

namespace {

// A BMP row is padded to whole 32-bit words.
constexpr int BmpRowBytes = (BytesPerRow + 3) / 4 * 4;
constexpr int HeaderBytes = 14 + 40;
constexpr int PaletteBytes = 2 * 4;
constexpr int PixelBytes = BmpRowBytes * AreaHeight;

void Put16(QByteArray& bytes, int at, uint16_t value) { qToLittleEndian(value, bytes.data() + at); }
void Put32(QByteArray& bytes, int at, uint32_t value) { qToLittleEndian(value, bytes.data() + at); }

}  // namespace

// Palette entry 0 is white and 1 black, so a set bit is a dot exactly as in
// the logo's own rows, and the rows are copied byte for byte, bottom row first.
QByteArray OneBitBmp(const LogoBits& logo) {
    QByteArray bytes(HeaderBytes + PaletteBytes + PixelBytes, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    Put32(bytes, 2, static_cast<uint32_t>(bytes.size()));
    Put32(bytes, 10, HeaderBytes + PaletteBytes);
    Put32(bytes, 14, 40);
    Put32(bytes, 18, AreaWidth);
    Put32(bytes, 22, AreaHeight);  // positive: bottom-up
    Put16(bytes, 26, 1);           // planes
    Put16(bytes, 28, 1);           // bits a pixel
    Put32(bytes, 30, 0);           // no compression
    Put32(bytes, 34, PixelBytes);
    Put32(bytes, 38, 2835);  // 72 dots an inch, in dots a metre
    Put32(bytes, 42, 2835);
    Put32(bytes, 46, 2);  // colours used
    Put32(bytes, 50, 2);
    Put32(bytes, HeaderBytes, 0x00FFFFFFu);      // 0: white (blue, green, red, 0)
    Put32(bytes, HeaderBytes + 4, 0x00000000u);  // 1: black
    for (int y = 0; y < AreaHeight; ++y) {
        const LogoBits::Row& row = logo.RowBytes(y);
        std::copy(row.begin(), row.end(),
                  bytes.begin() + HeaderBytes + PaletteBytes + (AreaHeight - 1 - y) * BmpRowBytes);
    }
    return bytes;
}

}  // namespace logo
