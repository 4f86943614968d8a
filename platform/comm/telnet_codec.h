// telnet_codec.h — the Telnet framing of a serial server's stream: data bytes
// apart from negotiations and sub-negotiations, 255 doubled in data both
// ways. Pure and without allocation, so that the network port and its fuzzer
// share it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace comm::telnet {

constexpr uint8_t Iac = 255, Dont = 254, Do = 253, Wont = 252, Will = 251, Sb = 250, Se = 240;
constexpr uint8_t OptionBinary = 0, OptionSuppressGoAhead = 3, OptionComPort = 44;

// What the decoder meets besides data.
class Events {
public:
    virtual ~Events() = default;
    // IAC DO/DONT/WILL/WONT OPTION.
    virtual void Negotiation(uint8_t verb, uint8_t option) = 0;
    // IAC SB OPTION BYTES… IAC SE, the doubled 255s of BYTES undone. A
    // sub-negotiation longer than the decoder keeps comes cut to that length.
    virtual void SubNegotiation(uint8_t option, const uint8_t* bytes, std::size_t count) = 0;
};

class Decoder {
public:
    // Decodes COUNT received bytes; the data bytes among them go to DATA
    // (room for COUNT bytes), their number is returned. A sequence cut
    // between two calls is carried over.
    std::size_t Feed(const uint8_t* bytes, std::size_t count, uint8_t* data, Events& events);

private:
    enum class State { Data, Command, Verb, SubOption, Sub, SubCommand };
    static constexpr std::size_t SubCapacity = 32;
    State state_ = State::Data;
    uint8_t verb_ = 0;
    uint8_t subOption_ = 0;
    uint8_t sub_[SubCapacity] = {};
    std::size_t subLength_ = 0;
};

// Writes BYTES to OUT with every 255 doubled; OUT has room for 2 × COUNT.
// Returns the number written.
std::size_t Escape(const uint8_t* bytes, std::size_t count, uint8_t* out);

}  // namespace comm::telnet
