// PrinterResultsx.cpp — the result callback: keeps the result on the main
// window and reports the first error flag of its status word.
#include "Unit1.h"

#include "failure_hints.h"
#include "status_messages.h"

void PrinterResultsx(RetData& result) {
    Form1->LastResult = result;
    Form1->Pending -= 1;
    // A wait the operator abandoned is no silence of the printer: the work
    // that was cancelled tells the operator what became of it.
    if (WaitAbandoned()) return;
    // A device that has gone is no slow printer: told as such, not as "Таймаут".
    if (PortLost()) {
        ShowMessage(common::DeviceLostMessage(QString::fromLocal8Bit(PortDevicePath())));
        Form1->ErrorCount += 1;
        return;
    }
    if (const char* message = common::StatusMessage(result.Status)) {
        ShowMessage(QString::fromUtf8(message));
        Form1->ErrorCount += 1;
    }
}
