// Opening and reading a regular file on POSIX.
#include "open_verdict.h"
#include "regular_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

Kind KindOfMode(unsigned mode) {
    if (S_ISREG(mode)) return Kind::Regular;
    if (S_ISDIR(mode)) return Kind::Folder;
    if (S_ISFIFO(mode)) return Kind::Fifo;
    if (S_ISCHR(mode) || S_ISBLK(mode)) return Kind::Device;
    if (S_ISSOCK(mode)) return Kind::Socket;
    return Kind::Other;
}

// Setting -1 makes a second call harmless, as when Reset is followed by the destructor.
void RegularFile::Close() {
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = -1;
}

int RegularFile::Open(const char* path, int64_t limit) {
    Reset();
    int fd;
    // O_NOCTTY keeps a terminal found at this name from becoming the program's controlling
    // terminal.
    do fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return errno;
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        // Saved first, because close may overwrite errno.
        const int error = errno;
        ::close(fd);
        return error;
    }
    kind_ = KindOfMode(status.st_mode);
    size_ = status.st_size;
    mode_ = status.st_mode & 07777;
    owner_ = status.st_uid;
    // On refusal kind_ and size_ stay set for What() and Size(), while descriptor_ remains -1.
    if (const int error = OpenVerdict(kind_, size_, limit); error != 0) {
        ::close(fd);
        return error;
    }
    descriptor_ = fd;
    return 0;
}

// pread takes its own offset, so the descriptor's position never moves and calls do not depend on
// their order.
int RegularFile::ReadAt(int64_t offset, char* into, int64_t count, int64_t& got) const {
    got = 0;
    while (got < count) {
        const ssize_t n = ::pread(descriptor_, into + got, static_cast<size_t>(count - got), offset + got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        // End of file: still success, with got below count.
        if (n == 0) break;
        got += n;
    }
    return 0;
}

Privacy RegularFile::WhoMayRead() const {
    struct stat status {};
    // A failed fstat counts as another user's file, the cautious answer.
    if (::fstat(descriptor_, &status) != 0 || status.st_uid != ::geteuid()) return Privacy::OtherOwner;
    // Any group or other bit counts: 0600 & 077 is 0, 0640 & 077 is 040.
    return (status.st_mode & 077) == 0 ? Privacy::OwnerOnly : Privacy::OpenToOthers;
}

}  // namespace files
