// Ctrl-C and Ctrl-Break during a run of fplogo-cli on Windows. The console
// calls the handler on a thread of its own: it notes the request and asks the
// link to abandon the wait in progress, as the signal handler does elsewhere.
#include "interruption.h"

#include "printer_link.h"

#include <windows.h>

#include <atomic>

namespace {

std::atomic<bool> InterruptionNoted{false};

BOOL WINAPI NoteInterruption(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;  // closing and log-off end the process
    InterruptionNoted.store(true);
    AbandonWait();
    return TRUE;
}

}  // namespace

void CatchInterruptions() { ::SetConsoleCtrlHandler(NoteInterruption, TRUE); }

bool Interrupted() { return InterruptionNoted.load(); }
