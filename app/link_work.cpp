#include "link_work.h"

#include "printer_link.h"
#include "progress_dialog.h"
#include "window_guard.h"

#include <QEventLoop>
#include <QTimer>
#include <thread>

namespace {

// After "Отмена" the wait is abandoned again at this pace until the work has
// ended: a request that lands just as the work accepts its next command
// would otherwise be forgotten by the link, and that command waited out.
constexpr std::chrono::milliseconds AbandonAgainEvery{20};

}  // namespace

void RunLinkWork(QWidget* window, const std::function<void()>& work, const WorkView& view) {
    WindowGuard guard(window, view.dialog ? QStringLiteral("Дождитесь окончания или нажмите «Отмена».")
                                          : QStringLiteral("Дождитесь окончания команды."));
    QEventLoop loop;
    QTimer showing;
    QTimer abandoning;
    if (view.dialog) {
        showing.setSingleShot(true);
        QObject::connect(&showing, &QTimer::timeout, view.dialog, [&] { view.dialog->show(); });
        showing.start(view.showAfter);
        QObject::connect(&abandoning, &QTimer::timeout, [] { AbandonWait(); });
        view.dialog->OnCancel = [&] {
            view.cancel->store(true);
            AbandonWait();
            abandoning.start(AbandonAgainEvery);
        };
    }

    std::thread worker([&] {
        work();
        QMetaObject::invokeMethod(&loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();

    if (view.dialog) {
        view.dialog->OnCancel = {};
        view.dialog->hide();
    }
}
