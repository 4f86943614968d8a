// Whole transactions against a scripted printer on a real pseudo-terminal.
#include "elapsed.h"
#include "link_on_pty.h"

#include <comm.h>
#include <link_state.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <csignal>
#include <poll.h>
#include <pthread.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/time.h>
#include <thread>

using namespace link_internal;
using namespace std::chrono_literals;

namespace {

// The n-th request after start, command 43 with data "L1".
Bytes L1Request(int n) { return EncodeRequest(static_cast<uint8_t>(0x20 + n % 95), 43, "L1"); }

// Data "1,2", all six status bytes 80h, the sum 0412h in its check digits.
const Bytes GoodReply = Hex("01 2E 21 2B 31 2C 32 04 80 80 80 80 80 80 05 30 34 31 32 03");
const StatusBytes S1Is82 = {0x80, 0x82, 0x80, 0x80, 0x80, 0x80};

WindowHandle const SomeWindow = reinterpret_cast<WindowHandle>(0x5000);

class Transaction : public LinkOnPty {
protected:
    // The peer answers the n-th request (command 43, "L1") with the good reply.
    void AnswerRequest(int n) { peer_.Expect(L1Request(n)).Send(GoodReply); }

    static bool NothingPosted() {
        comm::PostedMessage message{};
        return !comm::TakePostedMessage(&message);
    }
};

TEST_F(Transaction, GoodReplyReachesTheCallbackOnce) {
    peer_.Expect(Hex("01 26 21 2B 4C 31 05 30 30 3F 34 03")).Send(GoodReply).Start();
    EXPECT_EQ(ExecCommand(nullptr, RecordResult, 7, 43, "L1"), 0);
    ASSERT_EQ(peer_.Finish(), "");
    ASSERT_EQ(Recorded.size(), 1u);
    const RecordedResult& r = Recorded[0];
    EXPECT_EQ(r.address, &LinkResult);
    EXPECT_EQ(r.Tag, 7);
    EXPECT_EQ(r.Command, 43);
    EXPECT_EQ(r.Status, 0u);
    EXPECT_EQ(r.ReplyData, "1,2");
    EXPECT_EQ(r.Fields, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(r.SentData, "L1");
    EXPECT_EQ(r.CommandName, CommandName(43));
    EXPECT_TRUE(NothingPosted());

    // The next request takes the next sequence byte; the record is the same one.
    AnswerRequest(2);
    peer_.Start();
    EXPECT_EQ(ExecCommand(nullptr, RecordResult, 8, 43, "L1"), 0);
    ASSERT_EQ(peer_.Finish(), "");
    ASSERT_EQ(Recorded.size(), 2u);
    EXPECT_EQ(Recorded[1].address, &LinkResult);
    EXPECT_EQ(Recorded[1].Tag, 8);
}

struct OutcomeCase {
    const char* name;
    void (*answer)(PtyPeer&);
    uint32_t status;
    const char* replyData;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }

class ReplyOutcome : public Transaction, public testing::WithParamInterface<OutcomeCase> {};

TEST_P(ReplyOutcome, IsToldOnlyByStatus) {
    const OutcomeCase& c = GetParam();
    peer_.Expect(L1Request(1));
    c.answer(peer_);
    peer_.Start();
    EXPECT_EQ(ExecCommand(nullptr, RecordResult, 0, 43, "L1"), 0);
    ASSERT_EQ(peer_.Finish(), "");  // also: the request was written once only
    ASSERT_EQ(Recorded.size(), 1u);
    EXPECT_EQ(Recorded[0].Status, c.status);
    EXPECT_EQ(Recorded[0].ReplyData, c.replyData);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ReplyOutcome,
    testing::Values(
        OutcomeCase{"negative_ack", [](PtyPeer& p) { p.Send(Hex("15")); }, StatusNegativeAck, ""},
        OutcomeCase{"negative_ack_then_terminator",
                    [](PtyPeer& p) { p.Send(EncodeReply(0x21, 43, "9", S1Is82)).Pause(30ms).Send(Hex("15 03")); },
                    0x00000020, "9"},
        OutcomeCase{"checksum_mismatch",
                    [](PtyPeer& p) { p.Send(EncodeReplyWithChecksum(0x21, 43, "1,2", AllClear, 0x0413)); },
                    StatusChecksumMismatch, "1,2"},
        OutcomeCase{"cut_short", [](PtyPeer& p) { p.Send(Hex("01 2E 21 2B 31 03")); }, StatusChecksumMismatch, "1"},
        // A lone terminator completes no frame: never a good reply, though the
        // sum and check digits of a fresh receiver (both 0) would agree.
        OutcomeCase{"terminator_alone", [](PtyPeer& p) { p.Send(Hex("03")); }, StatusChecksumMismatch, ""},
        OutcomeCase{"printer_error", [](PtyPeer& p) { p.Send(EncodeReply(0x21, 43, "", S1Is82)); }, 0x00000020, ""},
        // Pauses longer than one read's 100 ms do not end the wait...
        OutcomeCase{"slower_than_reads",
                    [](PtyPeer& p) {
                        p.Send(Bytes(GoodReply.begin(), GoodReply.begin() + 5))
                            .Pause(250ms)
                            .Send(Bytes(GoodReply.begin() + 5, GoodReply.begin() + 15))
                            .Pause(350ms)
                            .Send(Bytes(GoodReply.begin() + 15, GoodReply.end()));
                    },
                    0, "1,2"},
        // ...and neither do bytes that come closer together than that.
        OutcomeCase{"faster_than_reads", [](PtyPeer& p) { p.SendSlowly(GoodReply, 30ms); }, 0, "1,2"},
        OutcomeCase{"busy_keep_alives_first",
                    [](PtyPeer& p) { p.SendSlowly(Hex("16 16 16 16 16"), 60ms).Send(GoodReply); }, 0, "1,2"},
        OutcomeCase{"late_reply", [](PtyPeer& p) { p.Pause(1500ms).Send(GoodReply); }, 0, "1,2"}),
    [](const testing::TestParamInfo<OutcomeCase>& info) { return info.param.name; });

// A printer that never answers: the wait runs out after MaxEmptyReads.
TEST_F(Transaction, SilentPrinterEndsAfterFiftyEmptyReads) {
    peer_.Expect(L1Request(1)).Start();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ExecCommand(nullptr, RecordResult, 0, 43, "L1"), 0);
    const double seconds = SecondsSince(start);
    ASSERT_EQ(peer_.Finish(), "");
    ASSERT_EQ(Recorded.size(), 1u);
    const RecordedResult& r = Recorded[0];
    EXPECT_EQ(r.Status, StatusNoReply);
    for (uint8_t s : r.StatusBytes) EXPECT_EQ(s, 0);
    EXPECT_EQ(r.ReplyData, "");
    EXPECT_EQ(r.Count, 0);
    EXPECT_EQ(EmptyReads, MaxEmptyReads);
    EXPECT_FALSE(PortLost());  // silence on a line that is there loses no device
    EXPECT_NE(PortHandle, -1);
    std::printf("silent printer: the wait took %.2f s\n", seconds);
    RecordProperty("silent_wait_seconds", std::to_string(seconds));
}

// A reply that stops after its last check digit ends as no reply, and the
// receiver keeps waiting for that frame's terminator. A lone 03h in the next
// wait must not complete it: the old sum and check digits would agree.
TEST_F(Transaction, AFrameBegunInAnEarlierWaitIsNotCompletedByALoneTerminator) {
    const Bytes withoutTerminator(GoodReply.begin(), GoodReply.end() - 1);
    peer_.Expect(L1Request(1)).Send(withoutTerminator);
    peer_.Expect(L1Request(2)).Send(Hex("03"));
    peer_.Start();
    EXPECT_EQ(ExecCommand(nullptr, RecordResult, 1, 43, "L1"), 0);
    EXPECT_EQ(ExecCommand(nullptr, RecordResult, 2, 43, "L1"), 0);
    ASSERT_EQ(peer_.Finish(), "");
    ASSERT_EQ(Recorded.size(), 2u);
    EXPECT_EQ(Recorded[0].Status, StatusNoReply);
    EXPECT_EQ(Recorded[1].Status, StatusChecksumMismatch);
}

TEST_F(Transaction, BytesReceivedBeforeTheRequestArePurged) {
    const Bytes stale = EncodeReply(0x30, 43, "stale", S1Is82);
    peer_.WriteNow(stale);
    // Wait until the stale reply sits in the port's input queue.
    int queued = 0;
    for (int i = 0; i < 100 && queued < static_cast<int>(stale.size()); ++i) {
        pollfd p{PortHandle, POLLIN, 0};
        ::poll(&p, 1, 10);
        ::ioctl(PortHandle, FIONREAD, &queued);
    }
    ASSERT_EQ(queued, static_cast<int>(stale.size()));

    peer_.Expect(L1Request(1)).Pause(300ms).Send(GoodReply).Start();
    EXPECT_EQ(ExecCommand(nullptr, RecordResult, 0, 43, "L1"), 0);
    ASSERT_EQ(peer_.Finish(), "");
    ASSERT_EQ(Recorded.size(), 1u);
    EXPECT_EQ(Recorded[0].ReplyData, "1,2");
    EXPECT_EQ(Recorded[0].Status, 0u);
}

// A device that streams without end (here: terminators, which end a reply
// only when the line falls silent after them) is cut off after MaxWaitBytes.
TEST_F(Transaction, EndlessInputEndsAsNoReply) {
    peer_.Expect(L1Request(1)).Stream(0x03, 3 * MaxWaitBytes).Start();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ExecCommand(nullptr, RecordResult, 0, 43, "L1"), 0);
    const double seconds = SecondsSince(start);
    ASSERT_EQ(peer_.Finish(), "");
    EXPECT_EQ(WaitBytes, MaxWaitBytes);
    ASSERT_EQ(Recorded.size(), 1u);
    EXPECT_EQ(Recorded[0].Status, StatusNoReply);
    std::printf("endless input: cut off after %d bytes in %.3f s on a pseudo-terminal\n", WaitBytes, seconds);
}

// A device that hangs up (an adapter pulled out, the printer's end closed)
// ends the wait at the hang-up, not after 50 empty reads, and the port is
// given up so that the device can be opened afresh once it is back.
TEST_F(Transaction, HungUpDeviceEndsTheWaitAtOnceAndGivesThePortUp) {
    EXPECT_FALSE(PortLost());
    peer_.Expect(L1Request(1)).HangUp().Start();
    EXPECT_EQ(ExecCommand(nullptr, RecordResult, 0, 43, "L1"), 0);
    ASSERT_EQ(peer_.Finish(), "");
    EXPECT_LT(EmptyReads, MaxEmptyReads);
    ASSERT_EQ(Recorded.size(), 1u);
    EXPECT_EQ(Recorded[0].Status, StatusNoReply);
    EXPECT_TRUE(PortLost());
    EXPECT_EQ(PortHandle, -1);

    // Every later command ends the same way at once, and says so.
    EXPECT_EQ(ExecCommand(nullptr, RecordResult, 0, 43, "L1"), 0);
    ASSERT_EQ(Recorded.size(), 2u);
    EXPECT_EQ(Recorded[1].Status, StatusNoReply);
    EXPECT_EQ(EmptyReads, 0);
    EXPECT_TRUE(PortLost());
}

TEST_F(Transaction, NoWindowAndNoCallbackPostsToTheThreadQueue) {
    AnswerRequest(1);
    AnswerRequest(2);
    peer_.Start();
    ASSERT_EQ(ExecWithCallback(RecordResult, 0, 43, "L1"), 0);
    EXPECT_EQ(ExecCommand(nullptr, nullptr, 5, 43, "L1"), 0);  // forgets the stored callback
    ASSERT_EQ(peer_.Finish(), "");
    EXPECT_EQ(StoredCallback, nullptr);
    EXPECT_EQ(Recorded.size(), 1u);
    comm::PostedMessage message{};
    ASSERT_TRUE(comm::TakePostedMessage(&message));
    EXPECT_EQ(message.window, nullptr);
    EXPECT_EQ(message.message, static_cast<uint32_t>(ResultMessageId));
    EXPECT_EQ(message.wparam, 43u);
    EXPECT_EQ(message.lparam, reinterpret_cast<intptr_t>(&LinkResult));
    EXPECT_EQ(LinkResult.Tag, 5);
    EXPECT_TRUE(NothingPosted());
}

TEST_F(Transaction, CallbackValuesUpToFFFFCountAsNone) {
    AnswerRequest(1);
    peer_.Start();
    EXPECT_EQ(ExecWithCallback(reinterpret_cast<ResultCallback>(0xFFFF), 0, 43, "L1"), 0);
    ASSERT_EQ(peer_.Finish(), "");
    comm::PostedMessage message{};
    ASSERT_TRUE(comm::TakePostedMessage(&message));
    EXPECT_EQ(message.window, nullptr);
    EXPECT_EQ(message.lparam, reinterpret_cast<intptr_t>(&LinkResult));
}

void NeverCalled(RetData&) { ADD_FAILURE() << "the callback argument counts only without a window"; }

TEST_F(Transaction, WindowGetsTheMessageWhenNoCallbackIsStored) {
    AnswerRequest(1);
    peer_.Start();
    EXPECT_EQ(ExecCommand(SomeWindow, NeverCalled, 0, 43, "L1"), 0);
    ASSERT_EQ(peer_.Finish(), "");
    comm::PostedMessage message{};
    ASSERT_TRUE(comm::TakePostedMessage(&message));
    EXPECT_EQ(message.window, SomeWindow);
    EXPECT_EQ(message.wparam, 43u);
}

TEST_F(Transaction, StoredCallbackWinsOverAWindow) {
    AnswerRequest(1);
    AnswerRequest(2);
    peer_.Start();
    ASSERT_EQ(ExecWithCallback(RecordResult, 1, 43, "L1"), 0);
    EXPECT_EQ(ExecCommand(SomeWindow, NeverCalled, 2, 43, "L1"), 0);
    ASSERT_EQ(peer_.Finish(), "");
    ASSERT_EQ(Recorded.size(), 2u);
    EXPECT_EQ(Recorded[1].Tag, 2);
    EXPECT_TRUE(NothingPosted());
}

// The callback runs with the link idle again, so it may issue the next command.
std::vector<int32_t> NestedSeen;
void IssueOneMore(RetData& result) {
    NestedSeen.push_back(result.Command);
    if (result.Command == 43) {
        EXPECT_EQ(ExecCommand(nullptr, IssueOneMore, 0, 45, ""), 0);
        EXPECT_EQ(result.Command, 45);  // the same record, refilled
        NestedSeen.push_back(-result.Command);
    }
}

TEST_F(Transaction, CallbackMayIssueANestedCommand) {
    peer_.Expect(L1Request(1)).Send(GoodReply);
    peer_.Expect(EncodeRequest(0x22, 45, "")).Send(EncodeReply(0x22, 45, "ok"));
    peer_.Start();
    EXPECT_EQ(ExecCommand(nullptr, IssueOneMore, 0, 43, "L1"), 0);
    ASSERT_EQ(peer_.Finish(), "");
    EXPECT_EQ(NestedSeen, (std::vector<int32_t>{43, 45, -45}));
    EXPECT_STREQ(LinkResult.ReplyData, "ok");
}

TEST_F(Transaction, RefusedWhileAnotherIsUnderWay) {
    int32_t refused = 0;
    int32_t counterDuring = 0;
    peer_.Expect(L1Request(1))
        .Call([&] {
            // The transaction waits for this reply in the test's thread.
            refused = TransactCommand(SomeWindow, 9, 43, "L2");
            counterDuring = SeqCounter;
        })
        .Send(GoodReply)
        .Start();
    EXPECT_EQ(ExecCommand(nullptr, RecordResult, 1, 43, "L1"), 0);
    ASSERT_EQ(peer_.Finish(), "");  // nothing but the first request went out
    EXPECT_EQ(refused, -1);
    EXPECT_EQ(counterDuring, 1);
    ASSERT_EQ(Recorded.size(), 1u);
    EXPECT_EQ(Recorded[0].Tag, 1);
    EXPECT_STREQ(SentCopy, "L1");
    EXPECT_TRUE(NothingPosted());
}

TEST_F(Transaction, RequestsThatCannotBeSentAreRefusedUntouched) {
    const std::string tooLong(190, 'A');
    EXPECT_EQ(ExecCommand(nullptr, RecordResult, 0, 43, tooLong.c_str()), -1);
    EXPECT_EQ(ExecCommand(nullptr, RecordResult, 0, 0, "L1"), -1);
    EXPECT_EQ(ExecCommand(nullptr, RecordResult, 0, 256, "L1"), -1);
    EXPECT_TRUE(Recorded.empty());
    EXPECT_EQ(SeqCounter, 0);
    EXPECT_STREQ(SentCopy, "");

    const std::string longest(189, 'A');
    peer_.Expect(EncodeRequest(0x21, 43, longest)).Send(GoodReply).Start();
    EXPECT_EQ(ExecCommand(nullptr, RecordResult, 0, 43, longest.c_str()), 0);
    ASSERT_EQ(peer_.Finish(), "");
    EXPECT_EQ(Recorded.size(), 1u);
}

// Abandoning the wait: from another thread or from a signal handler, while
// the printer is silent or keeps the wait alive with its busy byte. The wait
// ends early as no reply, and once the request is cleared the next
// transaction runs as usual.
enum class Abandoner { Thread, SignalHandler };
enum class Printer { Silent, KeepsBusy };

struct AbandonCase {
    const char* name;
    Abandoner by;
    Printer printer;
};

void PrintTo(const AbandonCase& c, std::ostream* os) { *os << c.name; }

constexpr auto AbandonAfter = 300ms;

void AbandonOnSignal(int) { AbandonWait(); }

// Calls AbandonWait once, AbandonAfter from now, the way the case says.
class AbandonLater {
public:
    explicit AbandonLater(Abandoner by) : by_(by) {
        if (by_ == Abandoner::Thread) {
            thread_ = std::thread([] {
                std::this_thread::sleep_for(AbandonAfter);
                AbandonWait();
            });
            return;
        }
        struct sigaction action {};
        action.sa_handler = AbandonOnSignal;
        sigaction(SIGALRM, &action, &previous_);
        itimerval timer{};
        timer.it_value.tv_usec = std::chrono::microseconds(AbandonAfter).count();
        setitimer(ITIMER_REAL, &timer, nullptr);
    }
    ~AbandonLater() {
        if (thread_.joinable()) thread_.join();
        if (by_ == Abandoner::SignalHandler) sigaction(SIGALRM, &previous_, nullptr);
    }

private:
    Abandoner by_;
    std::thread thread_;
    struct sigaction previous_ {};
};

class AbandonedWait : public Transaction, public testing::WithParamInterface<AbandonCase> {};

TEST_P(AbandonedWait, EndsAsNoReplyAndTheNextCommandRunsAsUsual) {
    const AbandonCase& c = GetParam();
    peer_.Expect(L1Request(1));
    if (c.printer == Printer::KeepsBusy) peer_.SendSlowly(Bytes(12, 0x16), 60ms);
    peer_.Expect(L1Request(2)).Send(GoodReply);

    // The alarm goes to a thread that does not block it: this one, not the peer.
    sigset_t alarm;
    sigemptyset(&alarm);
    sigaddset(&alarm, SIGALRM);
    pthread_sigmask(SIG_BLOCK, &alarm, nullptr);
    peer_.Start();
    pthread_sigmask(SIG_UNBLOCK, &alarm, nullptr);

    const auto start = std::chrono::steady_clock::now();
    {
        AbandonLater abandon(c.by);
        EXPECT_EQ(ExecCommand(nullptr, RecordResult, 1, 43, "L1"), 0);
    }
    const double seconds = SecondsSince(start);
    EXPECT_TRUE(WaitAbandoned());
    ASSERT_EQ(Recorded.size(), 1u);
    EXPECT_EQ(Recorded[0].Status, StatusNoReply);
    // Far below the 5 s a silent printer is waited for, and the keep-alives'
    // 0.7 s plus that.
    EXPECT_LT(seconds, 2.5);
    std::printf("%s: the wait ended %.0f ms after it began (abandoned after %lld ms)\n", c.name, seconds * 1000,
                static_cast<long long>(AbandonAfter.count()));

    EXPECT_TRUE(AbandonRequested());
    ClearAbandon();
    EXPECT_EQ(ExecCommand(nullptr, RecordResult, 2, 43, "L1"), 0);
    ASSERT_EQ(peer_.Finish(), "");  // also: each request whole, and nothing else
    EXPECT_FALSE(WaitAbandoned());
    ASSERT_EQ(Recorded.size(), 2u);
    EXPECT_EQ(Recorded[1].Status, 0u);
    EXPECT_EQ(Recorded[1].ReplyData, "1,2");
}

INSTANTIATE_TEST_SUITE_P(Abandoners, AbandonedWait,
                         testing::Values(AbandonCase{"thread_silent", Abandoner::Thread, Printer::Silent},
                                         AbandonCase{"thread_busy", Abandoner::Thread, Printer::KeepsBusy},
                                         AbandonCase{"signal_silent", Abandoner::SignalHandler, Printer::Silent},
                                         AbandonCase{"signal_busy", Abandoner::SignalHandler, Printer::KeepsBusy}),
                         [](const testing::TestParamInfo<AbandonCase>& info) { return info.param.name; });

// Abandoned in the silence that follows a whole reply: the reply counts.
TEST_F(Transaction, AReplyThatHasEndedStandsWhenTheWaitIsAbandoned) {
    peer_.Expect(L1Request(1)).Send(GoodReply).Pause(50ms).Call([] { AbandonWait(); }).Start();
    EXPECT_EQ(ExecCommand(nullptr, RecordResult, 0, 43, "L1"), 0);
    ASSERT_EQ(peer_.Finish(), "");
    EXPECT_FALSE(WaitAbandoned());
    ASSERT_EQ(Recorded.size(), 1u);
    EXPECT_EQ(Recorded[0].Status, 0u);
    EXPECT_EQ(Recorded[0].ReplyData, "1,2");
}

// A request to abandon made while no transaction was under way (before the
// first, between two) holds for every transaction until it is cleared: they
// write nothing and end at once as abandoned, with their result delivered.
TEST_F(Transaction, AnAbandonRequestWhileIdleHoldsUntilCleared) {
    AbandonWait();
    peer_.ExpectSilence(300ms).Expect(L1Request(3)).Send(GoodReply).Start();
    const auto start = std::chrono::steady_clock::now();
    for (int tag : {1, 2}) {
        EXPECT_EQ(ExecCommand(nullptr, RecordResult, tag, 43, "L1"), 0);
        EXPECT_TRUE(WaitAbandoned());
    }
    EXPECT_LT(SecondsSince(start), 0.1);  // not the 5 s of a silent printer
    ASSERT_EQ(Recorded.size(), 2u);
    EXPECT_EQ(Recorded[0].Status, StatusNoReply);
    EXPECT_EQ(Recorded[1].Status, StatusNoReply);
    EXPECT_TRUE(AbandonRequested());

    std::this_thread::sleep_for(350ms);  // the peer's silence has been heard out
    ClearAbandon();
    EXPECT_FALSE(AbandonRequested());
    EXPECT_EQ(ExecCommand(nullptr, RecordResult, 3, 43, "L1"), 0);
    ASSERT_EQ(peer_.Finish(), "");  // nothing before the third request
    EXPECT_FALSE(WaitAbandoned());
    ASSERT_EQ(Recorded.size(), 3u);
    EXPECT_EQ(Recorded[2].Status, 0u);
    EXPECT_EQ(Recorded[2].ReplyData, "1,2");
}

TEST(TransactionWithoutPort, RefusedBeforeOpenPort) {
    Recorded.clear();
    EXPECT_EQ(ExecWithCallback(RecordResult, 0, 43, "L1"), -1);
    EXPECT_EQ(StoredCallback, RecordResult);  // stored all the same
    EXPECT_EQ(TransactCommand(SomeWindow, 0, 43, "L1"), -1);
    EXPECT_TRUE(Recorded.empty());
    comm::PostedMessage message{};
    EXPECT_FALSE(comm::TakePostedMessage(&message));
    EXPECT_EQ(SeqCounter, 0);

    // Once the port is open, the first request still carries the first SEQ.
    PtyPeer peer;
    ASSERT_NE(OpenPort(1, 9600), -1);
    peer.Expect(L1Request(1)).Send(GoodReply).Start();
    EXPECT_EQ(ExecCommand(nullptr, RecordResult, 0, 43, "L1"), 0);
    EXPECT_EQ(peer.Finish(), "");
}

// After a failed open a command is accepted, finds no port and ends at once
// as a reply that never came.
TEST(TransactionWithoutPort, FailedOpenGivesNoReplyQuickly) {
    Recorded.clear();
    ASSERT_EQ(OpenPort(0, 9600), -1);
    EXPECT_EQ(ExecCommand(nullptr, RecordResult, 0, 43, "L1"), 0);
    ASSERT_EQ(Recorded.size(), 1u);
    EXPECT_EQ(Recorded[0].Status, StatusNoReply);
    EXPECT_EQ(EmptyReads, MaxEmptyReads);
}

TEST(TransactionWithoutPort, CounterAdvancesPerAcceptedRequestAndWraps) {
    ASSERT_EQ(OpenPort(0, 9600), -1);
    const std::string tooLong(190, 'A');
    for (int request = 1; request <= 256; ++request) {
        ASSERT_EQ(ExecCommand(nullptr, nullptr, 0, 43, tooLong.c_str()), -1);
        ASSERT_EQ(ExecCommand(nullptr, nullptr, 0, 43, "L1"), 0);
        comm::PostedMessage message{};
        comm::TakePostedMessage(&message);
        if (request == 95 || request == 255 || request == 256) {
            SCOPED_TRACE(request);
            EXPECT_EQ(SeqCounter, request % 256);
        }
    }
}

}  // namespace
