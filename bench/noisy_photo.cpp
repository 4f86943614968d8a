/*
 * Red ramps across, green down and blue diagonally; one jitter value shifts all three channels of
 * a pixel, clamped to 0..255.
 */
#include "noisy_photo.h"

#include <algorithm>
#include <cstdint>

QImage NoisyPhoto() {
    constexpr int Width = 4000;
    constexpr int Height = 3000;
    QImage photo(Width, Height, QImage::Format_RGB32);
    uint32_t noise = 12345;
    for (int y = 0; y < Height; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < Width; ++x) {
            noise = noise * 1664525u + 1013904223u;
            const int jitter = static_cast<int>(noise >> 26) - 32;  // -32..31
            auto channel = [jitter](int value) { return std::clamp(value + jitter, 0, 255); };
            // Multiplying first keeps the integer ramp: x = 2000 gives 127, while x / Width alone
            // would be 0.
            line[x] =
                qRgb(channel(255 * x / Width), channel(255 * y / Height), channel(255 * (x + y) / (Width + Height)));
        }
    }
    return photo;
}
