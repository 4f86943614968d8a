// device_offer.h — a serial device that no COM port stands for, made one:
// whether a text the operator typed names a device, which COM name to give
// it, and the name to keep for it in the settings. For the window's offer
// «Использовать <устройство> как COM<n>» (after the search, for a device
// typed into the port box, after a port failure) and for fplogo-cli's advice.
#pragma once

#include "port_survey.h"

#include <QString>
#include <string>

namespace messages {

// Whether TEXT names a device to open rather than a COM name of the list:
// a serial server's name (rfc2217://HOST:PORT, socket://HOST:PORT); on Linux
// a path (/dev/ttyUSB0); on Windows COM<n> above the list (COM12) or a name
// in the device namespace (\\.\COM3). The one place that
// decides it: the port box and --port both ask here.
bool IsDeviceName(const std::string& text);

// Whether the device DEVICE names is there, without opening it: on Linux a
// file of that path, on Windows a present port or a device of the system; a
// server's name always (only a connection can tell).
bool DeviceNamed(const std::string& device, const comm::PortSurvey& survey);

// Whether COM<port>'s own device is there: on Linux one of the serial devices
// found (a ttyS placeholder without a UART is not), on Windows a present port;
// a server's name always.
bool ComDeviceThere(const comm::ComPort& port, const comm::PortSurvey& survey);

// Whether the window may write COM<port>: FPLOGO_COM<port> does not map it
// (the window never overrides the environment).
bool MayRemap(const comm::ComPort& port);

// The first COM name that may be remapped and whose own device is not there;
// 0 when there is none (then the operator picks one).
int FreeComPort(const comm::PortSurvey& survey);

// The name to keep in the settings for DEVICE: its stable name when the
// survey found it under one (the by-id link on Linux), else DEVICE as given.
std::string DeviceNameToKeep(const std::string& device, const comm::PortSurvey& survey);

// The per-user settings file by its path on this system ("" when there is
// none), for the texts that tell where a mapping goes.
QString SettingsFileShown();

}  // namespace messages
