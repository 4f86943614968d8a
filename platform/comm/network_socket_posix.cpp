// The network port's socket calls on POSIX sockets.
#include "network_socket.h"
#include "wake_pipe_posix.h"

#include <system_errors.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace comm::net {
namespace {

int LastNativeCode = 0;
LookupStep LookupInUse = Lookup;
ConnectStep ConnectInUse = Connect;

int Noted(int error) {
    LastNativeCode = error;
    return error;
}

const WakePipe WakeUp;

long MillisecondsSince(const timespec& start) {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return (now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000;
}

}  // namespace

int Lookup(const char* host, uint16_t port, Address* addresses, int& count) {
    count = 0;
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    // A numeric address first, so that no resolver is asked about it.
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    char service[8];
    std::snprintf(service, sizeof service, "%u", static_cast<unsigned>(port));
    addrinfo* found = nullptr;
    int result = ::getaddrinfo(host, service, &hints, &found);
    if (result == EAI_NONAME) {
        hints.ai_flags = AI_NUMERICSERV | AI_ADDRCONFIG;
        result = ::getaddrinfo(host, service, &hints, &found);
    }
    if (result != 0) {
        LastNativeCode = result;
        return result == EAI_SYSTEM ? errno : errors::AddressNotFound;
    }
    for (const addrinfo* entry = found; entry != nullptr && count < MaxAddresses; entry = entry->ai_next) {
        if (entry->ai_addrlen > sizeof addresses[count].bytes) continue;
        std::memcpy(addresses[count].bytes, entry->ai_addr, entry->ai_addrlen);
        addresses[count].length = static_cast<int>(entry->ai_addrlen);
        ++count;
    }
    ::freeaddrinfo(found);
    return count == 0 ? Noted(errors::AddressNotFound) : 0;
}

int Connect(const Address& address, int timeoutMs, Socket& socket) {
    socket = NoSocket;
    const auto* target = reinterpret_cast<const sockaddr*>(address.bytes);
    const int fd = ::socket(target->sa_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, IPPROTO_TCP);
    if (fd < 0) return Noted(errno);
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    if (::connect(fd, target, static_cast<socklen_t>(address.length)) != 0 && errno != EINPROGRESS) {
        const int error = errno;
        ::close(fd);
        return Noted(error);
    }
    timespec start{};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    for (;;) {
        const long left = timeoutMs - MillisecondsSince(start);
        if (left <= 0) {
            ::close(fd);
            return Noted(errors::ConnectTimedOut);
        }
        pollfd wait{fd, POLLOUT, 0};
        const int ready = ::poll(&wait, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) {
            const int error = errno;
            ::close(fd);
            return Noted(error);
        }
        if (ready == 0) continue;
        int error = 0;
        socklen_t length = sizeof error;
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
        if (error != 0) {
            ::close(fd);
            return Noted(error);
        }
        socket = fd;
        return Noted(0);
    }
}

void ReplaceSteps(LookupStep lookup, ConnectStep connect) {
    LookupInUse = lookup != nullptr ? lookup : Lookup;
    ConnectInUse = connect != nullptr ? connect : Connect;
}

LookupStep CurrentLookup() { return LookupInUse; }

ConnectStep CurrentConnect() { return ConnectInUse; }

Wait WaitReadable(Socket socket, int timeoutMs, int& error) {
    error = 0;
    pollfd waits[2] = {{static_cast<int>(socket), POLLIN, 0}, {WakeUp.ReadEnd(), POLLIN, 0}};
    const nfds_t count = WakeUp.ReadEnd() >= 0 ? 2 : 1;
    timespec start{};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    for (;;) {
        const long left = timeoutMs - MillisecondsSince(start);
        const int ready = ::poll(waits, count, left > 0 ? static_cast<int>(left) : 0);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) {
            error = Noted(errno);
            return Wait::Failed;
        }
        if (ready == 0) return Wait::TimedOut;
        if (count == 2 && (waits[1].revents & POLLIN)) {
            ForgetWake();
            return Wait::Woken;
        }
        // A hang-up or an error shows on the receive that follows.
        return Wait::Readable;
    }
}

long Receive(Socket socket, uint8_t* bytes, std::size_t size, int& error) {
    error = 0;
    for (;;) {
        const ssize_t got = ::recv(static_cast<int>(socket), bytes, size, MSG_DONTWAIT);
        if (got >= 0) return static_cast<long>(got);
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return -1;
        error = Noted(errno);
        return -1;
    }
}

int SendAll(Socket socket, const uint8_t* bytes, std::size_t count, int timeoutMs) {
    timespec start{};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    while (count > 0) {
        const ssize_t sent = ::send(static_cast<int>(socket), bytes, count, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) {
            bytes += sent;
            count -= static_cast<std::size_t>(sent);
            continue;
        }
        if (sent < 0 && errno == EINTR) continue;
        if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return Noted(errno);
        const long left = timeoutMs - MillisecondsSince(start);
        if (left <= 0) return Noted(ETIMEDOUT);
        pollfd wait{static_cast<int>(socket), POLLOUT, 0};
        ::poll(&wait, 1, static_cast<int>(left));
    }
    return 0;
}

void Close(Socket socket) {
    if (socket != NoSocket) ::close(static_cast<int>(socket));
}

int LastNative() { return LastNativeCode; }

void Wake() { WakeUp.Wake(); }

void ForgetWake() { WakeUp.Forget(); }

}  // namespace comm::net
