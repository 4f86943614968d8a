// Feeds arbitrary byte streams through the reply receiver and the decoding,
// in chunks of varying size, with failed reads and ends of waits in between,
// and checks what every decoded record promises its reader.
//
// Input: two bytes that drive the choice of chunk sizes, events and command
// codes, then the bytes as they would come off the line.
#include <link_state.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace link_internal;

namespace {

// Every flag a status bit can set, and the three link flags.
constexpr uint32_t StatusBitFlags =
    0x00000001 | 0x00000002 | 0x00000004 | 0x00000008 | 0x08000000 | 0x00000010 | 0x00000020 | 0x00000040 | 0x00000080 |
    0x00000100 | 0x00001000 | 0x00000200 | 0x00000400 | 0x00000800 | 0x00010000 | 0x00002000 | 0x00100000 | 0x00020000 |
    0x10000000 | 0x00040000 | 0x00200000 | 0x00080000 | 0x00400000 | 0x00800000 | 0x00004000;

// Commands whose replies are reshaped, and some that are not.
constexpr int32_t Commands[] = {50, 53, 62, 90, 43, 115, 33, 0, 255};

void Check(bool holds) {
    if (!holds) std::abort();
}

bool Within(const char* p, const char* buffer, std::size_t size) { return p >= buffer && p < buffer + size; }

struct Choices {
    uint32_t state;
    uint32_t Next() {  // xorshift: cheap and deterministic for a given input
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
};

// Whether a preamble has come since the request went out: a reply is clean
// only if its frame began in this wait.
bool preambleThisWait = false;

void CheckDecoded(const char* receivedText) {
    const RetData& r = LinkResult;
    const char* buffer = ReplyFrame.ReplyBuffer;
    const std::size_t size = sizeof ReplyFrame.ReplyBuffer;

    Check(r.Count >= 0 && r.Count <= 20);
    for (int32_t i = 0; i < r.Count; ++i) {
        Check(Within(r.Fields[i], buffer, size));
        Check(std::memchr(r.Fields[i], '\0', static_cast<std::size_t>(buffer + size - r.Fields[i])) != nullptr);
    }
    if (r.Count > 0) Check(r.Fields[0] == buffer);

    Check(r.ReplyData == ReplyCopy);
    Check(std::memchr(ReplyCopy, '\0', sizeof ReplyCopy) != nullptr);
    Check(std::strncmp(ReplyCopy, receivedText, 128) == 0);
    Check(r.SentData == SentCopy);
    Check(r.CommandName != nullptr && r.CommandName[0] != '\0');

    const uint32_t linkFlags = r.Status & (StatusChecksumMismatch | StatusNegativeAck | StatusNoReply);
    if (linkFlags != 0) {
        Check(r.Status == StatusChecksumMismatch || r.Status == StatusNegativeAck || r.Status == StatusNoReply);
    } else {
        Check((r.Status & ~StatusBitFlags) == 0);
        Check(preambleThisWait);
    }
    for (uint8_t s : r.StatusBytes) Check(s < 0x80);
}

void CheckReceiver() {
    Check(ReceiverState < ReceiverStepCount);
    Check(RxCount <= 212);
    Check(std::memchr(ReplyFrame.ReplyBuffer, '\0', sizeof ReplyFrame.ReplyBuffer) != nullptr);
}

void EndWait(Choices& choices) {
    static char received[sizeof ReplyFrame.ReplyBuffer];
    std::memcpy(received, ReplyFrame.ReplyBuffer, sizeof received);
    DecodeReply();
    CheckDecoded(received);
    // The next request.
    LastCommand = Commands[choices.Next() % (sizeof Commands / sizeof Commands[0])];
    ClearForReply();
    preambleThisWait = false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    Choices choices{(uint32_t{data[0]} << 8 | data[1]) * 2654435761u | 1u};
    data += 2;
    size -= 2;

    // A fresh link for every input.
    ReceiverState = AwaitPreamble;
    RxCount = 0;
    ReplyFrame = ReplyRecord{};
    std::strcpy(SentCopy, "L1");
    LastCommand = 43;
    ClearForReply();
    preambleThisWait = false;

    std::size_t at = 0;
    while (at < size) {
        const std::size_t chunk = 1 + choices.Next() % 48;
        for (std::size_t i = 0; i < chunk && at < size; ++i, ++at) {
            if (data[at] == 0x01) preambleThisWait = true;
            FeedReplyByte(data[at]);
            CheckReceiver();
        }
        const uint32_t event = choices.Next() % 16;
        if (event == 0) ReplyReadFailed();
        if (event == 1) EndWait(choices);
    }
    EndWait(choices);
    return 0;
}
