// device_names.h — what a device's name is on this system, and whether the
// device is there: device_names_posix.cpp or device_names_win32.cpp. The
// network names, alike on both, are read in device_offer.cpp before these
// are asked.
#pragma once

#include "device_offer.h"

namespace messages {

// Whether TEXT names a local device rather than a COM name of the list.
bool IsLocalDeviceName(const std::string& text);

// Whether the local device DEVICE names is there, without opening it.
bool LocalDeviceNamed(const std::string& device, const comm::PortSurvey& survey);

// Whether COM<port>'s own local device is there.
bool LocalComDeviceThere(const comm::ComPort& port, const comm::PortSurvey& survey);

}  // namespace messages
