// Where the password setting's files are on Windows: the per-user file, the
// defaults beside the program, then %PROGRAMDATA%\fplogo\fplogo-defaults.conf
// (the machine's, for every user; setup.exe puts it there, an administrator
// writes it), then defaults\fplogo-defaults.conf in the program folder (the
// MSI's shipped defaults: the MSI never touches the machine's file, so that
// an upgrade or removal cannot lose what the administrator wrote).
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
    if (!programFolder.empty()) sources.shippedDefaults = programFolder + "\\defaults\\fplogo-defaults.conf";
    return sources;
}

}  // namespace settings
