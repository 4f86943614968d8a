// Reading a settings file into fixed storage, and whether a file is its
// owner's alone.
#include "settings.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace settings {

ReadOutcome ReadFile(const char* path, FileText& text, int& error) {
    text.length = 0;
    error = 0;
    // Non-blocking: a FIFO or a device put in the file's place must not hang
    // the program; it is refused below as not a regular file.
    int fd;
    do {
        fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        if (errno == ENOENT) return ReadOutcome::Missing;
        error = errno;
        return ReadOutcome::Failed;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        error = errno;
    else if (!S_ISREG(info.st_mode))
        error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    else if (static_cast<std::size_t>(info.st_size) > FileLimit)
        error = EFBIG;
    while (error == 0 && text.length < FileLimit) {
        const ssize_t got = ::read(fd, text.bytes + text.length, FileLimit - text.length);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) error = errno;
        if (got <= 0) break;
        text.length += static_cast<std::size_t>(got);
    }
    if (error == 0 && text.length == FileLimit) {  // grown past the limit since fstat
        char more;
        if (::read(fd, &more, 1) > 0) error = EFBIG;
    }
    ::close(fd);
    if (error != 0) {
        text.length = 0;
        return ReadOutcome::Failed;
    }
    return ReadOutcome::Read;
}

bool IsOwnerOnly(const char* path) {
    struct stat info {};
    return ::stat(path, &info) == 0 && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

}  // namespace settings
