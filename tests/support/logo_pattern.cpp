/*
 * Derives each of the 54 bytes from row and column alone, so repeated calls agree.
 */
#include "logo_pattern.h"

namespace {

constexpr int RowBytes = 54;

}  // namespace

Bytes PatternRow(int row) {
    Bytes bytes(RowBytes);
    for (int c = 0; c < RowBytes; ++c) bytes[c] = static_cast<uint8_t>((row * RowBytes + c) * 37 + (row ^ c));
    return bytes;
}
