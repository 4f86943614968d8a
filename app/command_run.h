// command_run.h — one printer command off the window thread; the progress
// dialog appears only when the command takes longer than half a second.
#pragma once

#include <QString>
#include <functional>

class QWidget;

// Runs `command` (one call of a command builder) and returns once it has
// ended; `task` tells the operator in the progress dialog what is under way.
// False when the operator cancelled the command before its reply came.
bool RunPrinterCommand(QWidget* window, const QString& task, const std::function<void()>& command);
