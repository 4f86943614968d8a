#include "system_problems.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace settings {
namespace {

std::string Mode(mode_t mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%03o", static_cast<unsigned>(mode & 0777));
    return text;
}

}  // namespace

std::string WhyPasswordIgnored(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return {};
    if (info.st_uid != ::geteuid())
        return "the password is ignored: the file belongs to another user (uid " + std::to_string(info.st_uid) + ")";
    if ((info.st_mode & 077) != 0)
        return "the password is ignored: other users can read or change this file (mode " + Mode(info.st_mode) +
               "); run: chmod 600 " + path;
    return {};
}

std::string WhyDeviceMissing(int port, std::string_view device) {
    struct stat info {};
    if (::stat(std::string(device).c_str(), &info) != 0)
        return "the device " + std::string(device) + " of COM" + std::to_string(port) + " does not exist (" +
               std::strerror(errno) + ")";
    return {};
}

}  // namespace settings
