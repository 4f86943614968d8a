// One try of the printer search against a scripted printer on a real
// pseudo-terminal: what counts as an answer, how long silence is waited
// for, and that the device is given up again after every try.
#include "elapsed.h"
#include "pty_peer.h"
#include "result_recorder.h"

#include <comm.h>
#include <link_state.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

using namespace link_internal;
using namespace std::chrono_literals;

namespace {

// The first request after start: command 74 with no data.
const Bytes StateRequest = EncodeRequest(0x21, 74, "");

bool DeviceIsFree(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return locked;
}

struct ProbeCase {
    const char* name;
    Bytes reply;  // what the printer sends back
    int32_t expected;
};

void PrintTo(const ProbeCase& c, std::ostream* os) { *os << c.name; }

class ProbeAnswer : public testing::TestWithParam<ProbeCase> {};

TEST_P(ProbeAnswer, OnlyAWholeFrameCounts) {
    PtyPeer peer;
    peer.Expect(StateRequest).Send(GetParam().reply).Start();
    EXPECT_EQ(ProbeDevice(peer.DevicePath().c_str(), 9600), GetParam().expected);
    EXPECT_EQ(peer.Finish(), "");  // the state request and nothing else
    EXPECT_TRUE(DeviceIsFree(peer.DevicePath()));
    EXPECT_TRUE(Recorded.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Replies, ProbeAnswer,
    testing::Values(ProbeCase{"CleanStatus", EncodeReply(0x21, 74, ""), ProbeAnswered},
                    // a printer with errors to report is still a printer at this rate
                    ProbeCase{"ErrorFlags", EncodeReply(0x21, 74, "", {0x82, 0xA2, 0x81, 0x80, 0x80, 0x80}),
                              ProbeAnswered},
                    ProbeCase{"NegativeAck", Hex("15"), ProbeSilent},
                    ProbeCase{"BadCheckDigits", EncodeReplyWithChecksum(0x21, 74, "", AllClear, 0x1234), ProbeSilent},
                    ProbeCase{"Garbage", Hex("7F 55 AA 03"), ProbeSilent}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Probe, SilenceIsWaitedForHalfASecond) {
    PtyPeer peer;
    peer.Expect(StateRequest).Start();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ProbeDevice(peer.DevicePath().c_str(), 19200), ProbeSilent);
    const double seconds = SecondsSince(start);
    EXPECT_EQ(peer.Finish(), "");
    EXPECT_EQ(EmptyReads, 5);
    EXPECT_GE(seconds, 0.45);
    EXPECT_TRUE(DeviceIsFree(peer.DevicePath()));
}

TEST(Probe, AHeldDeviceIsNamedAsHeldAndLeftAlone) {
    PtyPeer peer;
    const int holder = ::open(peer.DevicePath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    peer.ExpectSilence(200ms).Start();
    EXPECT_EQ(ProbeDevice(peer.DevicePath().c_str(), 19200), ProbeHeld);
    EXPECT_EQ(PortOpenError(), EBUSY);
    EXPECT_EQ(peer.Finish(), "");  // nothing was sent to it
    ::close(holder);
}

TEST(Probe, AMissingDeviceIsNotOpened) {
    EXPECT_EQ(ProbeDevice("/dev/fplogo-no-such-device", 19200), ProbeNotOpened);
    EXPECT_EQ(PortOpenError(), ENOENT);
}

TEST(Probe, AbandonWaitEndsATryAtOnce) {
    PtyPeer peer;
    peer.Expect(StateRequest).Start();
    std::thread canceller([] {
        std::this_thread::sleep_for(100ms);
        AbandonWait();
    });
    EXPECT_EQ(ProbeDevice(peer.DevicePath().c_str(), 19200), ProbeSilent);
    canceller.join();
    EXPECT_EQ(peer.Finish(), "");
    EXPECT_LT(EmptyReads, 5);  // ended by the request, not by the silence
}

// A request to abandon holds for every try until it is cleared: a cancel
// between two tries is never lost, and nothing is sent meanwhile.
TEST(Probe, AnAbandonRequestHoldsUntilCleared) {
    PtyPeer peer;
    peer.Expect(StateRequest).Send(EncodeReply(0x21, 74, "")).Start();
    AbandonWait();
    EXPECT_EQ(ProbeDevice(peer.DevicePath().c_str(), 19200), ProbeSilent);
    ClearAbandon();
    EXPECT_EQ(ProbeDevice(peer.DevicePath().c_str(), 19200), ProbeAnswered);
    EXPECT_EQ(peer.Finish(), "");
}

}  // namespace
