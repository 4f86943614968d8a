/*
 * Posts one call to the dialog's thread and returns at once; the numbers travel by value, row 5
 * shown as 6.
 */
#include "row_progress.h"

#include "progress_dialog.h"

void ShowRowUnderWay(ProgressDialog& progress, int row, int confirmed, int total) {
    QMetaObject::invokeMethod(
        &progress,
        [&progress, row, confirmed, total] {
            progress.SetStep(QStringLiteral("Строка %1 из %2").arg(row + 1).arg(total));
            progress.SetDone(confirmed, total);
        },
        Qt::QueuedConnection);
}
