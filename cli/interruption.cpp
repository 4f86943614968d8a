/*
 * Signal handling for a run: the handler only sets a flag and asks the link to abandon its wait,
 * and Interrupted() lets ordinary code read that flag later.
 */
#include "interruption.h"

#include "printer_link.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t InterruptionNoted = 0;

// Async-signal-safe, both of it.
void NoteInterruption(int) {
    InterruptionNoted = 1;
    AbandonWait();
}

}  // namespace

void CatchInterruptions() {
    // Zeroed flags leave SA_RESTART out, so a blocking read or poll can end with EINTR instead of
    // resuming.
    struct sigaction action {};
    action.sa_handler = NoteInterruption;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool Interrupted() { return InterruptionNoted != 0; }
