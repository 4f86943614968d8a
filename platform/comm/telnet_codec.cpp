#include "telnet_codec.h"

namespace comm::telnet {

std::size_t Decoder::Feed(const uint8_t* bytes, std::size_t count, uint8_t* data, Events& events) {
    std::size_t written = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const uint8_t byte = bytes[i];
        switch (state_) {
        case State::Data:
            if (byte == Iac)
                state_ = State::Command;
            else
                data[written++] = byte;
            break;
        case State::Command:
            if (byte == Iac) {  // a doubled 255 is one data byte
                data[written++] = Iac;
                state_ = State::Data;
            } else if (byte >= Will && byte <= Dont) {
                verb_ = byte;
                state_ = State::Verb;
            } else if (byte == Sb) {
                state_ = State::SubOption;
            } else {  // NOP, GA, a stray SE and the other one-byte commands carry nothing here
                state_ = State::Data;
            }
            break;
        case State::Verb:
            events.Negotiation(verb_, byte);
            state_ = State::Data;
            break;
        case State::SubOption:
            subOption_ = byte;
            subLength_ = 0;
            state_ = State::Sub;
            break;
        case State::Sub:
            if (byte == Iac)
                state_ = State::SubCommand;
            else if (subLength_ < SubCapacity)
                sub_[subLength_++] = byte;
            break;
        case State::SubCommand:
            if (byte == Iac) {
                if (subLength_ < SubCapacity) sub_[subLength_++] = Iac;
                state_ = State::Sub;
            } else if (byte == Se) {
                events.SubNegotiation(subOption_, sub_, subLength_);
                state_ = State::Data;
            } else {
                // A command inside a sub-negotiation ends it (a server that
                // forgot its SE): what came so far is delivered and the byte
                // is read as the command it is.
                events.SubNegotiation(subOption_, sub_, subLength_);
                state_ = State::Command;
                --i;
            }
            break;
        }
    }
    return written;
}

std::size_t Escape(const uint8_t* bytes, std::size_t count, uint8_t* out) {
    std::size_t written = 0;
    for (std::size_t i = 0; i < count; ++i) {
        out[written++] = bytes[i];
        if (bytes[i] == Iac) out[written++] = Iac;
    }
    return written;
}

}  // namespace comm::telnet
