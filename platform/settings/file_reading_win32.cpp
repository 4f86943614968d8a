// Reading a settings file into fixed storage on Windows, and whether a file
// lies in this user's own profile.
#include "settings.h"
#include "windows_paths.h"

#include <knownfolders.h>

#include <cerrno>
#include <cwctype>

namespace settings {

ReadOutcome ReadFile(const char* path, FileText& text, int& error) {
    text.length = 0;
    error = 0;
    // Backup semantics so that a folder opens too, and is told apart below.
    const HANDLE file = ::CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD code = ::GetLastError();
        if (code == ERROR_FILE_NOT_FOUND) return ReadOutcome::Missing;
        // A missing folder on the way is as good as no file; a file in the
        // folder's place is the ENOTDIR of the readers' contract.
        if (code == ERROR_PATH_NOT_FOUND) {
            std::wstring folder = Wide(path);
            while (!folder.empty()) {
                const std::size_t slash = folder.find_last_of(L"\\/");
                if (slash == std::wstring::npos) break;
                folder.resize(slash);
                const DWORD attributes = ::GetFileAttributesW(folder.c_str());
                if (attributes == INVALID_FILE_ATTRIBUTES) continue;
                if (attributes & FILE_ATTRIBUTE_DIRECTORY) return ReadOutcome::Missing;
                error = ENOTDIR;
                return ReadOutcome::Failed;
            }
            return ReadOutcome::Missing;
        }
        error = ErrnoOf(code);
        return ReadOutcome::Failed;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    LARGE_INTEGER size{};
    // Only a disk file: a pipe or a device put in the file's place is refused.
    if (::GetFileType(file) != FILE_TYPE_DISK)
        error = EINVAL;
    else if (!::GetFileInformationByHandle(file, &information))
        error = ErrnoOf(::GetLastError());
    else if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        error = EISDIR;
    else if (!::GetFileSizeEx(file, &size))
        error = ErrnoOf(::GetLastError());
    else if (static_cast<unsigned long long>(size.QuadPart) > FileLimit)
        error = EFBIG;
    while (error == 0 && text.length < FileLimit) {
        DWORD got = 0;
        if (!::ReadFile(file, text.bytes + text.length, static_cast<DWORD>(FileLimit - text.length), &got, nullptr)) {
            error = ErrnoOf(::GetLastError());
            break;
        }
        if (got == 0) break;
        text.length += got;
    }
    if (error == 0 && text.length == FileLimit) {  // grown past the limit since it was measured
        char more;
        DWORD got = 0;
        if (::ReadFile(file, &more, 1, &got, nullptr) && got > 0) error = EFBIG;
    }
    ::CloseHandle(file);
    if (error != 0) {
        text.length = 0;
        return ReadOutcome::Failed;
    }
    return ReadOutcome::Read;
}

// Windows has no owner-only mode bits to check; what keeps others out is the
// profile: its folders are the user's alone unless somebody changed that on
// purpose. So a password is taken from a file whose real location (links
// followed) lies inside this user's profile folder.
bool IsOwnerOnly(const char* path) {
    const std::wstring profile = Wide(KnownFolder(FOLDERID_Profile));
    if (profile.empty()) return false;
    const HANDLE file = ::CreateFileW(Wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    wchar_t real[32768];
    const DWORD length = ::GetFinalPathNameByHandleW(file, real, 32768, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    ::CloseHandle(file);
    if (length == 0 || length >= 32768) return false;
    std::wstring location(real, length);
    if (location.rfind(L"\\\\?\\", 0) == 0) location.erase(0, 4);
    if (location.size() <= profile.size() + 1) return false;
    for (std::size_t i = 0; i < profile.size(); ++i)
        if (std::towlower(location[i]) != std::towlower(profile[i])) return false;
    return location[profile.size()] == L'\\';
}

}  // namespace settings
