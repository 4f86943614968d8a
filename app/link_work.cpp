/*
 * Runs the work on a second thread while a local event loop keeps the window thread serving
 * events, then joins the thread; the guard covers the whole call.
 */
#include "link_work.h"

#include "printer_link.h"
#include "progress_dialog.h"
#include "window_guard.h"

#include <QEventLoop>
#include <QTimer>
#include <thread>

void RunLinkWork(QWidget* window, const std::function<void()>& work, const WorkView& view) {
    WindowGuard guard(window, view.dialog ? QStringLiteral("Дождитесь окончания или нажмите «Отмена».")
                                          : QStringLiteral("Дождитесь окончания команды."));
    QEventLoop loop;
    QTimer showing;
    if (view.dialog) {
        showing.setSingleShot(true);
        QObject::connect(&showing, &QTimer::timeout, view.dialog, [&] { view.dialog->show(); });
        showing.start(view.showAfter);
        view.dialog->OnCancel = [] { AbandonWait(); };
    }

    ClearAbandon();  // an earlier piece of work's "Отмена" is not this one's

    // The captured locals outlive the thread because of the join. The quit is queued, so work that
    // ends before exec() begins still stops the loop. `work` must not throw: that would end the
    // program.
    std::thread worker([&] {
        work();
        QMetaObject::invokeMethod(
            &loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();

    if (view.dialog) {
        view.dialog->OnCancel = {};
        view.dialog->hide();
    }
}
