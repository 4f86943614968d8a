/*
 * Sends a logo row by row, each row's verdict deciding whether the next one goes. JudgeReply makes
 * the verdict from a result, sendRow hands it back in a RowSent, and RunLogoRows keeps the tally.
 */
#include "row_run.h"

#include "printer_link.h"
#include "status_messages.h"

namespace printing {

ReplyJudgement JudgeReply(const RetData& result) {
    // Asked before the status is read, so an abandoned wait is never reported as a printer error
    // or a confirmation.
    if (WaitAbandoned()) return {RowVerdict::Abandoned, nullptr};
    const char* message = messages::StatusMessage(result.Status);
    return {message == nullptr ? RowVerdict::Confirmed : RowVerdict::Failed, message};
}

bool MaySendNextRow() { return !AbandonRequested(); }

LogoRunOutcome RunLogoRows(int total, const std::function<RowSent(int row)>& sendRow,
                           const std::function<void(const LogoRunOutcome& sofar)>& rowConfirmed) {
    LogoRunOutcome run;
    run.total = total;
    for (int row = 0; row < total; ++row) {
        if (!MaySendNextRow()) {
            run.end = LogoRunOutcome::End::Cancelled;
            return run;
        }
        run.last = sendRow(row);
        // Counted before the verdict: if the wait for row 5 is abandoned, sent is 6 and confirmed
        // is 5.
        if (run.last.accepted != -1) ++run.sent;
        // A refused row delivers no result and sends nothing; going on would
        // end in a false "Успешно!".
        switch (run.last.accepted == -1 ? RowVerdict::Failed : run.last.verdict) {
        case RowVerdict::Confirmed:
            ++run.confirmed;
            if (rowConfirmed) rowConfirmed(run);
            continue;
        case RowVerdict::Failed:
            run.end = LogoRunOutcome::End::RowFailed;
            run.failedRow = row;
            return run;
        // Sent whole, its reply no longer awaited.
        case RowVerdict::Abandoned: run.end = LogoRunOutcome::End::Cancelled; return run;
        }
    }
    // A total of 0 also ends here, as AllConfirmed with nothing sent.
    return run;
}

}  // namespace printing
