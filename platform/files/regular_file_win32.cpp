// Opening and reading a regular file on Windows: any Unicode name (the wide
// API), a disk file only (GetFileType: a pipe, a console or a port is
// refused before a byte is read). The handle is kept as a C runtime
// descriptor, so that Qt's readers can take it as they take a POSIX one.
#include "open_verdict.h"
#include "regular_file.h"
#include "windows_file_errors.h"

#include <system_errors.h>
#include <wide_text.h>
#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <cwchar>
#include <cwctype>

namespace files {
namespace {

// The longest path the wide API takes.
constexpr int MaxWidePath = 32768;

HANDLE HandleOf(int descriptor) { return reinterpret_cast<HANDLE>(::_get_osfhandle(descriptor)); }

Kind KindOf(HANDLE file) {
    switch (::GetFileType(file)) {
    case FILE_TYPE_DISK: break;
    case FILE_TYPE_PIPE: return Kind::Pipe;
    case FILE_TYPE_CHAR: return Kind::Device;
    default: return Kind::Other;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (::GetFileInformationByHandle(file, &information) && (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return Kind::Folder;
    return Kind::Regular;
}

bool SameLetters(const wchar_t* a, const wchar_t* b, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (std::towlower(a[i]) != std::towlower(b[i])) return false;
    return true;
}

}  // namespace

void RegularFile::Close() {
    if (descriptor_ >= 0) ::_close(descriptor_);
    descriptor_ = -1;
}

// A folder opens too (backup semantics), so that it is refused as a folder
// rather than as a file without rights.
int RegularFile::Open(const char* path, int64_t limit) {
    Reset();
    ForgetWindowsCode();
    wchar_t wide[MaxWidePath];
    // A name Windows could not take fails as Windows would fail it.
    switch (text::ToWide(path, wide, MaxWidePath)) {
    case text::WideInto::Done: break;
    case text::WideInto::TooLong: return FromWindowsCode(ERROR_FILENAME_EXCED_RANGE);
    case text::WideInto::NotUtf8: return FromWindowsCode(ERROR_INVALID_NAME);
    }
    const HANDLE file = ::CreateFileW(wide, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return LastWindowsError();
    kind_ = KindOf(file);
    int error = 0;
    LARGE_INTEGER size{};
    if (kind_ == Kind::Regular && !::GetFileSizeEx(file, &size))
        error = LastWindowsError();
    else
        size_ = size.QuadPart;
    if (error == 0) error = OpenVerdict(kind_, size_, limit);
    if (error != 0) {
        ::CloseHandle(file);
        return error;
    }
    descriptor_ = ::_open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_BINARY);
    if (descriptor_ < 0) {
        ::CloseHandle(file);
        return FromWindowsCode(ERROR_TOO_MANY_OPEN_FILES);
    }
    return 0;
}

int RegularFile::ReadAt(int64_t offset, char* into, int64_t count, int64_t& got) const {
    got = 0;
    ForgetWindowsCode();
    while (got < count) {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset + got);
        at.OffsetHigh = static_cast<DWORD>((offset + got) >> 32);
        DWORD n = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<int64_t>(count - got, 1 << 30));
        if (!::ReadFile(HandleOf(descriptor_), into + got, chunk, &n, &at)) {
            const DWORD code = ::GetLastError();
            if (code == ERROR_HANDLE_EOF) break;
            return FromWindowsCode(code);
        }
        if (n == 0) break;
        got += n;
    }
    return 0;
}

// Windows has no owner-only mode bits to check; what keeps others out is the
// profile: its folders are the user's alone unless somebody changed that on
// purpose. So a file is taken as this user's alone when its real location
// (links followed) lies inside this user's profile folder.
Privacy RegularFile::WhoMayRead() const {
    PWSTR profile = nullptr;
    if (::SHGetKnownFolderPath(FOLDERID_Profile, KF_FLAG_DEFAULT, nullptr, &profile) != S_OK) {
        ::CoTaskMemFree(profile);
        return Privacy::OpenToOthers;
    }
    wchar_t real[MaxWidePath];
    const DWORD length =
        ::GetFinalPathNameByHandleW(HandleOf(descriptor_), real, MaxWidePath, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    const wchar_t* location = real;
    std::size_t locationLength = length;
    if (length >= 4 && SameLetters(real, L"\\\\?\\", 4)) {
        location += 4;
        locationLength -= 4;
    }
    const std::size_t profileLength = std::wcslen(profile);
    const bool inside = length != 0 && length < MaxWidePath && locationLength > profileLength + 1 &&
                        SameLetters(location, profile, profileLength) && location[profileLength] == L'\\';
    ::CoTaskMemFree(profile);
    return inside ? Privacy::OwnerOnly : Privacy::OpenToOthers;
}

}  // namespace files
