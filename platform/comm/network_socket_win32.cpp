// The network port's socket calls on Winsock. Errors come back in the errno
// space; the WSA code is kept as the native number.
#include "network_socket.h"

#include <system_errors.h>
#include <winsock2.h>
#include <ws2tcpip.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace comm::net {
namespace {

int LastNativeCode = 0;
LookupStep LookupInUse = Lookup;
ConnectStep ConnectInUse = Connect;

// Set by Wake, taken by the next wait; a wait under way looks at it every
// 20 ms, well inside its 100 ms.
std::atomic<bool> WakeRequested{false};

int ErrnoOf(int code) {
    switch (code) {
    case 0: return 0;
    case WSAECONNREFUSED: return ECONNREFUSED;
    case WSAECONNRESET: return ECONNRESET;
    case WSAECONNABORTED: return ECONNABORTED;
    case WSAENETUNREACH:
    case WSAENETDOWN: return ENETUNREACH;
    case WSAEHOSTUNREACH: return EHOSTUNREACH;
    case WSAETIMEDOUT: return errors::ConnectTimedOut;
    case WSAEADDRNOTAVAIL: return EADDRNOTAVAIL;
    case WSAEMFILE: return EMFILE;
    case WSAENOBUFS: return ENOMEM;
    case WSAHOST_NOT_FOUND:
    case WSANO_DATA:
    case WSATRY_AGAIN:
    case WSANO_RECOVERY: return errors::AddressNotFound;
    default: return errors::OtherWindowsError;
    }
}

int Noted(int code) {
    LastNativeCode = code;
    return ErrnoOf(code);
}

bool Started() {
    static const bool started = [] {
        WSADATA data{};
        return ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return started;
}

int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

int Lookup(const char* host, uint16_t port, Address* addresses, int& count) {
    count = 0;
    if (!Started()) return Noted(::WSAGetLastError());
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    hints.ai_flags = AI_NUMERICHOST;  // a numeric address first, with no resolver asked
    char service[8];
    std::snprintf(service, sizeof service, "%u", static_cast<unsigned>(port));
    addrinfo* found = nullptr;
    int result = ::getaddrinfo(host, service, &hints, &found);
    if (result != 0) {
        hints.ai_flags = AI_ADDRCONFIG;
        result = ::getaddrinfo(host, service, &hints, &found);
    }
    if (result != 0) {
        LastNativeCode = result;
        return errors::AddressNotFound;
    }
    for (const addrinfo* entry = found; entry != nullptr && count < MaxAddresses; entry = entry->ai_next) {
        if (entry->ai_addrlen > sizeof addresses[count].bytes) continue;
        std::memcpy(addresses[count].bytes, entry->ai_addr, entry->ai_addrlen);
        addresses[count].length = static_cast<int>(entry->ai_addrlen);
        ++count;
    }
    ::freeaddrinfo(found);
    if (count == 0) {
        LastNativeCode = WSAHOST_NOT_FOUND;
        return errors::AddressNotFound;
    }
    return 0;
}

int Connect(const Address& address, int timeoutMs, Socket& socket) {
    socket = NoSocket;
    if (!Started()) return Noted(::WSAGetLastError());
    const auto* target = reinterpret_cast<const sockaddr*>(address.bytes);
    const SOCKET fd = ::socket(target->sa_family, SOCK_STREAM, IPPROTO_TCP);
    if (fd == INVALID_SOCKET) return Noted(::WSAGetLastError());
    u_long nonBlocking = 1;
    ::ioctlsocket(fd, FIONBIO, &nonBlocking);
    const BOOL on = TRUE;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), sizeof on);
    if (::connect(fd, target, address.length) != 0 && ::WSAGetLastError() != WSAEWOULDBLOCK) {
        const int code = ::WSAGetLastError();
        ::closesocket(fd);
        return Noted(code);
    }
    fd_set writable, failed;
    FD_ZERO(&writable);
    FD_ZERO(&failed);
    FD_SET(fd, &writable);
    FD_SET(fd, &failed);
    timeval wait{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    const int ready = ::select(0, nullptr, &writable, &failed, &wait);
    if (ready == 0) {
        ::closesocket(fd);
        LastNativeCode = WSAETIMEDOUT;
        return errors::ConnectTimedOut;
    }
    if (ready < 0 || FD_ISSET(fd, &failed)) {
        int code = 0;
        int length = sizeof code;
        ::getsockopt(fd, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&code), &length);
        if (ready < 0 || code == 0) code = ::WSAGetLastError();
        ::closesocket(fd);
        return Noted(code);
    }
    socket = static_cast<Socket>(fd);
    return Noted(0);
}

void ReplaceSteps(LookupStep lookup, ConnectStep connect) {
    LookupInUse = lookup != nullptr ? lookup : Lookup;
    ConnectInUse = connect != nullptr ? connect : Connect;
}

LookupStep CurrentLookup() { return LookupInUse; }

ConnectStep CurrentConnect() { return ConnectInUse; }

Wait WaitReadable(Socket socket, int timeoutMs, int& error) {
    error = 0;
    const int64_t deadline = NowMs() + timeoutMs;
    for (;;) {
        if (WakeRequested.exchange(false)) return Wait::Woken;
        const int64_t left = deadline - NowMs();
        const int slice = static_cast<int>(left < 0 ? 0 : left < 20 ? left : 20);
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(static_cast<SOCKET>(socket), &readable);
        timeval wait{0, slice * 1000};
        const int ready = ::select(0, &readable, nullptr, nullptr, &wait);
        if (ready < 0) {
            error = Noted(::WSAGetLastError());
            return Wait::Failed;
        }
        if (ready > 0) return Wait::Readable;
        if (left <= 0) return Wait::TimedOut;
    }
}

long Receive(Socket socket, uint8_t* bytes, std::size_t size, int& error) {
    error = 0;
    const int got = ::recv(static_cast<SOCKET>(socket), reinterpret_cast<char*>(bytes), static_cast<int>(size), 0);
    if (got >= 0) return got;
    const int code = ::WSAGetLastError();
    if (code == WSAEWOULDBLOCK) return -1;
    error = Noted(code);
    return -1;
}

int SendAll(Socket socket, const uint8_t* bytes, std::size_t count, int timeoutMs) {
    const int64_t deadline = NowMs() + timeoutMs;
    while (count > 0) {
        const int sent =
            ::send(static_cast<SOCKET>(socket), reinterpret_cast<const char*>(bytes), static_cast<int>(count), 0);
        if (sent > 0) {
            bytes += sent;
            count -= static_cast<std::size_t>(sent);
            continue;
        }
        const int code = ::WSAGetLastError();
        if (code != WSAEWOULDBLOCK) return Noted(code);
        const int64_t left = deadline - NowMs();
        if (left <= 0) {
            LastNativeCode = WSAETIMEDOUT;
            return ETIMEDOUT;
        }
        fd_set writable;
        FD_ZERO(&writable);
        FD_SET(static_cast<SOCKET>(socket), &writable);
        timeval wait{static_cast<long>(left / 1000), static_cast<long>((left % 1000) * 1000)};
        ::select(0, nullptr, &writable, nullptr, &wait);
    }
    return 0;
}

void Close(Socket socket) {
    if (socket != NoSocket) ::closesocket(static_cast<SOCKET>(socket));
}

int LastNative() { return LastNativeCode; }

void Wake() { WakeRequested.store(true); }

void ForgetWake() { WakeRequested.store(false); }

}  // namespace comm::net
