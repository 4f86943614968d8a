// The folders of a settings file on Windows. They take the access rules of
// the folder they are made in: the per-user file lies in the user's own
// profile, which is the user's alone (the rule a password from it is read
// under), so nothing is set on them here. The file itself is written whole by
// files::WriteWhole. A folder that cannot be made is told as any file's
// failure is (files::ErrorText), with the Windows code the system gave.
#include "file_replacing.h"
#include "windows_paths.h"

#include <windows_file_errors.h>

#include <cerrno>
#include <string>

namespace settings {
namespace {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool MakeFolder(const std::wstring& folder, int& error) {
    const DWORD attributes = ::GetFileAttributesW(folder.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) return true;
        // A file in the way: what Windows says of a folder name that is a file's.
        error = files::FromWindowsCode(ERROR_DIRECTORY);
        return false;
    }
    const DWORD code = ::GetLastError();
    if (code != ERROR_FILE_NOT_FOUND && code != ERROR_PATH_NOT_FOUND) {
        error = files::FromWindowsCode(code);
        return false;
    }
    std::size_t end = folder.size();
    while (end > 0 && IsSeparator(folder[end - 1])) --end;
    const std::size_t slash = folder.find_last_of(L"\\/", end == 0 ? 0 : end - 1);
    if (slash != std::wstring::npos && slash > 0 && !MakeFolder(folder.substr(0, slash), error)) return false;
    if (::CreateDirectoryW(folder.c_str(), nullptr)) return true;
    if (::GetLastError() == ERROR_ALREADY_EXISTS) return MakeFolder(folder, error);  // made meanwhile, or a file
    error = files::LastWindowsError();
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

}  // namespace settings
