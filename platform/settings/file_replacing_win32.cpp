// Folders and the renamed-in file of a settings file on Windows. Both take the
// access rules of the folder they are made in: the per-user file lies in the
// user's own profile, which is the user's alone (the rule a password from it
// is read under), so nothing is set on them here. The new text is on the disk
// before MoveFileExW puts it in the old file's place.
#include "file_replacing.h"
#include "windows_paths.h"

#include <system_errors.h>

#include <cerrno>
#include <string>

namespace settings {
namespace {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool MakeFolder(const std::wstring& folder, int& error) {
    const DWORD attributes = ::GetFileAttributesW(folder.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) return true;
        error = ENOTDIR;
        return false;
    }
    const DWORD code = ::GetLastError();
    if (code != ERROR_FILE_NOT_FOUND && code != ERROR_PATH_NOT_FOUND) {
        error = errors::FromWindows(code);
        return false;
    }
    std::size_t end = folder.size();
    while (end > 0 && IsSeparator(folder[end - 1])) --end;
    const std::size_t slash = folder.find_last_of(L"\\/", end == 0 ? 0 : end - 1);
    if (slash != std::wstring::npos && slash > 0 && !MakeFolder(folder.substr(0, slash), error)) return false;
    if (::CreateDirectoryW(folder.c_str(), nullptr)) return true;
    if (::GetLastError() == ERROR_ALREADY_EXISTS) return MakeFolder(folder, error);  // made meanwhile, or a file
    error = errors::FromWindows(::GetLastError());
    return false;
}

bool WriteAll(HANDLE file, const std::string& text, int& error) {
    std::size_t done = 0;
    while (done < text.size()) {
        DWORD written = 0;
        if (!::WriteFile(file, text.data() + done, static_cast<DWORD>(text.size() - done), &written, nullptr)) {
            error = errors::FromWindows(::GetLastError());
            return false;
        }
        done += written;
    }
    return true;
}

bool Succeeded(BOOL result, int& error) {
    if (result) return true;
    error = errors::FromWindows(::GetLastError());
    return false;
}

}  // namespace

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/");
    if (slash == std::string::npos) return ".";
    // "C:\conf" is in "C:\", not in "C:" (the drive's current folder).
    if (slash == 0 || (slash == 2 && path[1] == ':')) return path.substr(0, slash + 1);
    return path.substr(0, slash);
}

bool MakeFolders(const std::string& folder, int& error) { return MakeFolder(Wide(folder), error); }

bool ReplaceFileText(const std::string& folder, const std::string& path, const std::string& text, int& error) {
    std::wstring prefix = Wide(folder);
    if (!prefix.empty() && !IsSeparator(prefix.back())) prefix += L'\\';
    prefix += L".fplogo.conf." + std::to_wstring(::GetCurrentProcessId()) + L'.';
    std::wstring temporary;
    HANDLE file = INVALID_HANDLE_VALUE;
    // A name nobody has: another writer of the same folder takes another one.
    for (unsigned attempt = ::GetTickCount(); file == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = prefix + std::to_wstring(attempt);
        file = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS) {
            error = errors::FromWindows(::GetLastError());
            return false;
        }
    }
    bool done = WriteAll(file, text, error) && Succeeded(::FlushFileBuffers(file), error);
    if (!::CloseHandle(file) && done) done = Succeeded(FALSE, error);
    done = done && Succeeded(::MoveFileExW(temporary.c_str(), Wide(path).c_str(),
                                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH),
                             error);
    if (!done) ::DeleteFileW(temporary.c_str());
    return done;
}

}  // namespace settings
