// A printer that never answers, on a real COM port: the link waits as long as
// it would on Linux and says no reply; a wait abandoned from another thread
// ends early, and the next command runs as usual.
#include "printer_link.h"
#include "test_printer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

RetData lastResult;

void Remember(RetData& result) { lastResult = result; }

TEST(SilentPrinter, AWaitAbandonedFromAnotherThreadEndsAsNoReply) {
    const int port = TestPrinterPort();
    ASSERT_GT(port, 0);
    ASSERT_NE(OpenPort(port, 115200), -1) << PortOpenError();

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    std::thread abandoner([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        AbandonWait();
    });
    EXPECT_EQ(SetPrintOption(nullptr, Remember, 0, 'L', "1"), 0);
    const auto waited = Clock::now() - start;
    abandoner.join();

    EXPECT_TRUE(WaitAbandoned());
    EXPECT_EQ(lastResult.Status & StatusNoReply, StatusNoReply);
    // The wait the link would have made without the abandon is far longer.
    EXPECT_LT(waited, std::chrono::seconds(2));
}

}  // namespace
