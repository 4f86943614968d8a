// port_descriptions.h — what a COM port stands for and what a serial device
// is, in words for the operator: the window's port tooltips and its offer of
// found devices, and fplogo-cli ports.
#pragma once

#include "port_survey.h"

#include <QString>

namespace messages {

// The device a COM port maps to, where that mapping comes from (the
// variable, the settings file and its line, the default), and whether the
// device is there; three lines.
QString PortMappingHint(const comm::ComPort& port);

// Why COM<port> maps to no device when the per-user settings file at `file`
// is there but cannot be read (`error`, as the settings reader gives it):
// no default device stands in for what the file may name.
QString UnreadableSettingsText(int port, const std::string& file, int error);

// A found device and what stands in its way: the path and maker on the
// first line, then one indented line for each of its stable name, missing
// rights and holders.
QString SerialDeviceDescription(const comm::SerialDevice& device);

}  // namespace messages
