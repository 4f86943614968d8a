// status_messages.h — what the operator is told for the printer's status flag
// word (RetData.Status): the window shows it in a message box, fplogo-cli
// prints it. One table for both, so the two never word a printer error apart.
#pragma once

#include <cstdint>

namespace messages {

// The message (UTF-8) of the first flag of STATUS that has one, in the order
// the flags are tested; nullptr when none is set, and the command then counts
// as done. Flags without a message (0x00000080, 0x00000400, ...) never make
// an error.
const char* StatusMessage(uint32_t status);

}  // namespace messages
