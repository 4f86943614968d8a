#include "default_device.h"

#include <cstdio>

namespace comm {

// The system's own name, with the device prefix that COM10 and above need.
bool DefaultDevice(int32_t port, char* device, std::size_t size) {
    const int written = std::snprintf(device, size, "\\\\.\\COM%d", static_cast<int>(port));
    return written > 0 && static_cast<std::size_t>(written) < size;
}

}  // namespace comm
