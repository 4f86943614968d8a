// The compile-time Windows-1251 conversion, against the C library's iconv.
#include "iconv_text.h"

#include <cp1251.h>

#include <gtest/gtest.h>

namespace {

// Being constexpr, these are converted by the compiler. MatchesIconv repeats the literals of the
// first two, so change both places together.
constexpr auto Alphabet = cp1251::Convert("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя");
constexpr auto Mixed = cp1251::Convert("Z-отчет № 5, «итог» — 10 €, ЄІЇҐ єіїґ");
constexpr auto Ascii = cp1251::Convert("L1,0,FF00");

TEST(Windows1251, MatchesIconv) {
    EXPECT_EQ(std::string(Alphabet.c_str()),
              ToWindows1251("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя"));
    EXPECT_EQ(std::string(Mixed.c_str()), ToWindows1251("Z-отчет № 5, «итог» — 10 €, ЄІЇҐ єіїґ"));
    EXPECT_STREQ(Ascii.c_str(), "L1,0,FF00");
}

// The loop variable is an int because an unsigned char could never pass FFh to end the loop.
TEST(Windows1251, EveryByteRoundTrips) {
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        if (byte == 0x98) continue;  // the one byte without a character
        const char32_t cp = cp1251::ToCodePoint(static_cast<unsigned char>(byte));
        EXPECT_EQ(cp1251::FromCodePoint(cp), byte) << std::hex << byte;
    }
    // The two directions report failure differently: U+FFFD for a byte without a character, -1 for
    // a character without a byte.
    EXPECT_EQ(cp1251::ToCodePoint(0x98), U'\uFFFD');
    EXPECT_EQ(cp1251::FromCodePoint(U'\u4E00'), -1);
}

}  // namespace
