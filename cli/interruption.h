// interruption.h — an interruption during a run of fplogo-cli: Ctrl-C
// (SIGINT) and SIGTERM on Linux, Ctrl-C and Ctrl-Break on Windows's console.
//
// A frame on the line is never cut in half: the handler only asks the link to
// abandon. The wait for a reply in progress ends (its frame has been written
// whole by then), every later command sends nothing, and the row loop stops
// at the next row.
#pragma once

// From here on an interruption (SIGINT and SIGTERM; on Windows Ctrl-C and
// Ctrl-Break) is noted instead of ending the process.
void CatchInterruptions();
