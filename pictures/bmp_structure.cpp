/*
 * Decides whether a BMP is sound and how wide its colour channels are. Both entry points read the
 * header afresh from the bytes and check its fields. Run-length data is then walked without
 * painting, while other data has its length and palette indexes checked.
 */
#include "bmp_structure.h"

#include "bmp_header.h"
#include "bmp_run_length.h"

#include <bit>
#include <cstdlib>

namespace {

std::optional<QString> checkUncompressed(const BmpBytes& in, const BmpHeader& h) {
    // Rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 gives 4,
    // and the row takes 16 bytes.
    const int64_t rowBytes = (h.width * h.bitCount + 31) / 32 * 4;
    const int64_t rows = std::llabs(h.height);
    if (h.dataOffset + rowBytes * rows > in.size())
        return QStringLiteral("данные изображения обрезаны: %1 байт вместо %2")
            .arg(in.size() - h.dataOffset)
            .arg(rowBytes * rows);
    if (h.bitCount > 8) return std::nullopt;
    const int64_t colors = BmpPaletteSize(h);
    for (int64_t y = 0; y < rows; ++y) {
        const qsizetype row = h.dataOffset + y * rowBytes;
        for (int64_t x = 0; x < h.width; ++x) {
            const int64_t bit = x * h.bitCount;
            // The leftmost pixel sits in the highest bits: at 4 bits a pixel, x = 0 shifts by 4
            // and x = 1 by 0.
            const int shift = 8 - h.bitCount - static_cast<int>(bit % 8);
            const int index = (in.u8(row + bit / 8) >> shift) & ((1 << h.bitCount) - 1);
            if (index >= colors) return BmpIndexPastPalette(index);
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<QString> CheckBmpStructure(const QByteArray& file) {
    const BmpBytes in(file);
    BmpHeader h;
    if (auto why = ReadBmpHeader(in, h)) return why;
    if (auto why = CheckBmpHeader(in, h)) return why;
    if (h.runLength()) return WalkRunLength(in, h, [](int64_t, int64_t, int) {});
    return checkUncompressed(in, h);
}

std::optional<BmpChannelBits> BmpChannelWidths(const QByteArray& file) {
    const BmpBytes in(file);
    BmpHeader h;
    if (ReadBmpHeader(in, h) || CheckBmpHeader(in, h)) return std::nullopt;
    if (h.bitCount != 16 && h.bitCount != 32) return std::nullopt;
    // Counting set bits gives the width because CheckBmpHeader has already refused masks with
    // gaps.
    if (h.compression == BmpHeader::BitFields || h.compression == BmpHeader::AlphaBitFields)
        return BmpChannelBits{std::popcount(h.masks[0]), std::popcount(h.masks[1]), std::popcount(h.masks[2])};
    return h.bitCount == 16 ? BmpChannelBits{5, 5, 5} : BmpChannelBits{8, 8, 8};
}
