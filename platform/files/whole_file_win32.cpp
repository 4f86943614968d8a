// Writing a file whole on Windows: a new file of a name nobody has beside the
// target, flushed, then moved over it with MoveFileExW (write-through), again
// for a moment while another program is reading the target. The file takes
// the access rules of its folder.
#include "whole_file.h"
#include "windows_file_errors.h"

#include <system_errors.h>
#include <wide_text.h>
#include <windows.h>

#include <cerrno>
#include <string>

namespace files {
namespace {

using text::Wide;

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

int LastError() { return LastWindowsError(); }

int WriteAll(HANDLE file, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &written, nullptr))
            return LastError();
        if (written == 0) return EIO;
        done += written;
    }
    return 0;
}

// A file another program is reading cannot be moved over until it is closed;
// the programs read the settings whole and close them at once, so the move is
// tried again for up to half a second before the file counts as held.
int MoveOver(const std::wstring& temporary, const std::wstring& target) {
    constexpr int Tries = 20;
    constexpr DWORD PauseMs = 25;
    for (int attempt = 1;; ++attempt) {
        if (::MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return 0;
        const DWORD code = ::GetLastError();
        const bool held = code == ERROR_ACCESS_DENIED || code == ERROR_SHARING_VIOLATION;
        if (!held || attempt == Tries) {
            ::SetLastError(code);
            return LastError();
        }
        ::Sleep(PauseMs);
    }
}

}  // namespace

int WriteWhole(const std::string& folder, const std::string& path, const std::string& bytes, const Replacing& how) {
    ForgetWindowsCode();
    std::wstring prefix = Wide(folder);
    if (!prefix.empty() && !IsSeparator(prefix.back())) prefix += L'\\';
    prefix += Wide(how.temporaryPrefix) + std::to_wstring(::GetCurrentProcessId()) + L'.';
    std::wstring temporary;
    HANDLE file = INVALID_HANDLE_VALUE;
    // A name nobody has: another writer of the same folder takes another one.
    for (unsigned attempt = ::GetTickCount(); file == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = prefix + std::to_wstring(attempt);
        file = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS) return LastError();
    }
    int error = WriteAll(file, bytes);
    if (error == 0 && !::FlushFileBuffers(file)) error = LastError();
    if (!::CloseHandle(file) && error == 0) error = LastError();
    if (error == 0) error = MoveOver(temporary, Wide(path));
    if (error != 0) ::DeleteFileW(temporary.c_str());
    return error;
}

}  // namespace files
