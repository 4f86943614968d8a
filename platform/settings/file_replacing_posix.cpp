// Folders and the renamed-in file of a settings file on POSIX: mode 700 and
// 600, the new text synced before it takes the old one's place.
#include "file_replacing.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace settings {
namespace {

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

}  // namespace

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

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

bool ReplaceFileText(const std::string& folder, const std::string& path, const std::string& text, int& error) {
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

}  // namespace settings
