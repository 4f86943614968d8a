// bmp_writer.h — BMP files written byte by byte, for pictures no drawing
// program writes: run-length data that skips pixels, pictures far larger
// than any logo.
#pragma once

#include <QByteArray>
#include <QColor>
#include <cstdint>
#include <initializer_list>
#include <vector>

// BMP compression codes as the file stores them.
enum class BmpCompression : uint32_t { None = 0, Rle8 = 1, Rle4 = 2 };

// A bottom-up BMP with a 40-byte header, a palette of `palette.size()`
// entries and `pixelData` as given (already padded or run-length coded).
QByteArray PalettedBmp(int width, int height, int bitsPerPixel, BmpCompression compression,
                       const std::vector<QRgb>& palette, const QByteArray& pixelData);

// Bytes from small numbers, for run-length codes written out by hand:
// RunLengthCodes({4, 1, 0, 0, 0, 1}).
QByteArray RunLengthCodes(std::initializer_list<int> codes);
