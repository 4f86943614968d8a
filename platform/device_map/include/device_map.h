// device_map.h — the serial ports Windows lists as present: the values of
// HKLM\HARDWARE\DEVICEMAP\SERIALCOMM, where every driver that makes a port
// (a motherboard's COM1, a USB adapter's COM12) names it. Read fresh on each
// call: an adapter comes and goes with its cable.
#pragma once

#include <string>
#include <vector>

namespace devicemap {

// The names ("COM3", "COM12"), UTF-8, in the map's order; none when the map
// cannot be read.
std::vector<std::string> SerialPortNames();

}  // namespace devicemap
