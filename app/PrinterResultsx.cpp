// PrinterResultsx.cpp — the result callback: keeps the result on the main
// window and reports the first error flag of its status word.
#include "Unit1.h"

#include "status_messages.h"

void PrinterResultsx(RetData& result) {
    Form1->LastResult = result;
    Form1->Pending -= 1;
    // A wait the operator abandoned is no silence of the printer: the work
    // that was cancelled tells the operator what became of it.
    if (WaitAbandoned()) return;
    if (const char* message = StatusMessage(result.Status)) {
        ShowMessage(QString::fromUtf8(message));
        Form1->ErrorCount += 1;
    }
}
