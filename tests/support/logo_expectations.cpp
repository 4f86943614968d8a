/*
 * Works out from a picture which dots the printer should hold, once as rows of hex text and once
 * as a pixel comparison. Both cut the picture to 432 x 96 and to whole bytes.
 */
#include "logo_expectations.h"

#include <algorithm>

namespace {

// The mask ignores alpha; even FEFEFEh counts as a dot.
bool isDot(const QImage& picture, int x, int y) { return (picture.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF; }

}  // namespace

std::vector<std::string> ExpectedRows(const QImage& picture) {
    const int rows = std::min(picture.height(), 96);
    // A width of 20 gives 2 bytes, and the last 4 pixels are left out.
    const int bytes = std::min(picture.width(), 432) / 8;
    std::vector<std::string> expected;
    for (int y = 0; y < rows; ++y) {
        std::string text = std::to_string(y) + ",";
        for (int b = 0; b < bytes; ++b) {
            int value = 0;
            // The leftmost pixel is the top bit: dots at 0 and 7 give 81.
            for (int i = 0; i < 8; ++i)
                if (isDot(picture, 8 * b + i, y)) value |= 0x80 >> i;
            static const char hex[] = "0123456789ABCDEF";
            text += hex[value >> 4];
            text += hex[value & 0x0F];
        }
        expected.push_back(text);
    }
    return expected;
}

std::string CompareStoredLogo(const QImage& storedPng, const QImage& picture) {
    if (storedPng.size() != QSize(432, 96)) return "the stored logo is not 432 x 96";
    const int sentRows = std::min(picture.height(), 96);
    const int sentColumns = std::min(picture.width(), 432) / 8 * 8;
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 432; ++x) {
            const bool stored = qGray(storedPng.pixel(x, y)) < 128;
            // Outside the part that was sent the printer must be blank, so leftover dots there
            // count as differences.
            const bool expected = y < sentRows && x < sentColumns && isDot(picture, x, y);
            if (stored != expected)
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + "): printer has " +
                       (stored ? "a dot" : "blank") + ", picture has " + (expected ? "a dot" : "blank");
        }
    }
    return "";
}
