/*
 * Lets tests on the window thread measure stalls of its event loop and see what the progress
 * dialog shows. The dialog and its parts are found by object name among the application's
 * top-level widgets, afresh on each call, so no pointer outlives the dialog. ProgressRecorder
 * instead listens to the application's events and so also catches steps that pass between two
 * looks. The screenshot helpers do nothing unless FPLOGO_SHOTS is set.
 */
#include "window_watch.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include "ui_input.h"
#include "vcl_dialogs.h"

#include <QProcess>
#include <QTimer>

EventLoopGaps::EventLoopGaps(int periodMs) {
    ticker_.setTimerType(Qt::PreciseTimer);
    ticker_.setInterval(periodMs);
    QObject::connect(&ticker_, &QTimer::timeout, [this] {
        const qint64 now = clock_.nsecsElapsed();
        // Nanoseconds to milliseconds: ticks at 5,000,000 and 47,000,000 ns make a gap of 42 ms.
        longestMs_ = std::max(longestMs_, (now - lastTickNs_) / 1e6);
        lastTickNs_ = now;
    });
}

void EventLoopGaps::start() {
    clock_.start();
    // The clock restarts at zero, so the first gap runs from start() itself, and a second run
    // forgets the first one's longest.
    lastTickNs_ = 0;
    longestMs_ = 0;
    ticker_.start();
}

void EventLoopGaps::stop() { ticker_.stop(); }

QDialog* ShownProgress() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("progress") && widget->isVisible())
            return qobject_cast<QDialog*>(widget);
    return nullptr;
}

QString ProgressStep() {
    QDialog* dialog = ShownProgress();
    return dialog ? dialog->findChild<QLabel*>(QStringLiteral("step"))->text() : QString();
}

QString ProgressBar() {
    QDialog* dialog = ShownProgress();
    if (!dialog) return {};
    const auto* bar = dialog->findChild<QProgressBar*>(QStringLiteral("bar"));
    return QStringLiteral("%1/%2").arg(bar->value()).arg(bar->maximum());
}

bool ClickProgressCancel() {
    QDialog* dialog = ShownProgress();
    if (!dialog) return false;
    ui::MouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cancel")), Qt::LeftButton);
    return true;
}

// A filter on the application object sees events for every object in its thread, so the recorder
// can exist before the dialog does.
ProgressRecorder::ProgressRecorder() { QApplication::instance()->installEventFilter(this); }

ProgressRecorder::~ProgressRecorder() { QApplication::instance()->removeEventFilter(this); }

bool ProgressRecorder::eventFilter(QObject* watched, QEvent* event) {
    // The step line repaints whenever its text changes, and the dialog shows
    // itself once; both pass here on the window thread.
    if (watched->objectName() == QLatin1String("progress") && event->type() == QEvent::Show) everShown_ = true;
    if (watched->objectName() == QLatin1String("step") && event->type() == QEvent::Paint) {
        const QString text = static_cast<QLabel*>(watched)->text();
        // Only a repeat of the last text is dropped: paints of A, A, B, A record A, B, A.
        if (!text.isEmpty() && (steps_.isEmpty() || steps_.back() != text)) steps_ << text;
    }
    // False lets the event go on to its widget.
    return false;
}

void ScreenShot(const QString& name) {
    const QByteArray folder = qgetenv("FPLOGO_SHOTS");
    if (folder.isEmpty()) return;
    ui::Wait(300);  // drawn by the X server before it is taken
    QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                 QString::fromLocal8Bit(folder) + '/' + name + ".png"});
}

void ShowMessageForScreenShot(const QString& text, const QString& detail, const QString& name) {
    if (qEnvironmentVariableIsEmpty("FPLOGO_SHOTS")) return;
    SetMessageHook({});
    // Set before ShowMessage, so that it can fire from the event loop while the box is open.
    QTimer::singleShot(500, [name] {
        ScreenShot(name);
        if (QWidget* box = QApplication::activeModalWidget()) box->close();
    });
    ShowMessage(text, detail);
}
