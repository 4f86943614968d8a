// Windows: a device is a COM port beyond the list (COM12) or a name in the
// device namespace (\\.\COM3); a COM port's device is there when the system
// has it.
#include "device_names.h"

#include <settings.h>

#include <windows.h>

namespace messages {

namespace {

// The number of "COM<n>" in any letter case, or 0.
int ComNumber(const std::string& name) {
    if (name.size() < 4 || name.size() > 9) return 0;
    if ((name[0] | 0x20) != 'c' || (name[1] | 0x20) != 'o' || (name[2] | 0x20) != 'm' || name[3] == '0') return 0;
    int number = 0;
    for (std::size_t i = 3; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return 0;
        number = number * 10 + (name[i] - '0');
    }
    return number;
}

}  // namespace

bool IsLocalDeviceName(const std::string& text) {
    constexpr std::string_view deviceNamespace = "\\\\.\\";
    if (text.starts_with(deviceNamespace)) return ComNumber(text.substr(deviceNamespace.size())) > 0;
    return ComNumber(text) > settings::LastComPort;
}

bool LocalDeviceNamed(const std::string& device, const comm::PortSurvey& survey) {
    const std::string name = device.starts_with("\\\\.\\") ? device.substr(4) : device;
    for (const comm::SerialDevice& found : survey.devices)
        if (_stricmp(found.path.c_str(), name.c_str()) == 0) return true;
    char target[1024];
    return ::QueryDosDeviceA(name.c_str(), target, sizeof target) != 0;
}

bool LocalComDeviceThere(const comm::ComPort& port, const comm::PortSurvey&) { return port.exists; }

}  // namespace messages
