// frames.h — frames as a printer would see and send them, encoded here apart
// from both the link and the emulator, for scripting a peer, for speaking to
// the emulator and for checking what the link sent.
#pragma once

#include "bytes.h"

#include <array>
#include <cstdint>
#include <string_view>

// The request frame the link must send for sequence byte seq (20h..7Eh).
Bytes EncodeRequest(uint8_t seq, uint8_t command, std::string_view data);

using StatusBytes = std::array<uint8_t, 6>;
constexpr StatusBytes AllClear = {0x80, 0x80, 0x80, 0x80, 0x80, 0x80};

// A reply frame with a correct checksum.
Bytes EncodeReply(uint8_t seq, uint8_t command, std::string_view data, StatusBytes status = AllClear);

// The same with its check digits replaced by the given value's digits.
Bytes EncodeReplyWithChecksum(uint8_t seq, uint8_t command, std::string_view data, StatusBytes status,
                              uint16_t checksum);
