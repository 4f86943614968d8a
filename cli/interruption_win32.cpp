// Ctrl-C and Ctrl-Break during a run of fplogo-cli on Windows. The console
// calls the handler on a thread of its own: it asks the link to abandon, as
// the signal handler does elsewhere; the request stays until cleared.
#include "interruption.h"

#include "printer_link.h"

#include <windows.h>

namespace {

BOOL WINAPI NoteInterruption(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;  // closing and log-off end the process
    AbandonWait();
    return TRUE;
}

}  // namespace

void CatchInterruptions() { ::SetConsoleCtrlHandler(NoteInterruption, TRUE); }
