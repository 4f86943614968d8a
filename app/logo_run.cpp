/*
 * Sends a logo's rows one command at a time and counts those confirmed. ProgramLogoRows hands the
 * sendRows lambda to RunLinkWork, which returns only once it has ended, so the lambda can use the
 * caller's locals by reference. The first refusal, error or cancellation stops the loop, and the
 * outcome tells which it was.
 */
#include "logo_run.h"

#include "Unit1.h"
#include "link_work.h"
#include "progress_dialog.h"

namespace {

QString rowStep(int row, int total) { return QStringLiteral("Строка %1 из %2").arg(row + 1).arg(total); }

}  // namespace

LogoRunOutcome ProgramLogoRows(TForm1& form, const std::string& password, const std::vector<std::string>& rows) {
    const int total = static_cast<int>(rows.size());
    // AllConfirmed stands unless an early return replaces it; with no rows the outcome is 0 of 0.
    LogoRunOutcome outcome{LogoRunOutcome::End::AllConfirmed, 0, total};
    ProgressDialog progress(&form);

    // Runs on the link's thread; the dialog hears of each row on the window thread.
    auto sendRows = [&] {
        for (int row = 0; row < total; ++row) {
            if (AbandonRequested()) {
                outcome.end = LogoRunOutcome::End::Cancelled;
                return;
            }
            // Queued, so the link's thread does not wait for the dialog; the counts are copied
            // because the loop may have moved on by then.
            QMetaObject::invokeMethod(
                &progress,
                [&progress, row, total, confirmed = outcome.confirmed] {
                    progress.SetStep(rowStep(row, total));
                    progress.SetDone(confirmed, total);
                },
                Qt::QueuedConnection);
            // Cleared for each row, as the check after the wait takes any error counted for this
            // row's.
            form.ErrorCount = 0;
            form.Pending = 1;
            const int32_t accepted =
                LoadLogoRow(nullptr, PrinterResultsx, 0, password.c_str(), row, rows[static_cast<size_t>(row)].c_str());
            // A refused command delivers no result; going on would end in a
            // false "Успешно!".
            if (accepted == -1) {
                outcome.end = LogoRunOutcome::End::RowFailed;
                return;
            }
            // Asked before ErrorCount, so that an abandoned wait ends as Cancelled even when an
            // error was counted too.
            if (WaitAbandoned()) {
                outcome.end = LogoRunOutcome::End::Cancelled;
                return;
            }
            if (Form1->ErrorCount > 0) {
                outcome.end = LogoRunOutcome::End::RowFailed;
                return;
            }
            ++outcome.confirmed;
        }
    };
    RunLinkWork(&form, sendRows, {&progress, std::chrono::milliseconds{0}});
    return outcome;
}

QString InterruptedRunMessage(const LogoRunOutcome& outcome) {
    return QStringLiteral("Программирование прервано: подтверждено %1 из %2 строк.").arg(outcome.confirmed).arg(outcome.total);
}
