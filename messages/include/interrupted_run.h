// interrupted_run.h — what a logo run stopped by the operator ("Отмена" in
// the window, Ctrl-C for fplogo-cli) has left in the printer, worded once for
// both.
#pragma once

#include "failure_hints.h"

#include <QString>

namespace messages {

struct InterruptedRun {
    int confirmed = 0;         // rows the printer confirmed, the first ones
    int total = 0;             // rows of the logo
    bool rowInFlight = false;  // the next row went out whole and its reply was not awaited
    HintFor where = HintFor::window;
};

// The rows confirmed, that the row in flight may be stored as well, that the
// logo in the printer is incomplete and how to program it again; when nothing
// went out, that the printer keeps its logo.
QString InterruptedRunHint(const InterruptedRun& run);

// "Программирование прервано: подтверждено N из M строк." — the window's
// headline above the hint.
QString InterruptedRunHeadline(const InterruptedRun& run);

}  // namespace messages
