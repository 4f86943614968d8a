// Writing one key of a settings file on Windows: the file replaced whole (a
// reader never sees half of it), the rest of it kept as it was.
#include "settings.h"
#include "windows_paths.h"

#include <cerrno>
#include <memory>

namespace settings {

namespace {

// A key or value that would split into lines, or read back as another key,
// cannot be written.
bool Writable(std::string_view key, std::string_view value) {
    const std::string written = std::string(key) + '=' + std::string(value);
    const Line line = ReadLine(written);
    return !key.empty() && line.kind == LineKind::Entry && line.key == key && line.value == value &&
           value.find_first_of(std::string_view("\n\0", 2)) == std::string_view::npos;
}

// `text` with the first line of `key` replaced by `entry` (a '\r' before its
// end kept), or with `entry` added as a last line.
std::string Rewritten(std::string_view text, std::string_view key, const std::string& entry) {
    const std::optional<Setting> found = FindKey(text, key);
    std::string out;
    if (!found) {
        out.assign(text);
        if (!out.empty() && out.back() != '\n') out += '\n';
        return out + entry + '\n';
    }
    VisitLines(text, [&](int number, std::string_view line) {
        const bool lastWithoutEnd = line.data() + line.size() == text.data() + text.size();
        if (number == found->line)
            out += entry + (line.ends_with('\r') ? "\r" : "");
        else
            out += line;
        if (!lastWithoutEnd) out += '\n';
        return true;
    });
    return out;
}

// Makes FOLDER and every missing folder above it.
bool MakeFolders(const std::wstring& folder, int& error) {
    if (folder.empty()) return true;
    const DWORD attributes = ::GetFileAttributesW(folder.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) return true;
        error = ENOTDIR;
        return false;
    }
    const std::size_t slash = folder.find_last_of(L"\\/");
    if (slash != std::wstring::npos && slash > 0 && folder[slash - 1] != L':' &&
        !MakeFolders(folder.substr(0, slash), error))
        return false;
    if (::CreateDirectoryW(folder.c_str(), nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS) return true;
    error = ErrnoOf(::GetLastError());
    return false;
}

// Writes TEXT beside PATH, then moves it over PATH.
bool ReplaceFile(const std::wstring& path, const std::string& text, int& error) {
    const std::wstring temporary = path + L".fplogo-new";
    const HANDLE file =
        ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = ErrnoOf(::GetLastError());
        return false;
    }
    DWORD written = 0;
    bool done = ::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
                written == text.size() && ::FlushFileBuffers(file);
    if (!done) error = ErrnoOf(::GetLastError());
    ::CloseHandle(file);
    if (done && !::MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = ErrnoOf(::GetLastError());
        done = false;
    }
    if (!done) ::DeleteFileW(temporary.c_str());
    return done;
}

}  // namespace

bool WriteKey(const std::string& path, std::string_view key, std::string_view value, int& error) {
    error = 0;
    if (path.empty() || !Writable(key, value)) {
        error = EINVAL;
        return false;
    }
    const std::wstring widePath = Wide(path);
    const std::size_t slash = widePath.find_last_of(L"\\/");
    if (slash != std::wstring::npos && !MakeFolders(widePath.substr(0, slash), error)) return false;

    const auto old = std::make_unique<FileText>();
    const ReadOutcome outcome = ReadFile(path.c_str(), *old, error);
    if (outcome == ReadOutcome::Failed) return false;  // what is there stays untouched

    const std::string text = Rewritten(old->View(), key, std::string(key) + '=' + std::string(value));
    if (text.size() > FileLimit) {  // it could not be read back
        error = EFBIG;
        return false;
    }
    return ReplaceFile(widePath, text, error);
}

}  // namespace settings
