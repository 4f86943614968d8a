// ui_input.h — a person's mouse and keyboard on the tool's widgets, for the
// window's tests on every platform the window runs on (Qt's test library is
// not there on each): real QMouseEvent and QKeyEvent objects delivered
// through QApplication, as a click or a key press reaches the widget, and
// bounded waits that keep the event loop running.
#pragma once

#include <QPoint>
#include <QString>
#include <Qt>

#include <functional>

class QWidget;

namespace ui {

// At POS in WIDGET's coordinates; the centre when POS is not given.
void MousePress(QWidget* widget, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {},
                QPoint pos = QPoint(-1, -1));
void MouseRelease(QWidget* widget, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {},
                  QPoint pos = QPoint(-1, -1));
void MouseClick(QWidget* widget, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {},
                QPoint pos = QPoint(-1, -1));
// The pointer moved to POS, with the buttons pressed since the last press.
void MouseMove(QWidget* widget, QPoint pos = QPoint(-1, -1));

// One key pressed and released, carrying the text the key types.
void KeyClick(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = {});
// Each character of TEXT typed in turn (any character, as a keyboard of any
// layout delivers it).
void KeyClicks(QWidget* widget, const QString& text);

// Runs the event loop for MS milliseconds.
void Wait(int ms);
// Runs the event loop until DONE is true (true) or TIMEOUTMS have passed
// (false).
bool WaitFor(const std::function<bool()>& done, int timeoutMs = 5000);
// Until WIDGET's window is the active window, or is shown on the screen.
bool WaitForWindowActive(QWidget* widget, int timeoutMs = 5000);
bool WaitForWindowExposed(QWidget* widget, int timeoutMs = 5000);

}  // namespace ui
