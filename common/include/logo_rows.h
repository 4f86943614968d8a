// logo_rows.h — how programming a logo goes on from row to row, the same in
// the window and in fplogo-cli: rows go top row first, one logo-row command
// each, and the run stops at the first row that is not confirmed, or before
// the next row once the operator has asked to stop.
#pragma once

#include <cstdint>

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
