// row_run.h — how programming a logo goes on from row to row, the same in
// the window and in fplogo-cli, and how each reply is judged, once.
//
// The road of one row: the front end's SEND_ROW calls LoadLogoRow with its
// result callback (the window's PrinterResultsx, fplogo-cli's RecordOutcome);
// the link writes the row's frame, reads the reply and hands the result to
// that callback, the one place a result comes back; the callback judges it
// with JudgeReply and keeps the judgement; SEND_ROW returns it in a RowSent,
// and RunLogoRows goes on or stops by its verdict. Rows go top row first,
// one logo-row command each, and the run stops at the first row that is not
// confirmed, or before the next row once the operator has asked to stop.
#pragma once

#include "printer_link.h"

#include <cstdint>
#include <functional>

namespace printing {

// What one row's command came to.
enum class RowVerdict {
    Confirmed,  // the printer answered without an error: the next row may go
    Failed,     // refused by the link or reported as failed: the run ends as failed
    Abandoned,  // the operator stopped the wait for its reply: no fault of the printer
};

// A reply judged: its verdict, and what the operator is told of it.
struct ReplyJudgement {
    RowVerdict verdict = RowVerdict::Failed;
    // The printer's message (UTF-8) for the first error flag of the status;
    // nullptr when there is none or the wait was abandoned.
    const char* message = nullptr;
};

// RESULT judged, in the result callback that received it (whether the wait
// was abandoned is the link's word on that very transaction).
ReplyJudgement JudgeReply(const RetData& result);

// False once the operator has asked to stop (the link's request to abandon):
// no further row goes out.
bool MaySendNextRow();

// One row's command as the caller issued it: what LoadLogoRow returned, and
// the RetData.Status its result carried and its callback's JudgeReply
// (both unread when it returned -1).
struct RowSent {
    int32_t accepted = -1;
    uint32_t status = 0;
    RowVerdict verdict = RowVerdict::Failed;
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
// own result callback, going on by each row's verdict (a row the link refused
// has failed) and asking MaySendNextRow before each. After each confirmed row ROW_CONFIRMED (when given) hears the
// run so far, for progress. Runs on the thread that owns the link.
LogoRunOutcome RunLogoRows(int total, const std::function<RowSent(int row)>& sendRow,
                           const std::function<void(const LogoRunOutcome& sofar)>& rowConfirmed = {});

}  // namespace printing
