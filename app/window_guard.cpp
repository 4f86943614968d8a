#include "window_guard.h"

#include "vcl_dialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QWidget>
#include <algorithm>
#include <iterator>

namespace {

// Everything by which an operator makes a window do something.
constexpr QEvent::Type OperatorInput[] = {
    QEvent::MouseButtonPress,
    QEvent::MouseButtonRelease,
    QEvent::MouseButtonDblClick,
    QEvent::Wheel,
    QEvent::KeyPress,
    QEvent::KeyRelease,
    QEvent::Shortcut,
    QEvent::ShortcutOverride,
    QEvent::ContextMenu,
    QEvent::TouchBegin,
    QEvent::TouchUpdate,
    QEvent::TouchEnd,
    QEvent::DragEnter,
    QEvent::DragMove,
    QEvent::Drop,
};

bool IsOperatorInput(QEvent::Type type) {
    return std::find(std::begin(OperatorInput), std::end(OperatorInput), type) != std::end(OperatorInput);
}

}  // namespace

WindowGuard::WindowGuard(QWidget* window, QString howToEnd) : window_(window), howToEnd_(std::move(howToEnd)) {
    // On the application, so that input to every control of the window is
    // seen before the control gets it.
    QApplication::instance()->installEventFilter(this);
}

WindowGuard::~WindowGuard() { QApplication::instance()->removeEventFilter(this); }

bool WindowGuard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Close) {
        event->ignore();
        ShowMessage(QStringLiteral("Окно нельзя закрыть, пока идёт обмен с принтером"), howToEnd_);
        return true;
    }
    if (!IsOperatorInput(event->type())) return false;
    const auto* widget = qobject_cast<const QWidget*>(watched);
    return widget && widget->window() == window_;
}
