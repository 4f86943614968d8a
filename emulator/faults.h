// faults.h — the ways the emulated printer can misbehave on purpose, switched
// on from the command line or the control channel.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace emulator {

struct Faults {
    bool silent = false;                   // no reply at all
    std::set<int> silentRows;              // no reply to these logo rows
    bool nak = false;                      // a lone 15h instead of the reply
    bool badBcc = false;                   // one check digit of the reply wrong
    std::array<uint8_t, 6> extraStatus{};  // bits set in S0..S5 of every reply
    int noiseBytes = 0;                    // junk before the reply
    int trickleMs = 0;                     // gap between the reply's bytes
    std::optional<int> hangupRow;          // drop the line on this logo row
    bool stream = false;                   // endless junk instead of the reply

    // Switches on the fault that SPEC names. When SPEC is not understood it
    // changes nothing, returns false and says why.
    bool Apply(const std::string& spec, std::string& error);
};

}  // namespace emulator
