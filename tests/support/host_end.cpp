/*
 * Puts a tty into raw mode and does all its reading and writing without blocking, using poll to
 * wait. Both constructors leave fd_ negative on failure, so ok() should be checked before any
 * transfer.
 */
#include "host_end.h"

#include "elapsed.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

HostEnd::HostEnd(const std::string& path) {
    fd_ = open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd_ < 0) {
        ADD_FAILURE() << "cannot open " << path << ": " << std::strerror(errno);
        return;
    }
    termios tio{};
    tcgetattr(fd_, &tio);
    cfmakeraw(&tio);
    tcsetattr(fd_, TCSANOW, &tio);
}

HostEnd::HostEnd(int fd) {
    // The destructor closes only this copy, but the non-blocking flag and the raw settings also
    // apply to the caller's descriptor.
    fd_ = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (fd_ < 0) {
        ADD_FAILURE() << "dup: " << std::strerror(errno);
        return;
    }
    fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK);
    termios tio{};
    tcgetattr(fd_, &tio);
    cfmakeraw(&tio);
    tcsetattr(fd_, TCSANOW, &tio);
}

HostEnd::~HostEnd() {
    if (fd_ >= 0) close(fd_);
}

void HostEnd::Write(const Bytes& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd_, bytes.data() + done, bytes.size() - done);
        // A full tty buffer is no error: wait up to 100 ms for room, then try again with the rest.
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            pollfd p{fd_, POLLOUT, 0};
            poll(&p, 1, 100);
            continue;
        }
        ASSERT_GT(n, 0) << std::strerror(errno);
        done += static_cast<size_t>(n);
    }
}

Bytes HostEnd::Read(size_t count, int timeoutMs) {
    Bytes got;
    auto start = std::chrono::steady_clock::now();
    while (got.size() < count) {
        int left = timeoutMs - MillisecondsSince(start);
        if (left <= 0) break;
        pollfd p{fd_, POLLIN, 0};
        // A timeout or an interrupted poll goes back to the time check, which ends the loop.
        if (poll(&p, 1, left) <= 0) continue;
        uint8_t buffer[256];
        // Never takes more than asked for, so later bytes stay in the tty for the next read.
        ssize_t n = read(fd_, buffer, std::min(sizeof buffer, count - got.size()));
        if (n > 0)
            got.insert(got.end(), buffer, buffer + n);
        else if (n == 0 || errno != EAGAIN)
            break;  // the other end has gone
    }
    return got;
}

// The limit is checked only between reads, so a call can outlast it by about quietMs.
Bytes HostEnd::ReadUntilQuiet(int quietMs, int limitMs) {
    Bytes got;
    auto start = std::chrono::steady_clock::now();
    while (MillisecondsSince(start) < limitMs) {
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, quietMs) <= 0) break;
        uint8_t buffer[256];
        ssize_t n = read(fd_, buffer, sizeof buffer);
        if (n <= 0) break;
        got.insert(got.end(), buffer, buffer + n);
    }
    return got;
}
