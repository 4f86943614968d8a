// interruption.h — Ctrl-C (SIGINT) and SIGTERM during a run of fplogo-cli.
//
// A frame on the line is never cut in half: the handler only asks the link to
// abandon. The wait for a reply in progress ends (its frame has been written
// whole by then), every later command sends nothing, and the row loop stops
// at the next row.
#pragma once

// From here on SIGINT and SIGTERM are noted instead of ending the process.
void CatchInterruptions();
