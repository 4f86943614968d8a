/*
 * Serves one loopback connection on a thread of its own, using POSIX sockets. Each chunk read is
 * added to the shared text, and the script answers the whole text so far. Waits are short so that
 * the destructor's stop flag is noticed.
 */
#include "fake_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

FakeServer::FakeServer(Script script) : script_(std::move(script)) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    listener_ = fd;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is still 0 here, so the system picks a free one, which getsockname reads back. On
    // failure port_ stays 0 and no thread starts.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 1) != 0) return;
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
}

FakeServer::~FakeServer() {
    stop_ = true;
    // Joined before the listener is closed, as the thread may still be polling it.
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) ::close(static_cast<int>(listener_));
}

bool FakeServer::Readable(std::intptr_t socket) {
    pollfd wait{static_cast<int>(socket), POLLIN, 0};
    return ::poll(&wait, 1, 50) > 0;
}

void FakeServer::Serve() {
    while (!stop_ && !Readable(listener_)) {}
    if (stop_) return;
    const int client = ::accept(static_cast<int>(listener_), nullptr, nullptr);
    while (!stop_) {
        if (!Readable(client)) continue;
        char buffer[512];
        const ssize_t got = ::read(client, buffer, sizeof buffer);
        if (got <= 0) break;
        Answer(client, buffer, static_cast<std::size_t>(got));
    }
    ::close(client);
}

void FakeServer::Answer(std::intptr_t client, const char* bytes, std::size_t count) {
    std::string all;
    {
        // Held only for the append and the copy, so received() need not wait for the script or the
        // write.
        std::lock_guard lock(mutex_);
        received_.append(bytes, count);
        all = received_;
    }
    const std::string reply = script_(all);
    if (!reply.empty()) [[maybe_unused]]
        ssize_t sent = ::write(static_cast<int>(client), reply.data(), reply.size());
}
