/*
 * Words what a stopped logo run left in the printer, from the count of confirmed rows and the row
 * whose reply was not awaited. The hint tells apart a printer still holding its old logo and one
 * holding part of the new one; the headline gives just the counts.
 */
#include "interrupted_run.h"

#include "russian_plural.h"

namespace messages {

namespace {

// Row numbers for people count from 1.
QString Confirmed(const InterruptedRun& run) {
    // None and one are worded apart, because a range would read "1–0" or "1–1".
    if (run.confirmed == 0) return QStringLiteral("Ни одна строка не подтверждена");
    if (run.confirmed == 1) return QStringLiteral("Подтверждена строка 1 из %1").arg(run.total);
    return QStringLiteral("Подтверждены строки 1–%1 из %2").arg(run.confirmed).arg(run.total);
}

}  // namespace

QString InterruptedRunHint(const InterruptedRun& run) {
    // Stopped before the first row went out: the printer's logo is the old one, whole.
    if (run.confirmed == 0 && !run.rowInFlight)
        return QStringLiteral("Ни одна строка не отправлена: логотип в принтере прежний.");
    QString text = Confirmed(run);
    // The row in flight is the one right after the confirmed ones: 4 confirmed makes it row 5.
    // With none confirmed it is row 1, and "тоже" is left out, as no other row was stored.
    if (run.rowInFlight)
        text += QStringLiteral(", строка %1 могла записаться%2")
                    .arg(run.confirmed + 1)
                    .arg(run.confirmed > 0 ? QStringLiteral(" тоже") : QString());
    return text + QStringLiteral(": логотип в принтере неполный, ") + RunProgramAgain(run.where) + QLatin1Char('.');
}

QString InterruptedRunHeadline(const InterruptedRun& run) {
    return QStringLiteral("Программирование прервано: подтверждено %1 из %2.")
        .arg(run.confirmed)
        .arg(OfCount(run.total, Rows));
}

}  // namespace messages
