// Decoding what the receiver collected into RetData.
#include "frames.h"

#include <link_state.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace link_internal;

namespace {

// Bytes go in one at a time, so a test can stop in the middle of a frame or append stray bytes
// after it.
void Receive(const Bytes& bytes) {
    for (uint8_t b : bytes) FeedReplyByte(b);
}

// Decodes a reply to command, as the transaction does after its wait.
void Decode(int32_t command, const Bytes& reply) {
    // LastCommand must be set before DecodeReply, because the same reply text is split differently
    // for commands such as 50, 62 and 90.
    LastCommand = command;
    std::strcpy(SentCopy, "sent");
    Receive(reply);
    DecodeReply();
}

// Copies just the first Count fields, so a wrong count shows up as a vector of the wrong length.
std::vector<std::string> Fields() {
    std::vector<std::string> fields;
    for (int32_t i = 0; i < LinkResult.Count; ++i) fields.emplace_back(LinkResult.Fields[i]);
    return fields;
}

// Bit 7 stays set as in AllClear, so WithStatus(0, 0x03) sends S0 as 83h. The decoder is expected
// to strip that bit, leaving 03h.
StatusBytes WithStatus(int byte, uint8_t bits) {
    StatusBytes status = AllClear;
    status[byte] |= bits;
    return status;
}

TEST(ReplyDecoding, DecodesAGoodReplyWithData) {
    // The length byte 2Eh is 20h plus the 14 bytes from itself through 05h. Those bytes add up to
    // 0412h, sent as the digits 30 34 31 32.
    Decode(43, Hex("01 2E 21 2B 31 2C 32 04 80 80 80 80 80 80 05 30 34 31 32 03"));
    EXPECT_EQ(LinkResult.Status, 0u);
    for (uint8_t s : LinkResult.StatusBytes) EXPECT_EQ(s, 0);
    EXPECT_STREQ(LinkResult.ReplyData, "1,2");
    EXPECT_EQ(Fields(), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(LinkResult.CommandName, CommandName(43));
    EXPECT_EQ(LinkResult.SentData, SentCopy);
}

struct FlagCase {
    int byte;
    uint8_t bit;
    uint32_t flag;
};

// The cast makes the bit print as a number; a uint8_t would go to the stream as a character.
void PrintTo(const FlagCase& c, std::ostream* os) { *os << 'S' << c.byte << " bit " << int(c.bit); }

class StatusFlag : public testing::TestWithParam<FlagCase> {};

// One bit is set per case and the whole status word is compared, so a bit that also raised a
// second flag would fail here.
TEST_P(StatusFlag, ComesFromItsStatusBit) {
    const FlagCase& c = GetParam();
    Decode(43, EncodeReply(0x21, 43, "", WithStatus(c.byte, c.bit)));
    EXPECT_EQ(LinkResult.Status, c.flag);
    EXPECT_EQ(LinkResult.StatusBytes[c.byte], c.bit);
}

// The flags don't follow the order of the bits: in S0, 10h gives 00000008h but 20h gives
// 08000000h. S3 has no case because none of its bits raises a flag.
INSTANTIATE_TEST_SUITE_P(
    EveryFlag, StatusFlag,
    testing::Values(FlagCase{0, 0x01, 0x00000001}, FlagCase{0, 0x02, 0x00000002}, FlagCase{0, 0x04, 0x00000004},
                    FlagCase{0, 0x10, 0x00000008}, FlagCase{0, 0x20, 0x08000000}, FlagCase{1, 0x01, 0x00000010},
                    FlagCase{1, 0x02, 0x00000020}, FlagCase{1, 0x04, 0x00000040}, FlagCase{1, 0x08, 0x00000080},
                    FlagCase{1, 0x10, 0x00000100}, FlagCase{1, 0x20, 0x00001000}, FlagCase{2, 0x01, 0x00000200},
                    FlagCase{2, 0x08, 0x00000400}, FlagCase{2, 0x20, 0x00000800}, FlagCase{4, 0x01, 0x00010000},
                    FlagCase{4, 0x04, 0x00002000}, FlagCase{4, 0x08, 0x00100000}, FlagCase{4, 0x10, 0x00020000},
                    FlagCase{4, 0x20, 0x10000000}, FlagCase{5, 0x01, 0x00040000}, FlagCase{5, 0x02, 0x00200000},
                    FlagCase{5, 0x04, 0x00080000}, FlagCase{5, 0x08, 0x00400000}, FlagCase{5, 0x10, 0x00800000},
                    FlagCase{5, 0x20, 0x00004000}));

// These are the bits left over from the flag table above. S0 has flags for 01h, 02h, 04h, 10h and
// 20h, so 08h and 40h remain and are stored as 48h. A new flag in the decoder needs its bit moved
// from here to the table.
TEST(ReplyDecoding, BitsWithoutAFlagReachOnlyStatusBytes) {
    const StatusBytes unexamined = {0x80 | 0x08 | 0x40, 0x80 | 0x40, 0x80 | 0x02 | 0x04 | 0x10 | 0x40, 0xFF,
                                    0x80 | 0x02 | 0x40, 0x80 | 0x40};
    Decode(43, EncodeReply(0x21, 43, "", unexamined));
    EXPECT_EQ(LinkResult.Status, 0u);
    const uint8_t masked[6] = {0x48, 0x40, 0x56, 0x7F, 0x42, 0x40};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(LinkResult.StatusBytes[i], masked[i]) << "S" << i;
}

TEST(ReplyDecoding, SeveralBitsGiveSeveralFlags) {
    Decode(43, EncodeReply(0x21, 43, "", WithStatus(0, 0x03)));
    EXPECT_EQ(LinkResult.Status, 0x00000003u);
}

// No reply over negative acknowledgement over checksum mismatch over status.
struct PrecedenceCase {
    const char* name;
    Bytes bytes;
    uint32_t status;
    std::string replyData;
    // S0 as stored, without bit 7: a received 83h is expected as 03h.
    uint8_t firstStatusByte;
};

void PrintTo(const PrecedenceCase& c, std::ostream* os) { *os << c.name; }

class LinkFlag : public testing::TestWithParam<PrecedenceCase> {};

TEST_P(LinkFlag, IsTheOnlyFlag) {
    const PrecedenceCase& c = GetParam();
    Decode(43, c.bytes);
    // Comparing the whole word shows that a link failure hides the printer's status flags,
    // although the status bytes themselves are still delivered.
    EXPECT_EQ(LinkResult.Status, c.status);
    EXPECT_EQ(std::string(LinkResult.ReplyData), c.replyData);
    EXPECT_EQ(LinkResult.StatusBytes[0], c.firstStatusByte);
}

// With a good checksum this status gives flags 00000003h, so a case that expects a link flag alone
// proves that the link flag wins.
const StatusBytes S0Is83 = WithStatus(0, 0x03);

// What arrives last decides. Without a terminator there is no reply, even if data and S0 were
// already collected. A trailing 15h turns a whole frame into a negative acknowledgement, but a 03h
// after it brings back the frame's own result. A new 01h starts another frame: cut short, it is a
// checksum mismatch, while the data "1,2" of the earlier frame stays readable.
INSTANTIATE_TEST_SUITE_P(
    Precedence, LinkFlag,
    testing::Values(PrecedenceCase{"nothing_received", {}, StatusNoReply, "", 0},
                    PrecedenceCase{"partial_frame", Hex("01 2E 21 2B 31 2C 32 04 83"), StatusNoReply, "1,2", 0x03},
                    PrecedenceCase{"negative_ack_alone", Hex("15"), StatusNegativeAck, "", 0},
                    PrecedenceCase{"negative_ack_over_status_and_checksum",
                                   EncodeReplyWithChecksum(0x21, 43, "1,2", S0Is83, 0x1234) + Hex("15"),
                                   StatusNegativeAck, "1,2", 0x03},
                    PrecedenceCase{"checksum_over_status", EncodeReplyWithChecksum(0x21, 43, "1,2", S0Is83, 0x1234),
                                   StatusChecksumMismatch, "1,2", 0x03},
                    PrecedenceCase{"status_after_negative_ack_and_terminator",
                                   EncodeReply(0x21, 43, "1,2", S0Is83) + Hex("15 03"), 0x00000003, "1,2", 0x03},
                    // A terminator that completes no frame is never a good reply, even
                    // when the check digits and sum left from before would agree.
                    PrecedenceCase{"terminator_alone", Hex("03"), StatusChecksumMismatch, "", 0},
                    PrecedenceCase{"negative_ack_then_terminator", Hex("15 03"), StatusChecksumMismatch, "", 0},
                    PrecedenceCase{"frame_cut_short_by_terminator", Hex("01 2E 21 2B 31 2C 32 04 80 80 03"),
                                   StatusChecksumMismatch, "1,2", 0},
                    PrecedenceCase{"good_frame_then_a_cut_one",
                                   EncodeReply(0x21, 43, "1,2", AllClear) + Hex("01 2E 21 03"), StatusChecksumMismatch,
                                   "1,2", 0}),
    [](const testing::TestParamInfo<PrecedenceCase>& info) { return info.param.name; });

TEST(ReplyDecoding, ChecksumMismatchStillSplitsTheData) {
    // Zero can't be the right sum, as the six status bytes of 80h alone add 300h.
    Decode(43, EncodeReplyWithChecksum(0x21, 43, "a,b", AllClear, 0));
    EXPECT_EQ(LinkResult.Status, StatusChecksumMismatch);
    EXPECT_EQ(Fields(), (std::vector<std::string>{"a", "b"}));
}

struct ShapeCase {
    const char* name;
    int32_t command;
    std::string text;
    std::vector<std::string> fields;
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class ReplyShape : public testing::TestWithParam<ShapeCase> {};

TEST_P(ReplyShape, SplitsIntoFields) {
    const ShapeCase& c = GetParam();
    Decode(c.command, EncodeReply(0x21, static_cast<uint8_t>(c.command), c.text));
    // Stop here if the frame itself was not accepted; the fields would then say nothing about the
    // splitting.
    ASSERT_EQ(LinkResult.Status, 0u);
    EXPECT_EQ(Fields(), c.fields);
    // Reshaping must not show in ReplyData: for command 50, "A123" gives the fields "A" and "123",
    // yet ReplyData is still "A123".
    EXPECT_EQ(std::string(LinkResult.ReplyData), c.text.substr(0, 128));  // as received
}

// These put the space of a command 90 reply at index 20 and at index 19, either side of the limit.
const std::string Twenty(20, 'a');
const std::string Nineteen(19, 'a');

// Commands 50 and 53 split after the first character if more follow. Command 62 gives up its ninth
// character to the separator, so the 'I' of "ABCDEFGHIJ" is lost, and eight characters stay one
// field. For command 90 a space separates fields up to index 19; from index 20 on it is part of
// the text.
INSTANTIATE_TEST_SUITE_P(Reshaping, ReplyShape,
                         testing::Values(ShapeCase{"cmd50", 50, "A123", {"A", "123"}},
                                         ShapeCase{"cmd53", 53, "A123", {"A", "123"}},
                                         ShapeCase{"cmd50_one_character", 50, "A", {"A"}},
                                         ShapeCase{"cmd50_two_characters", 50, "AB", {"A", "B"}},
                                         ShapeCase{"cmd62", 62, "ABCDEFGHIJ", {"ABCDEFGH", "J"}},
                                         ShapeCase{"cmd62_nine_characters", 62, "ABCDEFGHI", {"ABCDEFGH", ""}},
                                         ShapeCase{"cmd62_eight_characters", 62, "ABCDEFGH", {"ABCDEFGH"}},
                                         ShapeCase{"cmd90", 90, "A B C", {"A", "B", "C"}},
                                         ShapeCase{"cmd90_space_at_index_19", 90, Nineteen + " b", {Nineteen, "b"}},
                                         ShapeCase{"cmd90_space_at_index_20_stays", 90, Twenty + " b", {Twenty + " b"}},
                                         ShapeCase{"other_commands_unchanged", 43, "A B", {"A B"}}),
                         [](const testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

// Comma-separated, without a leading or trailing comma: Numbers(1, 3) is "1,2,3".
std::string Numbers(int from, int to) {
    std::string text;
    for (int i = from; i <= to; ++i) text += (i > from ? "," : "") + std::to_string(i);
    return text;
}

// The fields that Numbers with the same bounds should split into, as long as there are at most 20.
std::vector<std::string> NumberFields(int from, int to) {
    std::vector<std::string> fields;
    for (int i = from; i <= to; ++i) fields.push_back(std::to_string(i));
    return fields;
}

// Past 20 fields the 20th keeps the rest of the text, commas included.
INSTANTIATE_TEST_SUITE_P(Splitting, ReplyShape,
                         testing::Values(ShapeCase{"empty", 43, "", {}}, ShapeCase{"one_character", 43, "x", {"x"}},
                                         ShapeCase{"single_comma", 43, ",", {"", ""}},
                                         ShapeCase{"empty_fields", 43, "a,,b,", {"a", "", "b", ""}},
                                         ShapeCase{"twenty_fields", 43, Numbers(1, 20), NumberFields(1, 20)},
                                         ShapeCase{"twenty_one_fields", 43, Numbers(1, 21),
                                                   [] {
                                                       // Nineteen fields are split off normally; the
                                                       // twentieth takes "20,21" with its comma.
                                                       auto f = NumberFields(1, 19);
                                                       f.push_back("20,21");
                                                       return f;
                                                   }()},
                                         ShapeCase{"only_commas", 43, std::string(40, ','),
                                                   [] {
                                                       // The first 19 of the 40 commas each end an empty
                                                       // field, which leaves 21 commas for the twentieth.
                                                       std::vector<std::string> f(19, "");
                                                       f.push_back(std::string(21, ','));
                                                       return f;
                                                   }()}),
                         [](const testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

TEST(ReplyDecoding, ReplyDataKeepsTheFirst128Characters) {
    std::string text(200, 'r');
    // The comma lies beyond the 128 characters that ReplyData keeps. Fields of 150 and 49
    // characters therefore show that the split works on the full text, not on the shortened one.
    text[150] = ',';
    Decode(43, EncodeReply(0x21, 43, text));
    EXPECT_EQ(std::string(LinkResult.ReplyData), text.substr(0, 128));
    EXPECT_EQ(Fields(), (std::vector<std::string>{text.substr(0, 150), text.substr(151)}));
}

TEST(ReplyDecoding, LongestReplyGrowsByItsInsertedComma) {
    // 212 characters are the most a reply can carry: with the 11 other counted bytes and the
    // offset of 20h, the length byte reaches 255.
    const std::string text = "A" + std::string(211, 'b');
    Decode(50, EncodeReply(0x21, 50, text));
    EXPECT_EQ(Fields(), (std::vector<std::string>{"A", std::string(211, 'b')}));
    // The separator after "A" now ends the first string, so the parts are added up as 1 + 1 + 211
    // = 213, one more than was received. The buffer needs room for that and for the final null.
    EXPECT_EQ(std::strlen(ReplyFrame.ReplyBuffer) + 1 + std::strlen(LinkResult.Fields[1]), 213u);
}

}  // namespace
