// Request frames: 01h, LEN, SEQ, CMD, the data unchanged, 05h, four check
// digits, 03h. No escaping of any kind.
#include "link_state.h"

#include <cstring>

namespace link_internal {

uint8_t SeqCounter = 0;
int32_t LastCommand = 0;
char SentCopy[600] = "";

namespace {

constexpr int32_t SequenceModulus = 95;

}  // namespace

int32_t BuildRequestFrame(int32_t command, const char* data, uint8_t (&frame)[FrameBufferSize]) {
    // The transaction refuses longer data; the bound here only guards the buffer.
    const auto n = static_cast<int32_t>(strnlen(data, MaxRequestData));

    int32_t at = 0;
    frame[at++] = Preamble;
    frame[at++] = static_cast<uint8_t>(ValueOffset + n + 4);  // LEN counts LEN..05h
    frame[at++] = static_cast<uint8_t>(ValueOffset + SeqCounter % SequenceModulus);
    frame[at++] = static_cast<uint8_t>(command & 0xFF);
    std::memcpy(frame + at, data, static_cast<std::size_t>(n));
    at += n;
    frame[at++] = Postamble;

    uint32_t sum = 0;  // LEN through the postamble; at most 193 * 255, within 16 bits
    for (int32_t i = 1; i < at; ++i) sum += frame[i];
    for (int32_t k = CheckDigitCount - 1; k >= 0; --k) {
        frame[at + k] = static_cast<uint8_t>(DigitBase + (sum & 0x0F));  // 3Ah..3Fh for 10..15
        sum >>= 4;
    }
    at += CheckDigitCount;
    frame[at++] = Terminator;
    frame[at] = 0;
    return at;
}

}  // namespace link_internal
