// Reading a settings file into fixed storage on Windows, through the one
// reader of regular files.
#include "settings.h"
#include "windows_paths.h"

#include <regular_file.h>

#include <cerrno>
#include <cstdint>

namespace settings {
namespace {

// Windows says "no such path" both for a folder on the way that is missing,
// which is as good as no file, and for a file in a folder's place, the
// ENOTDIR of the readers' contract: the nearest part of the path that is
// there tells them apart.
bool FileInTheWay(const char* path) {
    std::wstring folder = Wide(path);
    while (!folder.empty()) {
        const std::size_t slash = folder.find_last_of(L"\\/");
        if (slash == std::wstring::npos) return false;
        folder.resize(slash);
        const DWORD attributes = ::GetFileAttributesW(folder.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) continue;
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    }
    return false;
}

}  // namespace

ReadOutcome ReadFile(const char* path, FileText& text, int& error) {
    text.length = 0;
    text.ownerOnly = false;
    files::RegularFile file;
    error = file.Open(path, FileLimit);
    if (error == ENOENT) {
        if (FileInTheWay(path)) {
            error = ENOTDIR;
            return ReadOutcome::Failed;
        }
        error = 0;
        return ReadOutcome::Missing;
    }
    int64_t length = 0;
    if (error == 0) error = file.ReadAll(text.bytes, FileLimit, length);
    if (error != 0) return ReadOutcome::Failed;
    text.length = static_cast<std::size_t>(length);
    text.ownerOnly = file.WhoMayRead() == files::Privacy::OwnerOnly;
    return ReadOutcome::Read;
}

}  // namespace settings
