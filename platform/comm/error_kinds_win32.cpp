// Which failures of a COM port mean that its device has gone for good, and
// which that another program holds it.
#include "comm.h"

#include <windows.h>

namespace comm {

// A USB adapter pulled out while open fails its reads and writes with one of
// these; a plain time-out (0) or a port that never opened is no loss.
bool DeviceGone(int error) {
    return error == ERROR_DEVICE_REMOVED || error == ERROR_BAD_COMMAND || error == ERROR_GEN_FAILURE ||
           error == ERROR_DEVICE_NOT_CONNECTED;
}

// Windows refuses a COM port another handle holds (share mode 0) with
// "access denied", or a sharing violation.
bool HeldByAnother(int error) { return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION; }

}  // namespace comm
