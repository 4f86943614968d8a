// Request frames, byte for byte.
#include "frames.h"

#include <link_state.h>

#include <gtest/gtest.h>

#include <string>

using namespace link_internal;

namespace {

Bytes Build(uint8_t counter, int32_t command, const std::string& data) {
    SeqCounter = counter;
    uint8_t frame[FrameBufferSize];
    const int32_t length = BuildRequestFrame(command, data.c_str(), frame);
    return Bytes(frame, frame + length);
}

struct FrameCase {
    const char* name;
    uint8_t counter;
    int32_t command;
    std::string data;
    const char* frame;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

class RequestFrameTest : public testing::TestWithParam<FrameCase> {};

TEST_P(RequestFrameTest, IsSentExactly) {
    const FrameCase& c = GetParam();
    EXPECT_EQ(HexText(Build(c.counter, c.command, c.data)), HexText(Hex(c.frame)));
}

INSTANTIATE_TEST_SUITE_P(
    Frames, RequestFrameTest,
    testing::Values(FrameCase{"first_request_L1", 1, 43, "L1", "01 26 21 2B 4C 31 05 30 30 3F 34 03"},
                    FrameCase{"counter_at_255", 255, 43, "L1", "01 26 61 2B 4C 31 05 30 31 33 34 03"},
                    FrameCase{"no_data", 1, 43, "", "01 24 21 2B 05 30 30 37 35 03"},
                    // sum 00FAh: the nibbles 15 and 10 become 3Fh and 3Ah, not letters
                    FrameCase{"nibbles_15_and_10", 1, 43, "L7", "01 26 21 2B 4C 37 05 30 30 3F 3A 03"},
                    FrameCase{"control_bytes_in_data_unchanged", 1, 43, "\x01\x03\x05",
                              "01 27 21 2B 01 03 05 05 30 30 38 31 03"},
                    FrameCase{"command_code_low_byte", 1, 115, "", "01 24 21 73 05 30 30 3B 3D 03"}),
    [](const testing::TestParamInfo<FrameCase>& info) { return info.param.name; });

TEST(RequestFrame, CarriesTheLongestData) {
    const std::string data(189, 'A');
    const Bytes frame = Build(1, 43, data);
    ASSERT_EQ(frame.size(), 199u);
    EXPECT_EQ(frame[1], 0xE1);
    EXPECT_EQ(std::string(frame.begin() + 4, frame.begin() + 193), data);
    EXPECT_EQ(HexText(Bytes(frame.begin() + 193, frame.end())), "05 33 31 32 3F 03");
}

// SEQ is 20h + counter mod 95; the counter is 8 bits, so the run of SEQ
// values breaks off at 61h when it wraps from 255 to 0.
TEST(RequestFrame, SequenceByteFollowsTheCounter) {
    const struct {
        uint8_t counter;
        uint8_t seq;
    } cases[] = {{1, 0x21}, {94, 0x7E}, {95, 0x20}, {96, 0x21}, {190, 0x20}, {255, 0x61}, {0, 0x20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "counter " << int(c.counter));
        EXPECT_EQ(Build(c.counter, 43, "")[2], c.seq);
    }
}

}  // namespace
