#include "system_problems.h"

#include <os_error_text.h>
#include <regular_file.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace settings {
namespace {

// Keeps the nine permission bits as three octal digits, the form chmod takes: 0100644 gives "644".
std::string Mode(mode_t mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%03o", static_cast<unsigned>(mode & 0777));
    return text;
}

}  // namespace

// Asked of the open file, as the password setting asks it.
std::string WhyPasswordIgnored(const std::string& path) {
    files::RegularFile file;
    // No reason is given when the opening fails; FindProblems reports an unreadable file itself
    // before it asks here.
    if (file.Open(path.c_str(), std::numeric_limits<int64_t>::max()) != 0) return {};
    switch (file.WhoMayRead()) {
    case files::Privacy::OwnerOnly: return {};
    case files::Privacy::OtherOwner:
        return "пароль не используется: файл принадлежит другому пользователю (uid " + std::to_string(file.Owner()) +
               ")";
    case files::Privacy::OpenToOthers: break;
    }
    return "пароль не используется: файл могут читать или менять другие пользователи (права " + Mode(file.Mode()) +
           "); выполните: chmod 600 " + path;
}

std::string WhyDeviceMissing(int port, std::string_view device) {
    struct stat info {};
    if (::stat(std::string(device).c_str(), &info) != 0)
        return "устройства " + std::string(device) + " для COM" + std::to_string(port) +
               " нет: " + errors::OsErrorText(errno);
    return {};
}

// open() says ENOTDIR itself when a file stands in a folder's place.
bool FileInTheWayOfMissing(const char*) { return false; }

}  // namespace settings
