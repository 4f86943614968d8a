// Frames as a printer would see and send them, encoded here independently of
// the link, for scripting the peer and for checking what the link sent.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using Bytes = std::vector<uint8_t>;

// "01 26 21" -> {0x01, 0x26, 0x21}
Bytes Hex(std::string_view text);

// Bytes as "01 26 21", for failure messages.
std::string HexText(const Bytes& bytes);

Bytes operator+(Bytes a, const Bytes& b);

// The request frame the link must send for sequence byte seq (20h..7Eh).
Bytes EncodeRequest(uint8_t seq, uint8_t command, std::string_view data);

using StatusBytes = std::array<uint8_t, 6>;
constexpr StatusBytes AllClear = {0x80, 0x80, 0x80, 0x80, 0x80, 0x80};

// A reply frame with a correct checksum.
Bytes EncodeReply(uint8_t seq, uint8_t command, std::string_view data, StatusBytes status = AllClear);

// The same with its check digits replaced by the given value's digits.
Bytes EncodeReplyWithChecksum(uint8_t seq, uint8_t command, std::string_view data,
                             StatusBytes status, uint16_t checksum);
