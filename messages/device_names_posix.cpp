// Linux: a device is named by its path; a COM port's device counts as there
// when the survey found it, since /dev holds ttyS nodes with no UART behind.
#include "device_names.h"

#include <filesystem>

#include <sys/stat.h>

namespace messages {

bool IsLocalDeviceName(const std::string& text) { return text.size() > 1 && text[0] == '/'; }

bool LocalDeviceNamed(const std::string& device, const comm::PortSurvey&) {
    struct stat info {};
    return ::stat(device.c_str(), &info) == 0;
}

bool LocalComDeviceThere(const comm::ComPort& port, const comm::PortSurvey& survey) {
    if (!port.exists || port.device.empty()) return false;
    std::error_code error;
    const std::filesystem::path real = std::filesystem::canonical(port.device, error);
    if (error) return false;
    for (const comm::SerialDevice& device : survey.devices) {
        std::error_code other;
        if (std::filesystem::canonical(device.path, other) == real && !other) return true;
    }
    return false;
}

}  // namespace messages
