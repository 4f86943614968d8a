#include "interruption.h"

#include "printer_link.h"

#include <csignal>

namespace {

// Async-signal-safe: the link's request to abandon is an atomic flag and a
// write to a pipe, and it stays until cleared, so an interruption before a
// transaction, during one or between two is never lost.
void NoteInterruption(int) { AbandonWait(); }

}  // namespace

void CatchInterruptions() {
    struct sigaction action {};
    action.sa_handler = NoteInterruption;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // Blocked by whoever started us, an interruption would wait unseen until
    // the end of the run; one that is already pending arrives here, before
    // anything is sent.
    sigset_t interruptions;
    sigemptyset(&interruptions);
    sigaddset(&interruptions, SIGINT);
    sigaddset(&interruptions, SIGTERM);
    sigprocmask(SIG_UNBLOCK, &interruptions, nullptr);
}
