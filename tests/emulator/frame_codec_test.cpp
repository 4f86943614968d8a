// The printer's frame code against frames written out by hand, byte by byte.
#include "frame_codec.h"

#include <gtest/gtest.h>

namespace emulator {
namespace {

// Feeds hand-written request frames to RequestParser one byte at a time, and compares the output
// of BuildReply and CheckDigits with bytes worked out by hand. FeedAll collects in Fed the
// finished requests and the broken frames that the parser reports. The parser belongs to the test,
// so a test can feed it again and see what an earlier frame left behind. Tables of sound and
// broken frames drive the parser, and a third table drives the reply builder.
struct Fed {
    std::vector<Request> requests;
    std::vector<BadFrame> bad;
};

// The parser keeps its place between calls: a frame cut off at the end of one call is still open
// at the next.
Fed FeedAll(RequestParser& parser, const Bytes& bytes) {
    Fed fed;
    for (uint8_t b : bytes) {
        RequestParser::Result r = parser.Feed(b);
        if (r.request) fed.requests.push_back(*r.request);
        if (r.bad) fed.bad.push_back(*r.bad);
    }
    return fed;
}

struct GoodRequestCase {
    const char* name;
    Bytes frame;
    uint8_t seq;
    uint8_t cmd;
    std::string data;
};
// googletest finds this by its argument type and prints the name in failures; without it the case
// would show as raw bytes.
void PrintTo(const GoodRequestCase& c, std::ostream* os) { *os << c.name; }

class GoodRequest : public testing::TestWithParam<GoodRequestCase> {};

TEST_P(GoodRequest, IsTakenApart) {
    const GoodRequestCase& c = GetParam();
    RequestParser parser;
    Fed fed = FeedAll(parser, c.frame);
    ASSERT_EQ(fed.requests.size(), 1u);
    EXPECT_TRUE(fed.bad.empty());
    EXPECT_EQ(fed.requests[0].seq, c.seq);
    EXPECT_EQ(fed.requests[0].cmd, c.cmd);
    EXPECT_EQ(fed.requests[0].data, c.data);
    EXPECT_FALSE(parser.InFrame());
}

// LEN is 20h plus the count of bytes from LEN itself through the 05h: 4 + 2 for the data L1, so
// 26h. The check digits carry the sum of those same bytes, one nibble each added to 30h:
// 26h+21h+2Bh+4Ch+31h+05h = 0F4h, sent as 30h 30h 3Fh 34h.
INSTANTIATE_TEST_SUITE_P(
    Frames, GoodRequest,
    testing::Values(
        GoodRequestCase{
            "FirstRequestL1", {0x01, 0x26, 0x21, 0x2B, 0x4C, 0x31, 0x05, 0x30, 0x30, 0x3F, 0x34, 0x03}, 0x21, 43, "L1"},
        GoodRequestCase{
            "SeqAfterWrap", {0x01, 0x26, 0x61, 0x2B, 0x4C, 0x31, 0x05, 0x30, 0x31, 0x33, 0x34, 0x03}, 0x61, 43, "L1"},
        GoodRequestCase{"NoData", {0x01, 0x24, 0x21, 0x2B, 0x05, 0x30, 0x30, 0x37, 0x35, 0x03}, 0x21, 43, ""},
        // Control bytes inside the data are data: the field is counted by LEN.
        // Sum 27h+21h+73h+01h+03h+15h+05h = 0D9h.
        GoodRequestCase{"ControlBytesInData",
                        {0x01, 0x27, 0x21, 0x73, 0x01, 0x03, 0x15, 0x05, 0x30, 0x30, 0x3D, 0x39, 0x03},
                        0x21,
                        115,
                        std::string("\x01\x03\x15", 3)},
        // Junk, a stray terminator and a NAK before the preamble are skipped.
        GoodRequestCase{"BytesBeforePreamble",
                        {0x16, 0x03, 0x15, 0x41, 0x01, 0x24, 0x21, 0x2B, 0x05, 0x30, 0x30, 0x37, 0x35, 0x03},
                        0x21,
                        43,
                        ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadRequestCase {
    const char* name;
    Bytes frame;
};
void PrintTo(const BadRequestCase& c, std::ostream* os) { *os << c.name; }

class BadRequest : public testing::TestWithParam<BadRequestCase> {};

// One parser takes both frames: what is left of the broken one must be skipped without a second
// report and must not swallow the next 01h.
TEST_P(BadRequest, IsReportedOnceAndTheNextFrameStillParses) {
    RequestParser parser;
    Fed fed = FeedAll(parser, GetParam().frame);
    EXPECT_TRUE(fed.requests.empty());
    EXPECT_EQ(fed.bad.size(), 1u);

    Fed next = FeedAll(parser, {0x01, 0x24, 0x21, 0x2B, 0x05, 0x30, 0x30, 0x37, 0x35, 0x03});
    ASSERT_EQ(next.requests.size(), 1u);
    EXPECT_EQ(next.requests[0].cmd, 43);
}

// The first three cases spoil only the check digits of the sound L1 frame. LenTooSmall and
// SeqBelow20h end at the offending byte, so the report has to come on that very byte; 24h is the
// least LEN, that of a frame without data. In FifthDigit a 35h stands where the 03h is due.
INSTANTIATE_TEST_SUITE_P(
    Frames, BadRequest,
    testing::Values(
        BadRequestCase{"WrongLastDigit", {0x01, 0x26, 0x21, 0x2B, 0x4C, 0x31, 0x05, 0x30, 0x30, 0x3F, 0x35, 0x03}},
        BadRequestCase{"DigitsSwapped", {0x01, 0x26, 0x21, 0x2B, 0x4C, 0x31, 0x05, 0x30, 0x30, 0x34, 0x3F, 0x03}},
        BadRequestCase{"DigitAsHexLetter", {0x01, 0x26, 0x21, 0x2B, 0x4C, 0x31, 0x05, 0x30, 0x30, 0x46, 0x34, 0x03}},
        BadRequestCase{"LenTooSmall", {0x01, 0x23}}, BadRequestCase{"SeqBelow20h", {0x01, 0x24, 0x1F}},
        // LEN claims one data byte less than was sent: 32h sits where 05h belongs.
        BadRequestCase{"LenShort", {0x01, 0x25, 0x21, 0x2B, 0x4C, 0x31, 0x05, 0x30, 0x30, 0x3F, 0x34, 0x03}},
        BadRequestCase{"FifthDigit", {0x01, 0x24, 0x21, 0x2B, 0x05, 0x30, 0x30, 0x37, 0x35, 0x35, 0x03}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RequestParser, APreambleThatBreaksAFrameStartsTheNextOne) {
    RequestParser parser;
    // The first frame breaks at its SEQ (a 01h); that 01h begins a good frame.
    Fed fed = FeedAll(parser, {0x01, 0x24, 0x01, 0x24, 0x21, 0x2B, 0x05, 0x30, 0x30, 0x37, 0x35, 0x03});
    EXPECT_EQ(fed.bad.size(), 1u);
    EXPECT_EQ(fed.requests.size(), 1u);
}

TEST(RequestParser, AbandonReportsWhatCameAndResets) {
    RequestParser parser;
    // LEN 26h promises two data bytes and only 4Ch comes, so the frame stays open with nothing
    // reported yet.
    FeedAll(parser, {0x01, 0x26, 0x21, 0x2B, 0x4C});
    ASSERT_TRUE(parser.InFrame());
    BadFrame bad = parser.Abandon();
    EXPECT_EQ(bad.seq, 0x21);
    EXPECT_EQ(bad.cmd, 43);
    EXPECT_EQ(bad.data, "L");
    EXPECT_FALSE(parser.InFrame());
}

struct ReplyCase {
    const char* name;
    uint8_t seq;
    uint8_t cmd;
    std::string data;
    std::array<uint8_t, 6> status;
    Bytes frame;
};
void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }

class BuiltReply : public testing::TestWithParam<ReplyCase> {};

TEST_P(BuiltReply, IsTheFrameWorkedOutByHand) {
    const ReplyCase& c = GetParam();
    EXPECT_EQ(BuildReply(c.seq, c.cmd, c.data, c.status), c.frame);
}

constexpr std::array<uint8_t, 6> AllClear = {0x80, 0x80, 0x80, 0x80, 0x80, 0x80};

// A reply has 04h and six status bytes between the data and the 05h, so LEN is 20h + 11 plus the
// data length: 2Eh for three bytes. The first case sums to 412h; bit 02h in the second status byte
// makes it 414h, which changes only the last digit.
INSTANTIATE_TEST_SUITE_P(
    Frames, BuiltReply,
    testing::Values(ReplyCase{"DataAndAllStatusClear", 0x21, 0x2B, "1,2", AllClear, {0x01, 0x2E, 0x21, 0x2B, 0x31,
                                                                                     0x2C, 0x32, 0x04, 0x80, 0x80,
                                                                                     0x80, 0x80, 0x80, 0x80, 0x05,
                                                                                     0x30, 0x34, 0x31, 0x32, 0x03}},
                    ReplyCase{"StatusBitsEnterTheCheckDigits",
                              0x21,
                              0x2B,
                              "1,2",
                              {0x80, 0x82, 0x80, 0x80, 0x80, 0x80},
                              {0x01, 0x2E, 0x21, 0x2B, 0x31, 0x2C, 0x32, 0x04, 0x80, 0x82,
                               0x80, 0x80, 0x80, 0x80, 0x05, 0x30, 0x34, 0x31, 0x34, 0x03}},
                    // 2Bh+21h+73h+04h+6*80h+05h = 3C8h
                    ReplyCase{"EmptyDataHasLen2Bh",
                              0x21,
                              0x73,
                              "",
                              AllClear,
                              {0x01, 0x2B, 0x21, 0x73, 0x04, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x05, 0x30, 0x33, 0x3C,
                               0x38, 0x03}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each of four nibbles, highest first, is added to 30h, so Fh gives 3Fh and not the letter F
// (46h). Of 1ABCDh only the low 16 bits are written.
TEST(CheckDigits, NibblesAboveNineAreNotHexLetters) {
    EXPECT_EQ(CheckDigits(0xFA0F), (std::array<uint8_t, 4>{0x3F, 0x3A, 0x30, 0x3F}));
    EXPECT_EQ(CheckDigits(0x1ABCD), (std::array<uint8_t, 4>{0x3A, 0x3B, 0x3C, 0x3D}));
}

}  // namespace
}  // namespace emulator
