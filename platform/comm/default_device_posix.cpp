#include "default_device.h"

#include <cstdio>

namespace comm {

// The n-th on-board serial port.
bool DefaultDevice(int32_t port, char* device, std::size_t size) {
    const int written = std::snprintf(device, size, "/dev/ttyS%d", port - 1);
    return written > 0 && static_cast<std::size_t>(written) < size;
}

}  // namespace comm
