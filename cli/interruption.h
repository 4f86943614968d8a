// interruption.h — Ctrl-C (SIGINT) and SIGTERM during a run of fplogo-cli.
//
// A frame on the line is never cut in half: the handler only notes the
// request and asks the link to abandon the wait for a reply in progress (the
// frame has been written whole by then); the row loop looks at the note
// between rows and sends nothing more.
#pragma once

// From here on SIGINT and SIGTERM are noted instead of ending the process.
void CatchInterruptions();

// True once SIGINT or SIGTERM has arrived.
bool Interrupted();
