/*
 * Keeps the logo as packed rows, eight dots to a byte, and turns them into a count, a share,
 * hexadecimal text or a greyscale picture. Dot and SetDot check the area themselves, while
 * InvertAll and DotCount work on whole bytes.
 */
#include <bit>

#include "printer_logo.h"
#include "row_text.h"

namespace logo {

namespace {

bool InArea(int x, int y) { return x >= 0 && x < AreaWidth && y >= 0 && y < AreaHeight; }

// The leftmost dot is the high bit: x = 10 lies in byte 1, under 0x80 >> 2 = 0x20.
uint8_t BitOf(int x) { return static_cast<uint8_t>(0x80u >> (x % 8)); }

}  // namespace

bool LogoBits::Dot(int x, int y) const { return InArea(x, y) && (rows_[y][x / 8] & BitOf(x)) != 0; }

void LogoBits::SetDot(int x, int y, bool dot) {
    // A dot outside the area is dropped, so a caller may draw past the edges.
    if (!InArea(x, y)) return;
    uint8_t& byte = rows_[y][x / 8];
    byte = dot ? byte | BitOf(x) : byte & ~BitOf(x);
}

void LogoBits::InvertAll() {
    for (Row& row : rows_)
        for (uint8_t& byte : row) byte = static_cast<uint8_t>(~byte);
}

int LogoBits::DotCount() const {
    int count = 0;
    for (const Row& row : rows_)
        for (uint8_t byte : row) count += std::popcount(byte);
    return count;
}

double LogoBits::DotShare() const { return static_cast<double>(DotCount()) / (AreaWidth * AreaHeight); }

std::vector<std::string> LogoBits::RowTexts() const { return EncodeRows(*this, AreaHeight, BytesPerRow); }

QImage LogoBits::Picture() const {
    QImage picture(AreaWidth, AreaHeight, QImage::Format_Grayscale8);
    for (int y = 0; y < AreaHeight; ++y) {
        uchar* line = picture.scanLine(y);
        for (int x = 0; x < AreaWidth; ++x) line[x] = Dot(x, y) ? 0 : 255;
    }
    return picture;
}

}  // namespace logo
