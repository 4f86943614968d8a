// row_run.h — how programming a logo goes on from row to row, the same in
// the window and in fplogo-cli: rows go top row first, one logo-row command
// each, and the run stops at the first row that is not confirmed, or before
// the next row once the operator has asked to stop.
#pragma once

#include <cstdint>
#include <functional>

namespace common {

// What one row's command came to.
enum class RowVerdict {
    Confirmed,  // the printer answered without an error: the next row may go
    Failed,     // refused by the link or reported as failed: the run ends as failed
    Abandoned,  // the operator stopped the wait for its reply: no fault of the printer
};

// ACCEPTED is what LoadLogoRow returned; STATUS the RetData.Status its result
// carried (unread when the row was refused). Read on the thread that sent
// the row, once its result has been delivered.
RowVerdict JudgeRow(int32_t accepted, uint32_t status);

// False once the operator has asked to stop (the link's request to abandon):
// no further row goes out.
bool MaySendNextRow();

// One row's command as the caller issued it: what LoadLogoRow returned, and
// the RetData.Status its result carried (unread when it returned -1).
struct RowSent {
    int32_t accepted = -1;
    uint32_t status = 0;
};

// How a run of logo rows went.
struct LogoRunOutcome {
    enum class End { AllConfirmed, RowFailed, Cancelled };
    End end = End::AllConfirmed;
    int confirmed = 0;  // rows the printer answered without an error
    int total = 0;
    int sent = 0;        // rows the link took and wrote (it did not return -1)
    int failedRow = -1;  // the row that ended the run as failed; -1: none
    RowSent last;        // the last row's command; as initialised when none went
};

// Sends rows 0..TOTAL-1 with SEND_ROW, the caller's own LoadLogoRow with its
// own result callback, judging each with JudgeRow and asking MaySendNextRow
// before each. After each confirmed row ROW_CONFIRMED (when given) hears the
// run so far, for progress. Runs on the thread that owns the link.
LogoRunOutcome RunLogoRows(int total, const std::function<RowSent(int row)>& sendRow,
                           const std::function<void(const LogoRunOutcome& sofar)>& rowConfirmed = {});

}  // namespace common
