#include "wake_pipe_posix.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <unistd.h>

namespace comm {

WakePipe::WakePipe() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
    readEnd_ = ends[0];
    writeEnd_ = ends[1];
}

void WakePipe::Wake() const {
    if (writeEnd_ < 0) return;
    const int savedErrno = errno;  // a signal handler must leave errno as it found it
    const uint8_t wake = 1;
    // A full pipe already holds a wake-up, so a failed write loses nothing.
    [[maybe_unused]] const ssize_t written = ::write(writeEnd_, &wake, 1);
    errno = savedErrno;
}

void WakePipe::Forget() const {
    if (readEnd_ < 0) return;
    uint8_t taken[64];
    while (::read(readEnd_, taken, sizeof taken) > 0) {}
}

}  // namespace comm
