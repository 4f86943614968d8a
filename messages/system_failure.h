// system_failure.h — what differs between the systems in telling why a port
// did not open: how the system numbers its error, what gives a user the
// rights to a port, and where a COM port's device is set. One version for
// each system; the reasons themselves are told once (port_failure.cpp).
#pragma once

#include <QString>

namespace messages {

// ERROR (the errno space) in Russian, with NATIVE, the system's own number
// for it, in brackets.
QString SystemErrorText(int error, int native);

// What gives a user the rights to a serial port; empty where the system has
// no such step.
QString PortRightsHint();

// Where the device of COM<PORT> is checked and set.
QString PortMappingHint(int port);

}  // namespace messages
