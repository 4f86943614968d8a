// Where the per-user settings file is.
#include "settings.h"

#include <cstdio>
#include <cstdlib>

namespace settings {

namespace {

// Below the configuration folder, whichever it is.
constexpr char InConfigFolder[] = "fplogo/fplogo.conf";

}  // namespace

bool UserFilePath(char (&path)[PATH_MAX]) {
    path[0] = '\0';
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    int written;
    // A relative XDG_CONFIG_HOME would name another file in every folder the
    // program is started from; the base-directory rules say to ignore it.
    if (configHome != nullptr && configHome[0] == '/')
        written = std::snprintf(path, sizeof path, "%s/%s", configHome, InConfigFolder);
    else if (home != nullptr && home[0] != '\0')
        written = std::snprintf(path, sizeof path, "%s/.config/%s", home, InConfigFolder);
    else
        return false;
    if (written < 0 || static_cast<std::size_t>(written) >= sizeof path) {
        path[0] = '\0';
        return false;
    }
    return true;
}

std::string UserFileAsWritten() { return std::string("~/.config/") + InConfigFolder; }

}  // namespace settings
