#include "device_offer.h"

#include "device_names.h"

#include <network_names.h>

#include <settings.h>

#include <filesystem>

namespace messages {

namespace {

// The same device under two names (a by-id link and its tty) is one device.
std::string RealPath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path real = std::filesystem::canonical(path, error);
    return error ? path : real.string();
}

bool IsNetworkName(const std::string& text) {
    return comm::ReadDeviceName(text.c_str(), nullptr) == comm::DeviceNameKind::Network;
}

}  // namespace

// A server's name is a device to open as well; whether the server is there
// only a connection can tell, so it counts as there.
bool IsDeviceName(const std::string& text) { return IsNetworkName(text) || IsLocalDeviceName(text); }

bool DeviceNamed(const std::string& device, const comm::PortSurvey& survey) {
    return IsNetworkName(device) || LocalDeviceNamed(device, survey);
}

// A COM name mapped to a server keeps it: it is never offered for another device.
bool ComDeviceThere(const comm::ComPort& port, const comm::PortSurvey& survey) {
    return IsNetworkName(port.device) || LocalComDeviceThere(port, survey);
}

bool MayRemap(const comm::ComPort& port) { return port.source != comm::MappingSource::Environment; }

int FreeComPort(const comm::PortSurvey& survey) {
    for (const comm::ComPort& port : survey.comPorts)
        if (MayRemap(port) && !ComDeviceThere(port, survey)) return port.port;
    return 0;
}

std::string DeviceNameToKeep(const std::string& device, const comm::PortSurvey& survey) {
    const std::string real = RealPath(device);
    for (const comm::SerialDevice& found : survey.devices)
        if (found.path == device || RealPath(found.path) == real) return found.NameToKeep();
    return device;
}

QString SettingsFileShown() { return QString::fromUtf8(settings::UserFilePath()); }

}  // namespace messages
