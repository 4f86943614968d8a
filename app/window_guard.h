// window_guard.h — keeps the main window still while the printer link works
// off the window thread: the window goes on repainting, but takes no input
// and cannot be closed.
#pragma once

#include <QObject>
#include <QString>

class QWidget;

// For its lifetime, mouse, keyboard and touch input aimed at `window` (or any
// control on it) is dropped, and every request to close it is refused with a
// message saying why (`howToEnd` tells the operator how the work ends). Input
// to other windows (the progress dialog, message boxes) passes.
class WindowGuard : public QObject {
public:
    WindowGuard(QWidget* window, QString howToEnd);
    ~WindowGuard() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    QString howToEnd_;
};
