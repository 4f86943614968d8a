// cp1251.h — Windows-1251, the 8-bit code page of every text on the line and
// of every text the printer link hands out.
//
// Header-only and constexpr, so that Russian texts can stay readable UTF-8 in
// the sources and still be stored as Windows-1251 bytes, converted by the
// compiler (Cp1251Literal), and so that the tool can convert at its edge.
#pragma once

#include <array>
#include <cstddef>

namespace cp1251 {

// Code points of the bytes 80h..FFh; 0 marks the one unassigned byte (98h).
inline constexpr char32_t HighHalf[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // C0: А..
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423,
    0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // E0: а..
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443,
    0x0444, 0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// The code point of one Windows-1251 byte; 0xFFFD for the unassigned 98h.
constexpr char32_t ToCodePoint(unsigned char byte) {
    if (byte < 0x80) return byte;
    char32_t cp = HighHalf[byte - 0x80];
    return cp ? cp : 0xFFFD;
}

// The Windows-1251 byte of a code point, or -1 when the code page has none.
constexpr int FromCodePoint(char32_t cp) {
    if (cp < 0x80) return static_cast<int>(cp);
    if (cp >= 0x0410 && cp <= 0x044F) return static_cast<int>(cp - 0x0410 + 0xC0);
    for (int i = 0; i < 128; ++i)
        if (HighHalf[i] == cp) return 0x80 + i;
    return -1;
}

// Decodes one UTF-8 sequence starting at text[i]; advances i. Malformed input
// yields 0xFFFD, which has no Windows-1251 byte.
constexpr char32_t DecodeUtf8(const char* text, std::size_t length, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + extra >= length) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = extra == 0 ? lead : extra == 1 ? (lead & 0x1F) : extra == 2 ? (lead & 0x0F) : (lead & 0x07);
    for (int k = 1; k <= extra; ++k) {
        unsigned char next = byte(i + k);
        if ((next & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    i += 1 + extra;
    return cp;
}

// A UTF-8 string literal converted to a NUL-terminated Windows-1251 array at
// compile time. A character that Windows-1251 lacks stops compilation.
template <std::size_t N>
struct Literal {
    std::array<char, N> bytes{};
    constexpr const char* c_str() const { return bytes.data(); }
};

template <std::size_t Utf8Size>
constexpr auto Convert(const char (&utf8)[Utf8Size]) {
    Literal<Utf8Size> out{};  // never longer than the UTF-8 form
    std::size_t o = 0;
    for (std::size_t i = 0; i + 1 < Utf8Size;) {
        int b = FromCodePoint(DecodeUtf8(utf8, Utf8Size - 1, i));
        if (b < 0) throw "character outside Windows-1251";  // compile-time error
        out.bytes[o++] = static_cast<char>(b);
    }
    out.bytes[o] = '\0';
    return out;
}

}  // namespace cp1251
