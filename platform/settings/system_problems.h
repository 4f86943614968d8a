// system_problems.h — the checks of a settings file that ask the system:
// whose the file is, whether a port's device is there. One file per system.
#pragma once

#include <string>
#include <string_view>

namespace settings {

// Why a password in the per-user file at PATH is not used, or "" when it is.
std::string WhyPasswordIgnored(const std::string& path);

// Why the DEVICE a line gives COM<port> is not there, or "" when it is.
std::string WhyDeviceMissing(int port, std::string_view device);

// Whether a file stands where a folder on the way to PATH should be, when
// opening PATH said "no such file": POSIX says ENOTDIR itself, while Windows
// says "no such path" both for that and for a missing folder, which is as
// good as no file.
bool FileInTheWayOfMissing(const char* path);

}  // namespace settings
