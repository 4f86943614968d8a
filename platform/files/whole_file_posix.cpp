// Writing a file whole on POSIX: mkostemp beside the target, fchmod, fsync,
// then rename over it (or link to a name still free).
#include "whole_file.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {
namespace {

int WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return errno;
        done += static_cast<std::size_t>(written);
    }
    return 0;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Puts the temporary file in TARGET's place: over the regular file WAS when
// there is one (still the same file), else only where no name is yet.
int PutInPlace(const std::string& temporary, const std::string& target, const struct stat* was) {
    if (was != nullptr) {
        struct stat now {};
        if (::lstat(target.c_str(), &now) != 0) return errno;
        if (!S_ISREG(now.st_mode) || !SameFile(now, *was)) return EEXIST;  // changed while written: not ours to replace
        return ::rename(temporary.c_str(), target.c_str()) == 0 ? 0 : errno;
    }
    // A link succeeds only where the name is free, so nothing that appeared
    // meanwhile is replaced.
    if (::link(temporary.c_str(), target.c_str()) != 0) return errno;
    ::unlink(temporary.c_str());
    return 0;
}

}  // namespace

int WriteWhole(const std::string& folder, const std::string& path, const std::string& bytes, const Replacing& how) {
    struct stat found {};
    bool exists = ::lstat(path.c_str(), &found) == 0;
    if (!exists && errno != ENOENT) return errno;
    if (exists && how.onlyWhatWasFound && !S_ISREG(found.st_mode)) return EEXIST;
    exists = exists && S_ISREG(found.st_mode);

    std::string temporary = folder + "/" + how.temporaryPrefix + "XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return errno;
    const mode_t mode = how.keepMode && exists ? (found.st_mode & 07777) : static_cast<mode_t>(how.mode);
    int error = ::fchmod(fd, mode) != 0 ? errno : 0;
    if (error == 0) error = WriteAll(fd, bytes);
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0)
        error = how.onlyWhatWasFound ? PutInPlace(temporary, path, exists ? &found : nullptr)
                                     : (::rename(temporary.c_str(), path.c_str()) == 0 ? 0 : errno);
    if (error != 0) ::unlink(temporary.c_str());
    return error;
}

}  // namespace files
