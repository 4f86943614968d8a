#include "settings.h"
#include "system_problems.h"
#include "windows_paths.h"

#include <device_map.h>
#include <regular_file.h>

#include <cstdint>
#include <limits>

namespace settings {

std::string WhyPasswordIgnored(const std::string& path) {
    files::RegularFile file;
    if (file.Open(path.c_str(), std::numeric_limits<int64_t>::max()) != 0) return {};
    if (file.WhoMayRead() != files::Privacy::OwnerOnly)
        return "пароль не используется: файл лежит не в папке профиля этого пользователя, где только он может его "
               "читать";
    return {};
}

// The nearest part of the path that is there tells the two apart.
bool FileInTheWayOfMissing(const char* path) {
    std::wstring folder = Wide(path);
    while (!folder.empty()) {
        const std::size_t slash = folder.find_last_of(L"\\/");
        if (slash == std::wstring::npos) return false;
        folder.resize(slash);
        const DWORD attributes = ::GetFileAttributesW(folder.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) continue;
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    }
    return false;
}

namespace {

// Whether the system's device map lists NAME as a present port, as it lists
// every port a driver has made (a USB adapter's COM12 among them), whether or
// not the name is also a DOS device.
bool PresentPort(const std::string& name) {
    for (const std::string& port : devicemap::SerialPortNames())
        if (_stricmp(port.c_str(), name.c_str()) == 0) return true;
    return false;
}

}  // namespace

// Nothing is opened: a device name ("COM12", "\\.\COM12") is looked up among
// the ports of the device map and the system's devices, anything else as a file.
std::string WhyDeviceMissing(int port, std::string_view device) {
    std::string name(device);
    if (name.rfind("\\\\.\\", 0) == 0) name.erase(0, 4);
    if (PresentPort(name)) return {};
    char target[1024];
    if (::QueryDosDeviceA(name.c_str(), target, sizeof target) != 0) return {};
    if (::GetFileAttributesW(Wide(std::string(device)).c_str()) != INVALID_FILE_ATTRIBUTES) return {};
    return "устройства " + std::string(device) + " для COM" + std::to_string(port) + " нет (ошибка Windows " +
           std::to_string(::GetLastError()) + ")";
}

}  // namespace settings
