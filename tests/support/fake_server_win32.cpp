/*
 * Serves one loopback connection on a thread of its own, using Winsock. Received bytes pile up
 * under the mutex, and the script sees all of them each time. The thread looks at the stop flag
 * between bounded waits.
 */
#include "fake_server.h"

#include <winsock2.h>
#include <ws2tcpip.h>

FakeServer::FakeServer(Script script) : script_(std::move(script)) {
    // Winsock has to be started before the first socket call; the destructor's WSACleanup is the
    // counterpart, also when bind or listen failed.
    WSADATA data{};
    ::WSAStartup(MAKEWORD(2, 2), &data);
    const SOCKET socket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    listener_ = static_cast<std::intptr_t>(socket);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    ::inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    if (::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || ::listen(socket, 1) != 0)
        return;
    int length = sizeof address;
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
}

FakeServer::~FakeServer() {
    stop_ = true;
    // The thread uses the listener and Winsock, so it has to end before either goes away.
    if (thread_.joinable()) thread_.join();
    ::closesocket(static_cast<SOCKET>(listener_));
    ::WSACleanup();
}

bool FakeServer::Readable(std::intptr_t socket) {
    // Built anew on each call because select overwrites the set with its result.
    fd_set set;
    FD_ZERO(&set);
    FD_SET(static_cast<SOCKET>(socket), &set);
    // Seconds and microseconds: 50000 µs is 50 ms.
    timeval wait{0, 50000};
    return ::select(0, &set, nullptr, nullptr, &wait) > 0;
}

void FakeServer::Serve() {
    while (!stop_ && !Readable(listener_)) {}
    if (stop_) return;
    const SOCKET client = ::accept(static_cast<SOCKET>(listener_), nullptr, nullptr);
    while (!stop_) {
        if (!Readable(static_cast<std::intptr_t>(client))) continue;
        char buffer[512];
        const int got = ::recv(client, buffer, sizeof buffer, 0);
        // 0 means the client closed its side, a negative value an error; either ends the serving.
        if (got <= 0) break;
        Answer(static_cast<std::intptr_t>(client), buffer, static_cast<std::size_t>(got));
    }
    ::closesocket(client);
}

void FakeServer::Answer(std::intptr_t client, const char* bytes, std::size_t count) {
    std::string all;
    {
        std::lock_guard lock(mutex_);
        received_.append(bytes, count);
        all = received_;
    }
    const std::string reply = script_(all);
    if (!reply.empty()) ::send(static_cast<SOCKET>(client), reply.data(), static_cast<int>(reply.size()), 0);
}
