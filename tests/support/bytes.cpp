/*
 * Converts between byte vectors and hex text, and joins byte vectors.
 */
#include "bytes.h"

#include <cstdio>
#include <stdexcept>

Bytes Hex(std::string_view text) {
    Bytes bytes;
    std::string digits;
    for (char c : text) {
        // Blanks are skipped, not taken as separators: "1 2" gives the single byte 0x12.
        if (c == ' ') continue;
        digits += c;
        if (digits.size() == 2) {
            bytes.push_back(static_cast<uint8_t>(std::stoi(digits, nullptr, 16)));
            digits.clear();
        }
    }
    if (!digits.empty()) throw std::invalid_argument("odd number of hex digits");
    return bytes;
}

std::string HexText(const Bytes& bytes, std::string_view separator) {
    std::string text;
    char pair[3];
    for (uint8_t b : bytes) {
        if (!text.empty()) text += separator;
        std::snprintf(pair, sizeof pair, "%02X", b);
        text += pair;
    }
    return text;
}

// `a` is a copy, so appending to it leaves the caller's vector alone.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
