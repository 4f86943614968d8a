// logo_run.h — what the window shows of programming a logo: the row under
// way in the progress dialog, and how the run ended.
#pragma once

#include <QString>

class ProgressDialog;

struct LogoRunOutcome {
    enum class End { AllConfirmed, RowFailed, Cancelled };
    End end;
    int confirmed;  // rows the printer answered without an error
    int total;
    bool rowInFlight = false;  // cancelled while a row's reply was awaited: that row may be stored
};

// "Строка row+1 из total" with `confirmed` rows done; callable from the
// link's thread, the dialog hears of it on the window thread.
void ShowRowUnderWay(ProgressDialog& progress, int row, int confirmed, int total);
