#include "settings.h"
#include "system_problems.h"
#include "windows_paths.h"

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

// Nothing is opened: a device name ("COM12", "\\.\COM12") is looked up among
// the system's devices, anything else as a file.
std::string WhyDeviceMissing(int port, std::string_view device) {
    std::string name(device);
    if (name.rfind("\\\\.\\", 0) == 0) name.erase(0, 4);
    char target[1024];
    if (::QueryDosDeviceA(name.c_str(), target, sizeof target) != 0) return {};
    if (::GetFileAttributesW(Wide(std::string(device)).c_str()) != INVALID_FILE_ATTRIBUTES) return {};
    return "устройства " + std::string(device) + " для COM" + std::to_string(port) + " нет (ошибка Windows " +
           std::to_string(::GetLastError()) + ")";
}

}  // namespace settings
