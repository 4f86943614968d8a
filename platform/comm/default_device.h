// default_device.h — the device a COM port stands for when nothing maps it:
// the one piece of the port-name mapping that differs between systems.
#pragma once

#include <cstddef>
#include <cstdint>

namespace comm {

// Writes the device of COM<port> (port >= 1) into DEVICE. False when it does
// not fit.
bool DefaultDevice(int32_t port, char* device, std::size_t size);

}  // namespace comm
