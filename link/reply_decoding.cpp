// Turns what the receiver collected (or the lack of it) into the result record.
#include "link_state.h"

#include <cstring>

namespace link_internal {

RetData LinkResult{};
char ReplyCopy[129] = "";

namespace {

constexpr int32_t MaxFields = 20;
constexpr std::size_t ReplyCopyLimit = sizeof ReplyCopy - 1;

struct StatusBit {
    uint8_t byte;   // index of the status byte, 0..5
    uint8_t mask;   // its bit
    uint32_t flag;  // the flag of RetData.Status
};

// Only these bits of S0..S5 become flags; S3 and the other bits reach the
// caller through RetData.StatusBytes alone.
constexpr StatusBit StatusBits[] = {
    {0, 0x01, 0x00000001}, {0, 0x02, 0x00000002}, {0, 0x04, 0x00000004}, {0, 0x10, 0x00000008}, {0, 0x20, 0x08000000},
    {1, 0x01, 0x00000010}, {1, 0x02, 0x00000020}, {1, 0x04, 0x00000040}, {1, 0x08, 0x00000080}, {1, 0x10, 0x00000100},
    {1, 0x20, 0x00001000}, {2, 0x01, 0x00000200}, {2, 0x08, 0x00000400}, {2, 0x20, 0x00000800}, {4, 0x01, 0x00010000},
    {4, 0x04, 0x00002000}, {4, 0x08, 0x00100000}, {4, 0x10, 0x00020000}, {4, 0x20, 0x10000000}, {5, 0x01, 0x00040000},
    {5, 0x02, 0x00200000}, {5, 0x04, 0x00080000}, {5, 0x08, 0x00400000}, {5, 0x10, 0x00800000}, {5, 0x20, 0x00004000},
};

// No reply over a negative acknowledgement over a checksum mismatch over the
// printer's own status bits: the first that applies is the only flag.
uint32_t StatusFlags() {
    if (ReplyFrame.LinkReady == 0) return StatusNoReply;
    if (ReplyFrame.LinkErrors & LinkErrorNegativeAck) return StatusNegativeAck;
    if (ReplyFrame.LinkErrors & LinkErrorChecksum) return StatusChecksumMismatch;
    uint32_t flags = 0;
    for (const StatusBit& bit : StatusBits)
        if (ReplyFrame.RawStatus[bit.byte] & bit.mask) flags |= bit.flag;
    return flags;
}

// Some commands answer with parts that are not comma-separated; they get
// their commas here so that the split yields the parts.
void Reshape(char* text, std::size_t& length, int32_t command) {
    if (length < 2) return;
    switch (command) {
    case 50:
    case 53:                                                     // a comma after the first character
        if (length + 2 > sizeof ReplyFrame.ReplyBuffer) return;  // never: data are at most MaxReplyData
        std::memmove(text + 2, text + 1, length);                // the terminator moves too
        text[1] = ',';
        ++length;
        break;
    case 62:  // the ninth character becomes a comma
        if (length >= 9) text[8] = ',';
        break;
    case 90:  // spaces among the first 20 characters become commas
        for (std::size_t i = 0; i < length && i < 20; ++i)
            if (text[i] == ' ') text[i] = ',';
        break;
    default: break;
    }
}

// Splits the text in place at its commas. At most 20 fields are kept: the
// 20th field takes the rest of the text, commas included, so Count never
// exceeds the 20 entries of Fields.
void Split(char* text, std::size_t length) {
    if (length == 0) {
        LinkResult.Count = 0;  // Fields keep what they held
        return;
    }
    int32_t count = 1;
    LinkResult.Fields[0] = text;
    for (std::size_t i = 0; i < length && count < MaxFields; ++i) {
        if (text[i] != ',') continue;
        text[i] = '\0';
        LinkResult.Fields[count++] = text + i + 1;
    }
    LinkResult.Count = count;
}

}  // namespace

void DecodeReply() {
    // A reply that ended without a whole frame (a terminator alone, or one
    // that cut a frame short) carries nothing to trust: it counts as garbled
    // even where the check digits left from an earlier reply would match.
    if (ReplyFrame.LinkReady == 1 && (ReplyFrame.FrameComplete == 0 || ReplyFrame.RxChecksum != ReplyFrame.RxSum))
        ReplyFrame.LinkErrors |= LinkErrorChecksum;

    for (std::size_t i = 0; i < sizeof ReplyFrame.RawStatus; ++i)
        LinkResult.StatusBytes[i] = ReplyFrame.RawStatus[i] & 0x7F;

    LinkResult.Status = StatusFlags();

    char* text = ReplyFrame.ReplyBuffer;
    std::size_t length = strnlen(text, sizeof ReplyFrame.ReplyBuffer - 1);
    text[length] = '\0';  // the buffer always holds a terminator; this only makes sure

    const std::size_t copied = length < ReplyCopyLimit ? length : ReplyCopyLimit;
    std::memcpy(ReplyCopy, text, copied);
    ReplyCopy[copied] = '\0';

    Reshape(text, length, LastCommand);

    LinkResult.CommandName = CommandName(LastCommand);
    LinkResult.SentData = SentCopy;
    LinkResult.ReplyData = ReplyCopy;
    Split(text, length);
}

}  // namespace link_internal
