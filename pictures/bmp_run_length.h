// bmp_run_length.h — run-length compressed BMP data (RLE8, RLE4), walked code
// by code, once to check it and once to draw it.
//
// Codes come in pairs of bytes. (n, i) with n > 0 is a run of n pixels of
// index i (RLE8), or of the two nibbles of i in turn (RLE4). (0, 0) ends the
// line, (0, 1) ends the picture, (0, 2) is followed by two bytes dx, dy and
// moves that far right and up; (0, n) with n >= 3 is followed by n literal
// indexes, padded to an even number of bytes. Rows run from the bottom up.
// The data may skip pixels (a move, an early end of line or of picture):
// those pixels are never set.
#pragma once

#include "bmp_header.h"

#include <QImage>
#include <QString>
#include <optional>

// Walks the data from its start to its end-of-picture mark and calls
// paint(x, row, index) for every pixel it sets, `row` counted from the bottom
// as the file stores it. Every painted pixel lies inside the picture and
// every index inside the palette: the walk stops with the reason, in Russian,
// as soon as the data breaks that, or ends without its end mark.
template <typename Paint>
std::optional<QString> WalkRunLength(const BmpBytes& in, const BmpHeader& h, Paint&& paint) {
    const bool fourBit = h.compression == BmpHeader::Rle4;
    const int64_t colors = BmpPaletteSize(h);
    const auto offPicture = [] { return QStringLiteral("сжатые данные выходят за границы изображения"); };
    const auto truncated = [] { return QStringLiteral("сжатые данные обрезаны"); };
    // Pixel i of a run or of a literal byte: RLE4 takes the high nibble first.
    const auto indexOf = [fourBit](uint8_t byte, int64_t i) -> int {
        if (!fourBit) return byte;
        return i % 2 == 0 ? byte >> 4 : byte & 0x0F;
    };
    qsizetype at = h.dataOffset;
    const qsizetype end = in.size();
    int64_t x = 0;
    int64_t y = 0;
    while (true) {
        if (at + 2 > end) return truncated();
        const uint8_t first = in.u8(at);
        const uint8_t second = in.u8(at + 1);
        at += 2;
        if (first > 0) {
            if (y >= h.height || x + first > h.width) return offPicture();
            for (int64_t i = 0; i < first; ++i) {
                const int index = indexOf(second, i);
                if (index >= colors) return BmpIndexPastPalette(index);
                paint(x + i, y, index);
            }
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
            if (at + 2 > end) return truncated();
            x += in.u8(at);
            y += in.u8(at + 1);
            at += 2;
            if (x > h.width || y > h.height) return offPicture();
            break;
        default: {  // `second` literal indexes
            const int64_t count = second;
            const int64_t bytes = fourBit ? (count + 1) / 2 : count;
            const int64_t padded = bytes + (bytes & 1);
            if (at + padded > end) return truncated();
            if (y >= h.height || x + count > h.width) return offPicture();
            for (int64_t i = 0; i < count; ++i) {
                const int index = indexOf(in.u8(at + (fourBit ? i / 2 : i)), i);
                if (index >= colors) return BmpIndexPastPalette(index);
                paint(x + i, y, index);
            }
            at += padded;
            x += count;
            break;
        }
        }
    }
}

// Decodes a run-length BMP that passed CheckBmpStructure into an RGB32
// picture. Pixels the data never sets are white: blank, as a transparent
// pixel is. A null image when the file does not walk or memory runs short.
QImage DecodeRunLengthBmp(const QByteArray& file);
