// command_outcome.h — what the printer link delivered for the last command
// fplogo-cli issued, through the result callback.
#pragma once

#include "printer_link.h"
#include "row_run.h"

#include <QString>
#include <cstdint>

struct CommandOutcome {
    uint32_t status = 0;            // RetData.Status
    const char* message = nullptr;  // the printer's message (UTF-8); nullptr: no error
    bool abandoned = false;         // the wait was given up on an interruption: no fault of the printer
    printing::RowVerdict verdict = printing::RowVerdict::Failed;  // of the reply, as printing::JudgeReply judged it
};

// The result callback of every command fplogo-cli issues, the one place the
// link hands it a result back: the reply judged once (printing::JudgeReply).
void RecordOutcome(RetData& result);

// The outcome recorded since the last call, then forgets it.
CommandOutcome TakeOutcome();

// What the tool says when the link refuses a command and sends nothing.
QString LinkRefused();
