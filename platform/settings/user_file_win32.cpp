// Where the per-user settings file is on Windows: %APPDATA%\fplogo\fplogo.conf,
// the roaming application-data folder as the shell knows it.
#include "settings.h"
#include "windows_paths.h"

#include <knownfolders.h>

#include <cstring>

namespace settings {

namespace {

// Below the roaming application-data folder.
constexpr char InAppData[] = "\\fplogo\\fplogo.conf";

}  // namespace

bool UserFilePath(char (&path)[PATH_MAX]) {
    path[0] = '\0';
    const std::string folder = KnownFolder(FOLDERID_RoamingAppData);
    if (folder.empty()) return false;
    const std::string file = folder + InAppData;
    if (file.size() >= sizeof path) return false;
    std::memcpy(path, file.c_str(), file.size() + 1);
    return true;
}

std::string UserFileAsWritten() { return std::string("%APPDATA%") + InAppData; }

}  // namespace settings
