// PrinterResultsx.cpp — the window's result callback, the one place the link
// hands a result back to the window: keeps the result and its judgement
// (printing::JudgeReply, the one judgement of a reply) on the main window, and
// reports the first error flag of its status word.
#include "Unit1.h"

#include "failure_hints.h"

void PrinterResultsx(RetData& result) {
    Form1->LastResult = result;
    Form1->LastJudgement = printing::JudgeReply(result);
    Form1->Pending -= 1;
    // A wait the operator abandoned is no silence of the printer: the work
    // that was cancelled tells the operator what became of it.
    if (Form1->LastJudgement.verdict == printing::RowVerdict::Abandoned) return;
    // A device that has gone is no slow printer: told as such, not as "Таймаут".
    if (PortLost()) {
        ShowMessage(messages::DeviceLostMessage(QString::fromUtf8(PortDevicePath())));
        Form1->ErrorCount += 1;
        return;
    }
    if (const char* message = Form1->LastJudgement.message) {
        ShowMessage(QString::fromUtf8(message));
        Form1->ErrorCount += 1;
    }
}
