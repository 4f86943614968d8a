#include "windows_paths.h"

#include <shlobj.h>

namespace settings {

std::string KnownFolder(const GUID& id) {
    // The shell allocates this string, and it has to be freed whether or not the call succeeds;
    // freeing null does nothing.
    PWSTR folder = nullptr;
    std::string path;
    if (::SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &folder) == S_OK) path = Utf8(folder);
    ::CoTaskMemFree(folder);
    return path;
}

}  // namespace settings
