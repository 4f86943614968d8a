// The serial ports of a Windows machine: the present COM ports from the
// system's SERIALCOMM device map, with their names and makers from the Ports
// device class. Nothing is opened, so whether a port may be opened, and who
// holds it, stay unknown.
#include "port_survey.h"

#include <device_map.h>
#include <settings.h>
#include <wide_text.h>

#include <windows.h>
#include <devguid.h>
#include <setupapi.h>

#include <algorithm>
#include <map>
#include <string>

namespace comm {
namespace {

// The number of "COM<n>", or 0.
int ComNumber(const std::string& name) {
    if (name.size() < 4 || _strnicmp(name.c_str(), "COM", 3) != 0) return 0;
    int number = 0;
    for (std::size_t i = 3; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9' || number > 100000) return 0;
        number = number * 10 + (name[i] - '0');
    }
    return number;
}

struct PortLabel {
    std::string maker;
    std::string product;
};

std::string DeviceProperty(HDEVINFO devices, SP_DEVINFO_DATA& device, DWORD property) {
    wchar_t text[512];
    DWORD type = 0;
    if (!::SetupDiGetDeviceRegistryPropertyW(devices, &device, property, &type, reinterpret_cast<BYTE*>(text),
                                             sizeof text - sizeof(wchar_t), nullptr) ||
        type != REG_SZ)
        return {};
    text[511] = L'\0';
    return text::Utf8(text);
}

// Each present device of the Ports class by its port name: its friendly name
// ("USB-SERIAL CH340 (COM3)") and maker.
std::map<std::string, PortLabel> PortLabels() {
    std::map<std::string, PortLabel> labels;
    const HDEVINFO devices = ::SetupDiGetClassDevsW(&GUID_DEVCLASS_PORTS, nullptr, nullptr, DIGCF_PRESENT);
    if (devices == INVALID_HANDLE_VALUE) return labels;
    SP_DEVINFO_DATA device{};
    device.cbSize = sizeof device;
    for (DWORD index = 0; ::SetupDiEnumDeviceInfo(devices, index, &device); ++index) {
        const HKEY key = ::SetupDiOpenDevRegKey(devices, &device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_READ);
        if (key == INVALID_HANDLE_VALUE) continue;
        wchar_t portName[64];
        DWORD bytes = sizeof portName - sizeof(wchar_t);
        DWORD type = 0;
        const bool named = ::RegQueryValueExW(key, L"PortName", nullptr, &type, reinterpret_cast<BYTE*>(portName),
                                              &bytes) == ERROR_SUCCESS &&
                           type == REG_SZ;
        ::RegCloseKey(key);
        if (!named) continue;
        portName[bytes / sizeof(wchar_t)] = L'\0';
        labels[text::Utf8(portName)] = {DeviceProperty(devices, device, SPDRP_MFG),
                                        DeviceProperty(devices, device, SPDRP_FRIENDLYNAME)};
    }
    ::SetupDiDestroyDeviceInfoList(devices);
    return labels;
}

// The device's name without the device namespace ("\\.\COM3" is "COM3").
std::string BareName(const std::string& device) { return device.rfind("\\\\.\\", 0) == 0 ? device.substr(4) : device; }

// Whether the system has a device of this name, without opening it: a port
// the device map lists is there, as for Windows itself; any other name is
// looked up among the devices and files.
bool DeviceExists(const std::string& device, const std::vector<std::string>& presentPorts) {
    const std::string name = BareName(device);
    for (const std::string& port : presentPorts)
        if (_stricmp(port.c_str(), name.c_str()) == 0) return true;
    char target[1024];
    if (::QueryDosDeviceA(name.c_str(), target, sizeof target) != 0) return true;
    return ::GetFileAttributesA(device.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

std::vector<SerialDevice> FindSerialDevices(const SystemRoots&) {
    const std::map<std::string, PortLabel> labels = PortLabels();
    std::vector<SerialDevice> found;
    for (const std::string& port : devicemap::SerialPortNames()) {
        SerialDevice device;
        device.path = port;
        if (const auto label = labels.find(port); label != labels.end()) {
            device.maker = label->second.maker;
            device.product = label->second.product;
        }
        device.accessKnown = false;
        found.push_back(std::move(device));
    }
    std::sort(found.begin(), found.end(), [](const SerialDevice& a, const SerialDevice& b) {
        const int left = ComNumber(a.path);
        const int right = ComNumber(b.path);
        return left != right ? left < right : a.path < b.path;
    });
    return found;
}

std::vector<std::vector<DeviceHolder>> FindHolders(const std::string&, const std::vector<std::string>& paths) {
    return std::vector<std::vector<DeviceHolder>>(paths.size());
}

std::vector<ComPort> DescribeComPorts() {
    const std::vector<std::string> present = devicemap::SerialPortNames();
    std::vector<ComPort> ports;
    for (int port = settings::FirstComPort; port <= settings::LastComPort; ++port) {
        PortMapping mapping;
        const bool mapped = MapPort(port, mapping);
        ComPort described;
        described.port = port;
        described.device = mapping.device;
        described.source = mapping.source;
        described.settingsFile = mapping.settingsFile;
        described.settingsLine = mapping.settingsLine;
        described.settingsError = mapping.settingsError;
        described.exists = mapped && DeviceExists(mapping.device, present);
        ports.push_back(std::move(described));
    }
    return ports;
}

PortSurvey SurveyPorts(const SystemRoots& roots) { return {DescribeComPorts(), FindSerialDevices(roots)}; }

}  // namespace comm
