// port_choice.h — a connection that failed, with the serial devices found
// offered in the port's place.
#pragma once

#include "port_descriptions.h"
#include "port_survey.h"

#include <QString>

// Where the window looks for serial devices; tests hand in a made-up tree.
void SetDeviceRoots(const comm::SystemRoots& roots);
const comm::SystemRoots& DeviceRoots();

// Shows "Невозможно подключить порт" with `reason`. When serial devices are
// present, lists them and offers "Использовать <device> как COM<port>" for
// each, unless FPLOGO_COM<port> maps the port (the window never overrides
// the environment). A device taken is written as COM<port>=<its stable name>
// to the per-user settings. Returns true when that was done: the port now
// maps to the device taken, and the caller connects again.
bool ReportPortFailure(int port, const QString& reason);
