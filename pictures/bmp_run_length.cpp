/*
 * Unpacks RLE4 or RLE8 data into a white image by letting WalkRunLength paint pixels through a
 * palette built beforehand.
 */
#include "bmp_run_length.h"

#include <vector>

QImage DecodeRunLengthBmp(const QByteArray& file) {
    const BmpBytes in(file);
    BmpHeader h;
    if (ReadBmpHeader(in, h) || !h.runLength() || h.width <= 0 || h.height <= 0) return {};
    std::vector<QRgb> palette;
    for (int64_t i = 0; i < BmpPaletteSize(h); ++i) palette.push_back(BmpPaletteColour(in, h, i));

    QImage image(static_cast<int>(h.width), static_cast<int>(h.height), QImage::Format_RGB32);
    if (image.isNull()) return image;
    image.fill(qRgb(255, 255, 255));
    const int bottom = image.height() - 1;
    const auto paint = [&](int64_t x, int64_t row, int index) {
        reinterpret_cast<QRgb*>(image.scanLine(bottom - static_cast<int>(row)))[x] = palette[index];
    };
    if (WalkRunLength(in, h, paint)) return {};
    return image;
}
