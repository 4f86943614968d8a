// Which failures of a tty mean that its device has gone for good, and which
// that another program holds it.
#include "comm.h"

#include <cerrno>

namespace comm {

// EIO: the tty was hung up (the far end of a pseudo-terminal closed, a USB
// adapter pulled out while open); ENXIO and ENODEV: the device behind the
// descriptor no longer exists. A plain time-out (0) or a port that never
// opened (EBADF) is no loss of a device.
bool DeviceGone(int error) { return error == EIO || error == ENXIO || error == ENODEV; }

// The exclusive lock (or TIOCEXCL) of another holder refuses with EBUSY.
bool HeldByAnother(int error) { return error == EBUSY; }

}  // namespace comm
