/*
 * Encodes request and reply frames byte by byte, with a sum written as four digits before the
 * closing 03h. Both reply encoders share ReplyBody and differ only in where the sum comes from.
 */
#include "frames.h"

namespace {

// Highest four bits first, each added to 30h: 01A7h becomes 30 31 3A 37.
void AppendDigits(Bytes& frame, unsigned sum) {
    for (int shift = 12; shift >= 0; shift -= 4) frame.push_back(static_cast<uint8_t>(0x30 + ((sum >> shift) & 0xF)));
}

unsigned SumFrom(const Bytes& frame, std::size_t first) {
    unsigned sum = 0;
    for (std::size_t i = first; i < frame.size(); ++i) sum += frame[i];
    return sum;
}

Bytes ReplyBody(uint8_t seq, uint8_t command, std::string_view data, StatusBytes status) {
    // 2Bh is 20h plus the 11 bytes from this one to 05h when data is empty; over 212 data bytes
    // would wrap it.
    Bytes frame{0x01, static_cast<uint8_t>(0x2B + data.size()), seq, command};
    frame.insert(frame.end(), data.begin(), data.end());
    frame.push_back(0x04);
    frame.insert(frame.end(), status.begin(), status.end());
    frame.push_back(0x05);
    return frame;
}

}  // namespace

Bytes EncodeRequest(uint8_t seq, uint8_t command, std::string_view data) {
    Bytes frame{0x01, static_cast<uint8_t>(0x24 + data.size()), seq, command};
    frame.insert(frame.end(), data.begin(), data.end());
    frame.push_back(0x05);
    // The sum skips the leading 01h and includes 05h. Sequence 20h, command 4Ah and no data sum to
    // 93h, sent as 30 30 39 33.
    AppendDigits(frame, SumFrom(frame, 1));
    frame.push_back(0x03);
    return frame;
}

Bytes EncodeReply(uint8_t seq, uint8_t command, std::string_view data, StatusBytes status) {
    Bytes frame = ReplyBody(seq, command, data, status);
    AppendDigits(frame, SumFrom(frame, 1));
    frame.push_back(0x03);
    return frame;
}

Bytes EncodeReplyWithChecksum(uint8_t seq, uint8_t command, std::string_view data, StatusBytes status,
                              uint16_t checksum) {
    Bytes frame = ReplyBody(seq, command, data, status);
    AppendDigits(frame, checksum);
    frame.push_back(0x03);
    return frame;
}
