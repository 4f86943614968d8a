// link_work.h — the printer link's work runs on a thread of its own, so that
// the window stays alive (repaints, answers the desktop, shows progress)
// while a command waits for the printer, 5 s for a silent one and minutes for
// a busy one.
//
// One piece of work at a time, one command at a time: the window that started
// the work takes no input until it has ended, so nothing else can reach the
// link meanwhile. Messages the work shows (ShowMessage) appear on the window
// thread in the order the work shows them, and the work goes on only once
// each has been closed.
#pragma once

#include <QString>
#include <chrono>
#include <functional>

class ProgressDialog;
class QWidget;

// How a piece of work shows itself. Without a dialog nothing is shown.
struct WorkView {
    ProgressDialog* dialog = nullptr;
    // The dialog appears only when the work lasts longer than this.
    std::chrono::milliseconds showAfter{0};
};

// Runs `work` on a thread of its own and returns once it has ended, serving
// the window thread's events meanwhile. `window` takes no input and refuses
// to close until then. The link's request to abandon is cleared before the
// work starts; "Отмена" makes it: the wait under way ends, and every command
// the work sends afterwards sends nothing (AbandonRequested tells the work to
// stop).
void RunLinkWork(QWidget* window, const std::function<void()>& work, const WorkView& view = {});
