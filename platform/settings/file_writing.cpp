// Changing one key of a settings file: every other line kept, the new text
// renamed into place, the file its owner's alone.
#include "settings.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace settings {
namespace {

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes every missing folder down to `folder`, each readable by its owner alone.
bool MakeFolders(const std::string& folder, int& error) {
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            error = errno;
            return false;
        }
        if (slash == std::string::npos) break;
    }
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) {
        error = errno;
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        error = ENOTDIR;
        return false;
    }
    return true;
}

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

bool WriteAll(int fd, const std::string& text, int& error) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) {
            error = errno;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

bool Succeeded(int result, int& error) {
    if (result == 0) return true;
    error = errno;
    return false;
}

// Writes `text` to a new owner-only file in `folder` and renames it to `path`.
bool ReplaceFile(const std::string& folder, const std::string& path, const std::string& text, int& error) {
    std::string temporary = folder + "/.fplogo.conf.XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return false;
    }
    // mkostemp makes the file 600 already; fchmod says so once more, whatever
    // the system's defaults.
    bool done = WriteAll(fd, text, error) && Succeeded(::fchmod(fd, 0600), error) && Succeeded(::fsync(fd), error);
    if (::close(fd) != 0 && done) done = Succeeded(-1, error);
    done = done && Succeeded(::rename(temporary.c_str(), path.c_str()), error);
    if (!done) ::unlink(temporary.c_str());
    return done;
}

}  // namespace

bool WriteKey(const std::string& path, std::string_view key, std::string_view value, int& error) {
    error = 0;
    if (path.empty() || !Writable(key, value)) {
        error = EINVAL;
        return false;
    }
    const std::string folder = FolderOf(path);
    if (!MakeFolders(folder, error)) return false;

    const auto old = std::make_unique<FileText>();
    const ReadOutcome outcome = ReadFile(path.c_str(), *old, error);
    if (outcome == ReadOutcome::Failed) return false;  // what is there stays untouched

    const std::string text = Rewritten(old->View(), key, std::string(key) + '=' + std::string(value));
    if (text.size() > FileLimit) {  // it could not be read back
        error = EFBIG;
        return false;
    }
    return ReplaceFile(folder, path, text, error);
}

}  // namespace settings
