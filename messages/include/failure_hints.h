// failure_hints.h — what a failed command means for the operator and what to
// do about it: the line that the window adds under "Ошибка выполнения
// команды" and that fplogo-cli prints (and gives as `hint`).
#pragma once

#include <QString>
#include <cstdint>

namespace messages {

// The message shown instead of "Таймаут" when the device itself went away.
// DEVICE is the device the port was opened on: a network one loses its connection.
QString DeviceLostMessage(const QString& device = {});

// Where the operator reads the hint, so that it names only what can be done
// there: the window's buttons, or fplogo-cli's commands.
enum class HintFor { window, cli };

struct Failure {
    uint32_t status = 0;    // RetData.Status of the failed command
    bool portLost = false;  // the device went away (PortLost)
    // A logo run: the protocol's number of the row that failed (from 0) and
    // the rows of the logo. -1 for a single command.
    int failedRow = -1;
    int totalRows = 0;
    int port = 0;    // COM<port>; 0 when the device was named by its path
    QString device;  // the device the port maps to
    int32_t baud = 0;
    HintFor where = HintFor::window;
};

// "запустите «Программировать» ещё раз", or the command that does it.
QString RunProgramAgain(HintFor where);

// The row that failed and what the printer now holds, then what to check for
// this failure; lines joined by '\n', empty when there is nothing to add.
QString FailureHint(const Failure& failure);

}  // namespace messages
