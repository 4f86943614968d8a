// Where the per-user settings file is on Windows: %APPDATA%\fplogo\fplogo.conf,
// the roaming application-data folder as the shell knows it.
#include "settings.h"
#include "windows_paths.h"

#include <knownfolders.h>

#include <cstring>

namespace settings {

bool UserFilePath(char (&path)[PATH_MAX]) {
    path[0] = '\0';
    const std::string folder = KnownFolder(FOLDERID_RoamingAppData);
    if (folder.empty()) return false;
    const std::string file = folder + "\\fplogo\\fplogo.conf";
    if (file.size() >= sizeof path) return false;
    std::memcpy(path, file.c_str(), file.size() + 1);
    return true;
}

std::string UserFilePath() {
    char path[PATH_MAX];
    UserFilePath(path);
    return path;
}

}  // namespace settings
