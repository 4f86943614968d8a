// Which failures of a port mean that its device has gone for good, and which
// that another program holds it: in the errno space both backends report in.
#include "comm.h"

#include <system_errors.h>

#include <cerrno>

namespace comm {

// EIO: the line was hung up (the far end of a pseudo-terminal closed, a USB
// adapter pulled out while open; on Windows a general failure of the driver);
// ENXIO and ENODEV: the device behind the port no longer exists. A plain
// time-out (0) or a port that never opened (EBADF) is no loss of a device.
// errors::ConnectionLost: a network port's connection ended while in use,
// which is the same loss to the operator.
bool DeviceGone(int error) {
    return error == EIO || error == ENXIO || error == ENODEV || error == errors::ConnectionLost;
}

// The exclusive lock (or TIOCEXCL) of another holder refuses with EBUSY; so
// does, mapped, a COM port Windows refuses to a second handle.
// A serial server that serves another client is held the same way.
bool HeldByAnother(int error) { return error == EBUSY || error == errors::ServerBusy; }

}  // namespace comm
