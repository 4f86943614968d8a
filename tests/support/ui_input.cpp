/*
 * Imitates mouse and keyboard by sending Qt events straight to a widget, and waits by running the
 * event loop. Events are delivered synchronously: a call returns after the widget's handlers have,
 * so a click that opens a modal dialog returns only when it closes. Presses and releases share the
 * set of held buttons, which moves report too, so a press, moves and a release make a drag.
 * Effects that Qt posts for later need one of the wait functions.
 */
#include "ui_input.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace ui {

namespace {

Qt::MouseButtons pressedButtons;  // between a press and its release, as a mouse has them

// The point (-1, -1) stands for the widget's centre.
QPoint At(QWidget* widget, QPoint pos) { return pos == QPoint(-1, -1) ? widget->rect().center() : pos; }

void SendMouse(QEvent::Type type, QWidget* widget, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
               QPoint pos) {
    const QPointF local = At(widget, pos);
    // The event carries both the local and the screen position, as handlers may use either.
    QMouseEvent event(type, local, widget->mapToGlobal(local), button, pressedButtons, modifiers);
    QApplication::sendEvent(widget, &event);
}

// The text a key types on its own, as a keyboard delivers it.
QString KeyText(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // With Ctrl, Alt or Meta held the key is a command and types nothing.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return {};
    switch (key) {
    case Qt::Key_Return: return QStringLiteral("\r");
    case Qt::Key_Enter: return QStringLiteral("\r");
    case Qt::Key_Tab: return QStringLiteral("\t");
    case Qt::Key_Escape: return QString(QChar(0x1b));
    case Qt::Key_Backspace: return QString(QChar(0x08));
    case Qt::Key_Space: return QStringLiteral(" ");
    default: break;
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return QString(QChar('0' + (key - Qt::Key_0)));
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        const char letter = static_cast<char>('a' + (key - Qt::Key_A));
        // Shift picks the capital: Key_C gives "c" alone and "C" with Shift.
        return QString(QChar(modifiers & Qt::ShiftModifier ? letter - 'a' + 'A' : letter));
    }
    return {};
}

// Both cases of a letter share one key code, so 'q' and 'Q' give Key_Q; the event's text tells
// them apart.
Qt::Key KeyOf(QChar c) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) return Qt::Key(Qt::Key_0 + (c.unicode() - '0'));
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) return Qt::Key(Qt::Key_A + (c.unicode() - 'a'));
    if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) return Qt::Key(Qt::Key_A + (c.unicode() - 'A'));
    if (c == QLatin1Char(' ')) return Qt::Key_Space;
    return Qt::Key_unknown;
}

// The widget has to outlive the press, since the release goes to it as well.
void SendKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &release);
}

}  // namespace

void MousePress(QWidget* widget, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos) {
    // Added before sending: in Qt a press event's buttons() already includes the button pressed.
    pressedButtons |= button;
    SendMouse(QEvent::MouseButtonPress, widget, button, modifiers, pos);
}

void MouseRelease(QWidget* widget, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos) {
    // Removed before sending: a release event's buttons() no longer includes the button let go.
    pressedButtons &= ~Qt::MouseButtons(button);
    SendMouse(QEvent::MouseButtonRelease, widget, button, modifiers, pos);
}

void MouseClick(QWidget* widget, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos) {
    MousePress(widget, button, modifiers, pos);
    MouseRelease(widget, button, modifiers, pos);
}

// A move is caused by no button, hence NoButton; those held are still reported through buttons().
void MouseMove(QWidget* widget, QPoint pos) { SendMouse(QEvent::MouseMove, widget, Qt::NoButton, {}, pos); }

void KeyClick(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    SendKey(widget, key, modifiers, KeyText(key, modifiers));
}

void KeyClicks(QWidget* widget, const QString& text) {
    // Characters without a key code here, such as Cyrillic letters, go as Key_unknown. Their text
    // still arrives, and that is what text fields insert.
    for (QChar c : text) SendKey(widget, KeyOf(c), {}, QString(c));
}

void Wait(int ms) {
    const QDeadlineTimer deadline(ms);
    // The body comes first, so Wait(0) still handles the events already pending.
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents,
                                        static_cast<int>(qMax<qint64>(deadline.remainingTime(), 0)));
        // processEvents does not delete objects given to deleteLater(), so that is asked for
        // separately; otherwise closed dialogs could linger through the test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } while (!deadline.hasExpired());
}

bool WaitFor(const std::function<bool()>& done, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    // The condition is tested first, so one that already holds returns without handling an event.
    while (!done()) {
        // One last look, as the final round of events may have met the condition just as time ran
        // out.
        if (deadline.hasExpired()) return done();
        // Short slices of at most 10 ms let the condition be tested again soon.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

bool WaitForWindowActive(QWidget* widget, int timeoutMs) {
    // A child widget may be passed: its top-level window is the one checked.
    return WaitFor([widget] { return widget->window()->isActiveWindow(); }, timeoutMs);
}

bool WaitForWindowExposed(QWidget* widget, int timeoutMs) {
    return WaitFor(
        [widget] {
            // windowHandle() is null until the native window has been created, which counts as not
            // yet exposed.
            const QWindow* window = widget->window()->windowHandle();
            return window && window->isExposed();
        },
        timeoutMs);
}

}  // namespace ui
