/*
 * Sends the rows of a logo one at a time and stops at the first that fails or when the operator
 * cancels. Each row passes a cancel check, is sent through the caller's function and is judged
 * from its return value and status. The counts are kept in one outcome, which the caller also sees
 * after each confirmed row.
 */
#include "row_run.h"

#include "printer_link.h"
#include "status_messages.h"

namespace common {

RowVerdict JudgeRow(int32_t accepted, uint32_t status) {
    // A refused row delivers no result and sends nothing; going on would end
    // in a false "Успешно!".
    if (accepted == -1) return RowVerdict::Failed;
    // Asked before the status is looked at: once the wait is given up, the status is no answer to
    // this row.
    if (WaitAbandoned()) return RowVerdict::Abandoned;
    return StatusMessage(status) == nullptr ? RowVerdict::Confirmed : RowVerdict::Failed;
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
        // Counts rows that went out, whatever their reply. If row 10 comes back with an error
        // status, sent has grown by 11 and confirmed by 10.
        if (run.last.accepted != -1) ++run.sent;
        switch (JudgeRow(run.last.accepted, run.last.status)) {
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
    return run;
}

}  // namespace common
