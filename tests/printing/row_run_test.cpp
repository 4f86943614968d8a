// A run of logo rows on the real link against the emulator on a
// pseudo-terminal: where it stops, what it counts, and what the progress
// callback hears — the loop the window and fplogo-cli both run.
#include "emulator_process.h"
#include "row_run.h"
#include "printer_link.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// What the callback received, judged there as the window's and fplogo-cli's
// callbacks judge it.
uint32_t DeliveredStatus = 0;
printing::ReplyJudgement Delivered;
void Record(RetData& result) {
    DeliveredStatus = result.Status;
    Delivered = printing::JudgeReply(result);
}

// A row of 54 bytes, different in every row.
std::string RowData(int row) {
    std::string data;
    for (int byte = 0; byte < 54; ++byte) {
        const char digits[] = "0123456789ABCDEF";
        const int value = (row * 37 + byte * 11) & 0xFF;
        data += digits[value >> 4];
        data += digits[value & 15];
    }
    return data;
}

struct RunCase {
    const char* name;
    std::vector<std::string> printerFaults;  // fplogo-printer's --fault specs
    int total;
    int refusedRow;       // the link is given data it refuses for this row; -1: none
    int abandonAfter;     // AbandonWait once this many rows are confirmed; -1: never
    int abandonInWaitOf;  // AbandonWait 300 ms into this row's wait; -1: never
    printing::LogoRunOutcome::End end;
    int confirmed;
    int sent;
    int failedRow;
    int stored;  // rows the printer holds afterwards
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class LogoRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(LogoRun, StopsWhereItShouldAndCountsWhatWent) {
    const RunCase& c = GetParam();
    std::vector<std::string> arguments;
    for (const std::string& fault : c.printerFaults) arguments.insert(arguments.end(), {"--fault", fault});
    EmulatorProcess printer(arguments);
    ASSERT_NE(OpenDevicePort(printer.slavePath().c_str(), 19200), -1);

    std::thread abandoner;
    std::vector<int> heard;
    auto sendRow = [&](int row) {
        if (row == c.abandonInWaitOf)
            abandoner = std::thread([] {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                AbandonWait();
            });
        const std::string data = row == c.refusedRow ? std::string(200, 'F') : RowData(row);
        DeliveredStatus = 0;
        Delivered = {};
        const int32_t accepted = LoadLogoRow(nullptr, Record, 0, "5281", row, data.c_str());
        return printing::RowSent{accepted, DeliveredStatus, Delivered.verdict};
    };
    auto rowConfirmed = [&](const printing::LogoRunOutcome& sofar) {
        heard.push_back(sofar.confirmed);
        EXPECT_EQ(sofar.total, c.total);
        if (sofar.confirmed == c.abandonAfter) AbandonWait();
    };
    const printing::LogoRunOutcome run = printing::RunLogoRows(c.total, sendRow, rowConfirmed);
    if (abandoner.joinable()) abandoner.join();

    EXPECT_EQ(run.end, c.end);
    EXPECT_EQ(run.total, c.total);
    EXPECT_EQ(run.confirmed, c.confirmed);
    EXPECT_EQ(run.sent, c.sent);
    EXPECT_EQ(run.failedRow, c.failedRow);
    std::vector<int> expectedHeard;
    for (int n = 1; n <= c.confirmed; ++n) expectedHeard.push_back(n);
    EXPECT_EQ(heard, expectedHeard);
    EXPECT_EQ(printer.state(), "ok option=? rows=" + std::to_string(c.stored));
}

// One judgement gives the run its verdict and the operator its words: a flag
// that fails a row has its message, and a flag without one fails nothing.
TEST(JudgeReply, TheVerdictAndTheMessageComeFromOneLookUp) {
    const struct {
        uint32_t status;
        printing::RowVerdict verdict;
        const char* message;  // nullptr: none
    } cases[] = {
        {0x00000000, printing::RowVerdict::Confirmed, nullptr},
        {0x00000080, printing::RowVerdict::Confirmed, nullptr},
        {0x00000200, printing::RowVerdict::Failed, "Нет бумаги"},
        {0x04000000, printing::RowVerdict::Failed, "Таймаут"},
        {0x04000200, printing::RowVerdict::Failed, "Нет бумаги"},
    };
    for (const auto& c : cases) {
        RetData result{};
        result.Status = c.status;
        const printing::ReplyJudgement judged = printing::JudgeReply(result);
        EXPECT_EQ(judged.verdict, c.verdict) << std::hex << c.status;
        EXPECT_EQ(judged.message == nullptr ? std::string("(none)") : std::string(judged.message),
                  c.message == nullptr ? std::string("(none)") : std::string(c.message))
            << std::hex << c.status;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, LogoRun,
    ::testing::Values(
        RunCase{"AllRowsConfirmed", {}, 4, -1, -1, -1, printing::LogoRunOutcome::End::AllConfirmed, 4, 4, -1, 4},
        RunCase{"NothingToSend", {}, 0, -1, -1, -1, printing::LogoRunOutcome::End::AllConfirmed, 0, 0, -1, 0},
        // The printer does not answer row 2: the run ends there, failed.
        RunCase{
            "ARowUnanswered", {"silent-row=2"}, 5, -1, -1, -1, printing::LogoRunOutcome::End::RowFailed, 2, 3, 2, 2},
        // The printer answers the first row with "paper out".
        RunCase{"ARowReportedFailed",
                {"status=S2:01"},
                3,
                -1,
                -1,
                -1,
                printing::LogoRunOutcome::End::RowFailed,
                0,
                1,
                0,
                1},
        // The link refuses row 1's data and sends nothing of it.
        RunCase{"ARowRefusedByTheLink", {}, 4, 1, -1, -1, printing::LogoRunOutcome::End::RowFailed, 1, 1, 1, 1},
        // Stopped between rows: the next row never goes.
        RunCase{"StoppedBetweenRows", {}, 5, -1, 2, -1, printing::LogoRunOutcome::End::Cancelled, 2, 2, -1, 2},
        // Stopped while row 1's reply is awaited: sent, neither confirmed nor failed.
        RunCase{"StoppedDuringAWait",
                {"silent-row=1"},
                4,
                -1,
                -1,
                1,
                printing::LogoRunOutcome::End::Cancelled,
                1,
                2,
                -1,
                1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
