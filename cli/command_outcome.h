// command_outcome.h — what the printer link delivered for the last command
// fplogo-cli issued, through the result callback.
#pragma once

#include "printer_link.h"

#include <cstdint>

struct CommandOutcome {
    bool delivered = false;         // the link called back
    uint32_t status = 0;            // RetData.Status
    const char* message = nullptr;  // the printer's message (UTF-8); nullptr: no error
};

// The result callback of every command fplogo-cli issues.
void RecordOutcome(RetData& result);

// The outcome recorded since the last call, then forgets it.
CommandOutcome TakeOutcome();
