// The one rule that tells a network device name from a path, and the Telnet
// framing the network port reads a server's stream with.
#include <network_names.h>
#include <telnet_codec.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One row of the table: a device name and what ReadDeviceName should make of it. Host and port are
// compared for Network rows only.
struct NameCase {
    const char* name;
    comm::DeviceNameKind kind;
    const char* host;  // for a network name
    int port;
};

// The port's limits are tried from both sides: 1 and 65535 are read, 0 and 65536 refused. A colon
// alone leaves a name Local, as in C:\ports\x, while :// makes it a scheme, which must then be a
// known one in lower case.
TEST(NetworkNames, EachFormIsReadOrRefused) {
    using enum comm::DeviceNameKind;
    const NameCase cases[] = {
        {"rfc2217://10.0.0.5:4001", Network, "10.0.0.5", 4001},
        {"socket://kassa-2.shop.lan:4002", Network, "kassa-2.shop.lan", 4002},
        {"rfc2217://[fd00::5]:4001", Network, "fd00::5", 4001},
        {"socket://[::ffff:127.0.0.1]:1", Network, "::ffff:127.0.0.1", 1},
        {"rfc2217://h:65535", Network, "h", 65535},
        {"/dev/ttyUSB0", Local, "", 0},
        {"COM12", Local, "", 0},
        {"\\\\.\\COM3", Local, "", 0},
        {"C:\\ports\\x", Local, "", 0},
        {"C://x", Malformed, "", 0},  // reads as a scheme; no path is written so
        {"rfc2217://10.0.0.5", Malformed, "", 0},
        {"rfc2217://10.0.0.5:", Malformed, "", 0},
        {"rfc2217://10.0.0.5:0", Malformed, "", 0},
        {"rfc2217://10.0.0.5:65536", Malformed, "", 0},
        {"rfc2217://10.0.0.5:40a", Malformed, "", 0},
        {"rfc2217://10.0.0.5:4001/x", Malformed, "", 0},
        {"rfc2217://:4001", Malformed, "", 0},
        {"rfc2217://a..b:4001", Malformed, "", 0},
        {"rfc2217://-a:4001", Malformed, "", 0},
        {"rfc2217://[::1:4001", Malformed, "", 0},
        {"rfc2217://[kassa]:4001", Malformed, "", 0},
        {"rfc2217://::1:4001", Malformed, "", 0},  // IPv6 needs its brackets
        {"telnet://10.0.0.5:4001", Malformed, "", 0},
        {"RFC2217://10.0.0.5:4001", Malformed, "", 0},
    };
    for (const NameCase& c : cases) {
        comm::NetworkName name;
        EXPECT_EQ(comm::ReadDeviceName(c.name, &name), c.kind) << c.name;
        if (c.kind != Network) continue;
        // The host comes out without its brackets: [fd00::5] is read as fd00::5.
        EXPECT_STREQ(name.host, c.host) << c.name;
        EXPECT_EQ(name.port, c.port) << c.name;
        // Network rows begin with rfc2217 or socket, so the first letter tells the expected
        // scheme; a third scheme would need a column of its own.
        EXPECT_EQ(name.scheme, c.name[0] == 'r' ? comm::NetworkScheme::Rfc2217 : comm::NetworkScheme::Socket);
    }
}

TEST(NetworkNames, HostAndPortAreWrittenBackAsGiven) {
    comm::NetworkName name;
    ASSERT_EQ(comm::ReadDeviceName("rfc2217://[fd00::5]:4001", &name), comm::DeviceNameKind::Network);
    char text[64];
    // Reading dropped the brackets, so they must be put back here, or the port would run into the
    // address. The result takes 15 of the 64 bytes, closing null included.
    comm::FormatHostPort(name, text, sizeof text);
    EXPECT_STREQ(text, "[fd00::5]:4001");
}

// What the decoder met, in order, as text: data bytes as "d<hex>", a
// negotiation as "n<verb>,<option>", a sub-negotiation as "s<option>:<bytes>".
struct Recorder : comm::telnet::Events {
    std::vector<std::string> events;
    void Negotiation(uint8_t verb, uint8_t option) override {
        events.push_back("n" + std::to_string(verb) + "," + std::to_string(option));
    }
    void SubNegotiation(uint8_t option, const uint8_t* bytes, std::size_t count) override {
        std::string text = "s" + std::to_string(option) + ":";
        // A space follows each byte, the last one too, so the expected texts end in one: "s44:107
        // 1 ".
        for (std::size_t i = 0; i < count; ++i) text += std::to_string(bytes[i]) + " ";
        events.push_back(text);
    }
};

// One decoder takes the whole stream in pieces of cut bytes, so what it has half read must last
// between calls: {1, 255, 255, 3} cut every 2 splits the doubled 255. A cut of 0 would never end
// the loop.
std::vector<std::string> Decode(const std::vector<uint8_t>& stream, std::size_t cut) {
    comm::telnet::Decoder decoder;
    Recorder recorder;
    std::vector<uint8_t> data(stream.size());
    std::size_t got = 0;
    for (std::size_t start = 0; start < stream.size(); start += cut) {
        const std::size_t count = std::min(cut, stream.size() - start);
        const std::size_t before = got;
        got += decoder.Feed(stream.data() + start, count, data.data() + got, recorder);
        // Data is recorded once Feed has returned, after its commands: {6, 255, 253, 44, 7} fed
        // whole gives n253,44, d6, d7.
        for (std::size_t i = before; i < got; ++i) recorder.events.push_back("d" + std::to_string(data[i]));
    }
    return recorder.events;
}

struct StreamCase {
    const char* name;
    std::vector<uint8_t> stream;
    std::vector<std::string> events;
};

TEST(TelnetDecoder, DataApartFromCommandsWhereverTheStreamIsCut) {
    const StreamCase cases[] = {
        {"doubled 255 is one data byte", {1, 255, 255, 3}, {"d1", "d255", "d3"}},
        {"negotiation between data", {6, 255, 253, 44, 7}, {"d6", "n253,44", "d7"}},
        {"rate answer with a doubled 255 inside",
         {255, 250, 44, 101, 0, 1, 255, 255, 0, 255, 240, 9},
         {"s44:101 0 1 255 0 ", "d9"}},
        {"one-byte commands carry nothing", {255, 241, 5, 255, 249, 6}, {"d5", "d6"}},
        {"a sub-negotiation cut short by a command",
         {255, 250, 44, 107, 1, 255, 251, 3, 8},
         {"s44:107 1 ", "n251,3", "d8"}},
    };
    // A cut of 1 gives each byte its own call, and the longest cut feeds the stream whole.
    for (const StreamCase& c : cases)
        for (std::size_t cut = 1; cut <= c.stream.size(); ++cut) {
            // A data byte found in the same call as a command is recorded
            // after it: compare data and commands apart, each in order.
            std::vector<std::string> data, commands, expectedData, expectedCommands;
            for (const std::string& e : Decode(c.stream, cut)) (e[0] == 'd' ? data : commands).push_back(e);
            for (const std::string& e : c.events) (e[0] == 'd' ? expectedData : expectedCommands).push_back(e);
            EXPECT_EQ(data, expectedData) << c.name << ", cut every " << cut;
            EXPECT_EQ(commands, expectedCommands) << c.name << ", cut every " << cut;
        }
}

TEST(TelnetEscape, Doubles255AndNothingElse) {
    const uint8_t bytes[] = {0, 255, 254, 255, 255};
    // Twice the five input bytes, the most that doubling can need.
    uint8_t out[10];
    const std::size_t count = comm::telnet::Escape(bytes, sizeof bytes, out);
    // Three of the five bytes are 255, so count should be 5 + 3 = 8; the rest of out is left
    // uncompared. The extra parentheses keep the macro from splitting at the commas in the braces.
    EXPECT_EQ(std::vector<uint8_t>(out, out + count), (std::vector<uint8_t>{0, 255, 255, 254, 255, 255, 255, 255}));
}

}  // namespace
