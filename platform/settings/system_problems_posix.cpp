#include "system_problems.h"

#include <os_error_text.h>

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
        return "пароль не используется: файл принадлежит другому пользователю (uid " + std::to_string(info.st_uid) + ")";
    if ((info.st_mode & 077) != 0)
        return "пароль не используется: файл могут читать или менять другие пользователи (права " +
               Mode(info.st_mode) + "); выполните: chmod 600 " + path;
    return {};
}

std::string WhyDeviceMissing(int port, std::string_view device) {
    struct stat info {};
    if (::stat(std::string(device).c_str(), &info) != 0)
        return "устройства " + std::string(device) + " для COM" + std::to_string(port) + " нет: " + OsErrorText(errno);
    return {};
}

}  // namespace settings
