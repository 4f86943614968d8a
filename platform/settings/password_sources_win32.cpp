// Where the password setting's files are on Windows: the per-user file, the
// defaults beside the program, then %PROGRAMDATA%\fplogo\fplogo-defaults.conf
// (the machine's, for every user; an installer puts it there).
#include "settings.h"
#include "windows_paths.h"

#include <knownfolders.h>

namespace settings {

PasswordSources StandardPasswordSources(const std::string& programFolder) {
    PasswordSources sources;
    sources.userFile = UserFilePath();
    if (!programFolder.empty()) sources.besideProgram = programFolder + "\\fplogo-defaults.conf";
    const std::string programData = KnownFolder(FOLDERID_ProgramData);
    if (!programData.empty()) sources.systemDefaults = programData + "\\fplogo\\fplogo-defaults.conf";
    return sources;
}

}  // namespace settings
