/*
 * Reads request frames one byte at a time and builds reply frames in one go. Feed is a state
 * machine that keeps the fields, the running sum and the received digits between calls; a complete
 * frame yields a Request, a broken one goes through Broken and yields a BadFrame, and either way
 * the parser is idle again. BuildReply sums the finished frame body and uses CheckDigits for the
 * digits that follow it.
 */
#include "frame_codec.h"

namespace emulator {

namespace {
// LEN counts LEN, SEQ, CMD and 05h besides the data.
constexpr int RequestOverhead = 4;
constexpr uint8_t LenBase = 0x20;
// 20h plus the 11 bytes counted besides the data: LEN, SEQ, CMD, 04h, six status bytes and 05h.
constexpr uint8_t ReplyLenBase = 0x2B;
constexpr uint8_t FirstSeq = 0x20;
constexpr uint8_t DigitBase = 0x30;
}  // namespace

// Fills from the last digit back, since the lowest nibble comes off first: 1234h gives 31h 32h 33h
// 34h.
std::array<uint8_t, 4> CheckDigits(uint32_t sum) {
    std::array<uint8_t, 4> digits{};
    for (int k = 3; k >= 0; --k) {
        digits[k] = static_cast<uint8_t>(DigitBase + (sum & 0x0F));
        sum >>= 4;
    }
    return digits;
}

// The fields are copied, not cleared; they are reset at the next preamble. That is why a frame
// broken at LEN still reports -1 for SEQ and CMD.
BadFrame RequestParser::Broken(const std::string& why) {
    BadFrame bad{seq_, cmd_, data_, why};
    state_ = State::Idle;
    return bad;
}

BadFrame RequestParser::Abandon() { return Broken("frame stopped before its end"); }

// After a failure the state is already Idle, so feeding the same byte again when it is 01h only
// starts a new frame; that inner call has no result to lose.
RequestParser::Result RequestParser::Feed(uint8_t byte) {
    Result result;
    switch (state_) {
    case State::Idle:
        if (byte == Preamble) {
            seq_ = cmd_ = -1;
            data_.clear();
            sum_ = 0;
            state_ = State::Len;
        }
        break;
    case State::Len:
        if (byte < LenBase + RequestOverhead) {
            result.bad = Broken("LEN below 24h");
            break;
        }
        // LEN 27h means 3 data bytes, and 24h means none.
        dataLength_ = byte - LenBase - RequestOverhead;
        // The sum starts with LEN; the preamble is left out.
        sum_ += byte;
        state_ = State::Seq;
        break;
    case State::Seq:
        if (byte < FirstSeq) {
            result.bad = Broken("SEQ below 20h");
            break;
        }
        seq_ = byte;
        sum_ += byte;
        state_ = State::Cmd;
        break;
    case State::Cmd:
        cmd_ = byte;
        sum_ += byte;
        // With no data the Data state must be skipped: it stores a byte before it compares
        // lengths, so a length of 0 would never match.
        state_ = dataLength_ > 0 ? State::Data : State::Postamble;
        break;
    case State::Data:
        data_.push_back(static_cast<char>(byte));
        sum_ += byte;
        if (static_cast<int>(data_.size()) == dataLength_) state_ = State::Postamble;
        break;
    case State::Postamble:
        if (byte != Postamble) {
            result.bad = Broken("no 05h after the data");
            break;
        }
        sum_ += byte;
        received_ = 0;
        digitCount_ = 0;
        state_ = State::Digits;
        break;
    case State::Digits:
        if (byte < DigitBase || byte > DigitBase + 0x0F) {
            result.bad = Broken("check digit outside 30h..3Fh");
            break;
        }
        // Rebuilds the sum from the top nibble down, the reverse of CheckDigits.
        received_ = received_ * 16 + (byte - DigitBase);
        if (++digitCount_ == 4) state_ = State::Terminator;
        break;
    case State::Terminator:
        if (byte != Terminator) {
            result.bad = Broken("no 03h after the check digits");
            break;
        }
        // Four digits carry only 16 bits, so the running sum is cut to the same width.
        if (received_ != (sum_ & 0xFFFF)) {
            result.bad = Broken("check digits do not match");
            break;
        }
        result.request = Request{static_cast<uint8_t>(seq_), static_cast<uint8_t>(cmd_), data_};
        state_ = State::Idle;
        break;
    }
    // A preamble that broke a frame's layout may well begin the next frame.
    if (result.bad && byte == Preamble) Feed(byte);
    return result;
}

Bytes BuildReply(uint8_t seq, uint8_t cmd, const std::string& data, const std::array<uint8_t, 6>& status) {
    Bytes frame;
    // 17 is everything but the data: 4 bytes up to CMD, 04h, 6 status bytes, 05h, 4 digits and
    // 03h.
    frame.reserve(data.size() + 17);
    frame.push_back(Preamble);
    // LEN is a single byte, so it can count at most 212 data bytes (2Bh + 212 = FFh).
    frame.push_back(static_cast<uint8_t>(ReplyLenBase + data.size()));
    frame.push_back(seq);
    frame.push_back(cmd);
    for (char c : data) frame.push_back(static_cast<uint8_t>(c));
    frame.push_back(Separator);
    for (uint8_t s : status) frame.push_back(s);
    frame.push_back(Postamble);
    uint32_t sum = 0;
    // Index 1 skips the preamble, and the sum has to be taken before the digits are appended.
    for (size_t i = 1; i < frame.size(); ++i) sum += frame[i];
    for (uint8_t d : CheckDigits(sum)) frame.push_back(d);
    frame.push_back(Terminator);
    return frame;
}

}  // namespace emulator
