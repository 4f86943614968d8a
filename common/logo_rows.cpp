#include "logo_rows.h"

#include "printer_link.h"
#include "status_messages.h"

RowVerdict JudgeRow(int32_t accepted, uint32_t status) {
    // A refused row delivers no result and sends nothing; going on would end
    // in a false "Успешно!".
    if (accepted == -1) return RowVerdict::Failed;
    // Asked before the status, so a row whose wait was given up is never counted as confirmed.
    if (WaitAbandoned()) return RowVerdict::Abandoned;
    return StatusMessage(status) == nullptr ? RowVerdict::Confirmed : RowVerdict::Failed;
}

bool MaySendNextRow() { return !AbandonRequested(); }
