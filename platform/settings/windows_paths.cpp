#include "windows_paths.h"

#include <shlobj.h>

#include <cerrno>

namespace settings {

std::wstring Wide(const std::string& utf8) {
    if (utf8.empty()) return {};
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
    return wide;
}

std::string Utf8(const std::wstring& wide) {
    if (wide.empty()) return {};
    const int length =
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), length, nullptr,
                          nullptr);
    return utf8;
}

std::string KnownFolder(const GUID& id) {
    PWSTR folder = nullptr;
    std::string path;
    if (::SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &folder) == S_OK) path = Utf8(folder);
    ::CoTaskMemFree(folder);
    return path;
}

int ErrnoOf(DWORD code) {
    struct Pair {
        DWORD code;
        int error;
    };
    static constexpr Pair Pairs[] = {
        {ERROR_FILE_NOT_FOUND, ENOENT},     {ERROR_PATH_NOT_FOUND, ENOTDIR},   {ERROR_ACCESS_DENIED, EACCES},
        {ERROR_SHARING_VIOLATION, EACCES},  {ERROR_LOCK_VIOLATION, EACCES},    {ERROR_INVALID_NAME, ENOENT},
        {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG}, {ERROR_DISK_FULL, ENOSPC}, {ERROR_HANDLE_DISK_FULL, ENOSPC},
        {ERROR_NOT_ENOUGH_MEMORY, ENOMEM},  {ERROR_DIRECTORY, ENOTDIR},        {ERROR_ALREADY_EXISTS, EEXIST},
        {ERROR_FILE_EXISTS, EEXIST},        {ERROR_WRITE_PROTECT, EROFS},
    };
    for (const Pair& pair : Pairs)
        if (pair.code == code) return pair.error;
    return EIO;
}

}  // namespace settings
