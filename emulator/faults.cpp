/*
 * Parses one fault description and records it in the fields of Faults. Apply first compares the
 * whole text with the bare words, then splits it at the '=' and hands the value to Number or
 * HexByte, whose empty result becomes a refusal with a reason. A field is written only after its
 * value has passed, so successive calls on one object add up.
 */
#include "faults.h"

#include <cctype>
#include <charconv>

namespace emulator {

namespace {

// A number here is digits alone, decimal or hexadecimal: from_chars would
// take a leading '-', reading "-0" as 0 and "-1" as FF once masked.
bool StartsWithDigit(const std::string& text) {
    // The cast matters: isxdigit is undefined for a negative char, which a byte above 7Fh can be.
    return !text.empty() && std::isxdigit(static_cast<unsigned char>(text.front()));
}

// A whole non-negative decimal number, bounded so that it fits comfortably.
std::optional<int> Number(const std::string& text, int max) {
    if (!StartsWithDigit(text)) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing text such as "12x", and ec catches a number too large for int
    // as well as a lone letter like "a", which StartsWithDigit lets through.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || value < 0 || value > max)
        return std::nullopt;
    return value;
}

std::optional<int> HexByte(const std::string& text) {
    // Two digits at most keep the result within 0..255, so Apply can narrow it to a byte without
    // loss.
    if (!StartsWithDigit(text) || text.size() > 2) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

bool Faults::Apply(const std::string& spec, std::string& error) {
    // The assignment's own value, true, is what the caller gets as success.
    if (spec == "silent") return silent = true;
    if (spec == "nak") return nak = true;
    if (spec == "bad-bcc") return badBcc = true;
    if (spec == "stream") return stream = true;

    auto refuse = [&error](const std::string& why) {
        error = why;
        return false;
    };
    size_t eq = spec.find('=');
    if (eq == std::string::npos) return refuse("unknown fault '" + spec + "'");
    std::string name = spec.substr(0, eq);
    std::string value = spec.substr(eq + 1);

    if (name == "silent-row" || name == "hangup-row") {
        std::optional<int> row = Number(value, 95);
        if (!row) return refuse(name + " needs a row number 0..95, not '" + value + "'");
        // Silent rows collect over several calls, while a later hangup-row replaces the earlier
        // one.
        if (name == "silent-row")
            silentRows.insert(*row);
        else
            hangupRow = *row;
        return true;
    }
    if (name == "noise") {
        std::optional<int> count = Number(value, 10000);
        if (!count) return refuse("noise needs a byte count 0..10000, not '" + value + "'");
        noiseBytes = *count;
        return true;
    }
    if (name == "trickle") {
        std::optional<int> ms = Number(value, 60000);
        if (!ms) return refuse("trickle needs milliseconds 0..60000, not '" + value + "'");
        trickleMs = *ms;
        return true;
    }
    if (name == "status") {
        // S<i>:<hh>
        if (value.size() < 4 || value[0] != 'S' || value[2] != ':' || value[1] < '0' || value[1] > '5')
            return refuse("status needs S<0..5>:<hex bits>, not '" + value + "'");
        std::optional<int> bits = HexByte(value.substr(3));
        if (!bits) return refuse("status needs hex bits 00..FF, not '" + value.substr(3) + "'");
        // Bits are added to those already set for that byte. "S2:1F" puts 1Fh into extraStatus[2],
        // and a following "S2:20" makes it 3Fh.
        extraStatus[value[1] - '0'] |= static_cast<uint8_t>(*bits);
        return true;
    }
    return refuse("unknown fault '" + spec + "'");
}

}  // namespace emulator
