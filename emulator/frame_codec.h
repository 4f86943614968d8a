// frame_codec.h — the printer's side of the line protocol: it takes request
// frames apart and puts reply frames together.
//
// Request: 01h LEN SEQ CMD data 05h d1 d2 d3 d4 03h, where LEN is 20h plus the
// number of bytes from LEN through 05h, and d1..d4 are the four nibbles of the
// 16-bit sum of LEN..05h, most significant first, each plus 30h.
// Reply:   01h LEN SEQ CMD data 04h S0..S5 05h d1 d2 d3 d4 03h, LEN = 2Bh + n,
// the digits formed the same way over LEN..05h.
//
// This code is the printer's own: it shares nothing with the host's link, so
// that a misreading on one side cannot be hidden by the same one on the other.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace emulator {

using Bytes = std::vector<uint8_t>;

constexpr uint8_t Preamble = 0x01;
constexpr uint8_t Terminator = 0x03;
constexpr uint8_t Separator = 0x04;
constexpr uint8_t Postamble = 0x05;
constexpr uint8_t Nak = 0x15;
constexpr uint8_t Busy = 0x16;

// The four check digits of a sum: its low 16 bits, one nibble each, plus 30h.
std::array<uint8_t, 4> CheckDigits(uint32_t sum);

// One complete, well-formed request.
struct Request {
    uint8_t seq = 0;
    uint8_t cmd = 0;
    std::string data;  // raw bytes, as received
};

// What a frame that has to be answered with 15h looked like, for the log.
struct BadFrame {
    int seq = -1;  // -1 when the frame broke before its SEQ byte
    int cmd = -1;
    std::string data;
    std::string why;
};

// Byte-driven request parser. Bytes before a preamble are skipped. The data
// field is counted by LEN, so any byte value may appear in it.
class RequestParser {
public:
    struct Result {
        std::optional<Request> request;
        std::optional<BadFrame> bad;
    };

    // Feeds one byte; at most one of the two results is set.
    Result Feed(uint8_t byte);

    // True while a frame has begun and not yet ended.
    bool InFrame() const { return state_ != State::Idle; }

    // Drops a frame that stopped half-way; returns what it had so far.
    BadFrame Abandon();

private:
    enum class State { Idle, Len, Seq, Cmd, Data, Postamble, Digits, Terminator };

    BadFrame Broken(const std::string& why);

    State state_ = State::Idle;
    int dataLength_ = 0;
    int seq_ = -1;
    int cmd_ = -1;
    std::string data_;
    uint32_t sum_ = 0;
    uint32_t received_ = 0;
    int digitCount_ = 0;
};

// The whole reply frame for a request's SEQ and CMD, reply data and the six
// status bytes exactly as they go on the line.
Bytes BuildReply(uint8_t seq, uint8_t cmd, const std::string& data, const std::array<uint8_t, 6>& status);

}  // namespace emulator
