#include "interruption.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t InterruptionNoted = 0;

void NoteInterruption(int) { InterruptionNoted = 1; }

}  // namespace

void CatchInterruptions() {
    struct sigaction action {};
    action.sa_handler = NoteInterruption;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool Interrupted() { return InterruptionNoted != 0; }
