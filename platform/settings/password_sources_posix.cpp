// Where the password setting's files are on Linux.
#include "settings.h"

namespace settings {

PasswordSources StandardPasswordSources(const std::string& programFolder) {
    PasswordSources sources;
    sources.userFile = UserFilePath();
    if (!programFolder.empty()) sources.besideProgram = programFolder + "/fplogo-defaults.conf";
    sources.systemDefaults = FPLOGO_DEFAULTS_DIR "/fplogo-defaults.conf";
    return sources;
}

}  // namespace settings
