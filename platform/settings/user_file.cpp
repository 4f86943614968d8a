// The per-user settings file's path as a string, from each system's own
// fixed-storage lookup (user_file_posix.cpp, user_file_win32.cpp).
#include "settings.h"

namespace settings {

std::string UserFilePath() {
    char path[PATH_MAX];
    UserFilePath(path);
    return path;
}

}  // namespace settings
