// bytes.h — bytes as the tests write them down and show them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using Bytes = std::vector<uint8_t>;

// "01 26 21" (blanks optional) -> {0x01, 0x26, 0x21}
Bytes Hex(std::string_view text);

// {0x01, 0x26, 0x21} -> "01 26 21", or "012621" with an empty separator.
std::string HexText(const Bytes& bytes, std::string_view separator = " ");

Bytes operator+(Bytes a, const Bytes& b);
