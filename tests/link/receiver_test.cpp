// The reply receiver, fed byte by byte, and its reads from a real port.
#include "link_on_pty.h"

#include <link_state.h>

#include <gtest/gtest.h>

#include <string>

using namespace link_internal;

namespace {

// Data "1,2", all six status bytes 80h, the sum 0412h in its check digits.
const Bytes GoodReply = Hex("01 2E 21 2B 31 2C 32 04 80 80 80 80 80 80 05 30 34 31 32 03");

// Calls share ReceiverState and ReplyFrame and nothing is reset here, so a second Feed goes on
// where the first one stopped.
void Feed(const Bytes& bytes) {
    for (uint8_t b : bytes) FeedReplyByte(b);
}

// Each step of the good reply: the state and running sum after the byte.
TEST(ReplyReceiver, WalksAGoodReplyThroughItsStates) {
    // The length byte is the data count plus 2Bh: 2Eh announces 3 bytes, so the third data byte
    // already moves the state to AwaitSeparator. The sum is 0 after 01h and takes in every byte
    // from the length to the postamble: 2Eh + 21h = 04Fh, and so on up to 40Dh + 05h = 412h. The
    // check digits and the terminator are not added, so it stays at 412h to the end.
    const struct {
        uint8_t byte;
        ReceiverStep state;
        uint32_t sum;
    } steps[] = {
        {0x01, AwaitLength, 0x000},     {0x2E, AwaitSequence, 0x02E},  {0x21, AwaitCommand, 0x04F},
        {0x2B, InData, 0x07A},          {0x31, InData, 0x0AB},         {0x2C, InData, 0x0D7},
        {0x32, AwaitSeparator, 0x109},  {0x04, InStatus, 0x10D},       {0x80, InStatus, 0x18D},
        {0x80, InStatus, 0x20D},        {0x80, InStatus, 0x28D},       {0x80, InStatus, 0x30D},
        {0x80, InStatus, 0x38D},        {0x80, AwaitPostamble, 0x40D}, {0x05, InChecksum, 0x412},
        {0x30, InChecksum, 0x412},      {0x34, InChecksum, 0x412},     {0x31, InChecksum, 0x412},
        {0x32, AwaitTerminator, 0x412}, {0x03, AwaitPreamble, 0x412},
    };
    ReceiverState = InStatus;  // a new reply starts on 01h from any state
    int index = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message() << "byte " << index++);
        FeedReplyByte(step.byte);
        EXPECT_EQ(ReceiverState, step.state);
        EXPECT_EQ(ReplyFrame.RxSum, step.sum);
    }
    // Each check digit carries four bits in its low half, highest digit first: 30h 34h 31h 32h
    // gives 0412h.
    EXPECT_EQ(ReplyFrame.RxChecksum, 0x412u);
    EXPECT_EQ(ReplyFrame.LinkReady, 1);
    EXPECT_EQ(ReplyFrame.LinkErrors, 0);
    EXPECT_STREQ(ReplyFrame.ReplyBuffer, "1,2");
    for (uint8_t s : ReplyFrame.RawStatus) EXPECT_EQ(s, 0x80);
}

struct ReceiverCase {
    const char* name;
    Bytes bytes;
    // Becomes 1 on a terminator or a negative acknowledgement, even when no frame was begun, so it
    // does not by itself mean a good reply.
    uint8_t linkReady;
    uint8_t linkErrors;
    std::string text;         // ReplyBuffer afterwards
    // Equality alone proves no frame either: for a lone 03h on a fresh receiver both values are 0
    // and agree.
    bool checksumMatches;     // RxChecksum == RxSum
    uint8_t firstStatusByte;  // RawStatus[0] afterwards
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ReceiverCase& c, std::ostream* os) { *os << c.name; }

class ReceiverOutcome : public testing::TestWithParam<ReceiverCase> {};

// Cases without a 01h, such as negative_ack_alone, show the record as it stood before the test, so
// their empty text and 00h status need link state that starts fresh. Whatever the input, the
// receiver must end up ready for a new preamble.
TEST_P(ReceiverOutcome, LeavesTheReplyRecord) {
    const ReceiverCase& c = GetParam();
    Feed(c.bytes);
    EXPECT_EQ(ReplyFrame.LinkReady, c.linkReady);
    EXPECT_EQ(ReplyFrame.LinkErrors, c.linkErrors);
    EXPECT_EQ(std::string(ReplyFrame.ReplyBuffer), c.text);
    EXPECT_EQ(ReplyFrame.RxChecksum == ReplyFrame.RxSum, c.checksumMatches)
        << std::hex << "sum " << ReplyFrame.RxSum << " checksum " << ReplyFrame.RxChecksum;
    EXPECT_EQ(ReplyFrame.RawStatus[0], c.firstStatusByte);
    EXPECT_EQ(ReceiverState, AwaitPreamble);
}

// The first byte differs from the usual 80h, to show that a frame's status survives the 15h and
// 03h that follow it.
const StatusBytes S0Is83 = {0x83, 0x80, 0x80, 0x80, 0x80, 0x80};

// The longest data is 212 bytes because 2Bh + 212 = FFh, the largest length byte. Data ends by
// count, so 04h and 05h within it are stored, while 01h and 03h still take effect there.
// fifth_check_digit has 30h where the terminator is due, which drops the frame with LinkReady at
// 0. In digit_outside_30h_3Fh the last digit is 42h: its low half alone would give 0412h and a
// match, so the expected mismatch shows that the whole byte counts.
INSTANTIATE_TEST_SUITE_P(
    Replies, ReceiverOutcome,
    testing::Values(
        ReceiverCase{"good_reply_with_data", GoodReply, 1, 0, "1,2", true, 0x80},
        ReceiverCase{"no_data", EncodeReply(0x22, 0x2B, ""), 1, 0, "", true, 0x80},
        ReceiverCase{"longest_data", EncodeReply(0x22, 0x2B, std::string(212, 'D')), 1, 0, std::string(212, 'D'), true,
                     0x80},
        ReceiverCase{"separator_and_postamble_bytes_as_data", EncodeReply(0x22, 0x2B, "\x04\x05"), 1, 0, "\x04\x05",
                     true, 0x80},
        // A failed test drops the frame: its status bytes are never stored.
        ReceiverCase{"length_below_2Bh", Hex("01 2A 21 2B 04 83 80 80 80 80 80 05 30 30 30 30 03"), 1, 0, "", true,
                     0x00},
        ReceiverCase{"sequence_below_20h", Hex("01 2B 1F 2B 04 83 80 80 80 80 80 05 30 30 30 30 03"), 1, 0, "", true,
                     0x00},
        ReceiverCase{"preamble_in_data_restarts", Hex("01 2E 21 2B 31") + GoodReply, 1, 0, "1,2", true, 0x80},
        ReceiverCase{"noise_before_preamble_ignored", Hex("16 16 41 04 05") + GoodReply, 1, 0, "1,2", true, 0x80},
        ReceiverCase{"terminator_in_status_ends_early", Hex("01 2E 21 2B 31 2C 32 04 83 03"), 1, 0, "1,2", false, 0x83},
        ReceiverCase{"terminator_after_postamble", Hex("01 2E 21 2B 31 2C 32 04 80 80 80 80 80 80 05 03"), 1, 0, "1,2",
                     false, 0x80},
        ReceiverCase{"terminator_in_data_ends_early", Hex("01 2E 21 2B 31 03"), 1, 0, "1", false, 0x00},
        ReceiverCase{"negative_ack_alone", Hex("15"), 1, LinkErrorNegativeAck, "", true, 0x00},
        ReceiverCase{"negative_ack_as_command_byte", Hex("01 2E 21 15"), 1, LinkErrorNegativeAck, "", false, 0x00},
        ReceiverCase{"negative_ack_after_reply", GoodReply + Hex("15"), 1, LinkErrorNegativeAck, "1,2", true, 0x80},
        // The terminator clears the negative acknowledgement that came first.
        ReceiverCase{"negative_ack_then_terminator", EncodeReply(0x22, 0x2B, "7", S0Is83) + Hex("15 03"), 1, 0, "7",
                     true, 0x83},
        ReceiverCase{"terminator_without_frame", Hex("03"), 1, 0, "", true, 0x00},
        ReceiverCase{"fifth_check_digit", Hex("01 2E 21 2B 31 2C 32 04 80 80 80 80 80 80 05 30 34 31 32 30"), 0, 0,
                     "1,2", true, 0x80},
        ReceiverCase{"byte_after_terminator_clears_sum", GoodReply + Hex("16"), 1, 0, "1,2", false, 0x80},
        ReceiverCase{"digit_outside_30h_3Fh", Hex("01 2E 21 2B 31 2C 32 04 80 80 80 80 80 80 05 30 34 31 42 03"), 1, 0,
                     "1,2", false, 0x80}),
    [](const testing::TestParamInfo<ReceiverCase>& info) { return info.param.name; });

// The reply buffer is terminated after every stored byte: a frame cut short
// in its data shows only its own bytes, not the tail of an earlier reply.
TEST(ReplyReceiver, CutShortDataNeverShowsAnEarlierTail) {
    Feed(EncodeReply(0x22, 0x2B, "ABCDEFGH"));
    // Without a longer text in the buffer first, the check below could not reveal a leftover tail.
    ASSERT_STREQ(ReplyFrame.ReplyBuffer, "ABCDEFGH");
    Feed(Hex("01 33 23 2B 78 79"));  // announces 8 data bytes, sends 2
    EXPECT_STREQ(ReplyFrame.ReplyBuffer, "xy");
    // Six of the eight announced bytes are still due, so the receiver stays in the data.
    EXPECT_EQ(ReceiverState, InData);
}

// 16h outside a frame is otherwise ignored, yet it must count as a sign of life; 17 is just a
// count other than 0.
TEST(ReplyReceiver, EveryByteRestartsTheCountOfEmptyReads) {
    EmptyReads = 17;
    FeedReplyByte(0x16);
    EXPECT_EQ(EmptyReads, 0);
}

using ReceiverOnPort = LinkOnPty;

TEST_F(ReceiverOnPort, TimeOutKeepsThePartialFrame) {
    peer_.WriteNow(Hex("01 2E 21"));
    for (int i = 0; i < 3; ++i) ASSERT_EQ(ReadReplyByte(), 1);
    // Nothing is left to read, so this read times out, and the state must stay where the third
    // byte put it.
    EXPECT_EQ(ReadReplyByte(), 0);
    EXPECT_EQ(ReceiverState, AwaitCommand);
    peer_.WriteNow(Hex("2B 31 2C 32 04 80 80 80 80 80 80 05 30 34 31 32 03"));
    // Reads on until a read brings no byte, which also takes in the terminator.
    while (ReadReplyByte() == 1) {}
    EXPECT_EQ(ReplyFrame.LinkReady, 1);
    EXPECT_STREQ(ReplyFrame.ReplyBuffer, "1,2");
    EXPECT_EQ(ReplyFrame.RxChecksum, ReplyFrame.RxSum);
}

TEST_F(ReceiverOnPort, ReadErrorDropsThePartialFrame) {
    peer_.WriteNow(Hex("01 2E 21"));
    for (int i = 0; i < 3; ++i) ASSERT_EQ(ReadReplyByte(), 1);
    peer_.HangUp().Start();
    // The hang-up must have happened before the next read. That read returns 0 just as a time-out
    // does, so only ReceiverState tells the two apart.
    ASSERT_EQ(peer_.Finish(), "");
    EXPECT_EQ(ReadReplyByte(), 0);  // EIO from the hung-up terminal
    EXPECT_EQ(ReceiverState, AwaitPreamble);
}

}  // namespace
