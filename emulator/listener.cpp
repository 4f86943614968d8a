// The emulator's line as one TCP client at a time: a raw stream, as a serial
// server's raw port gives it.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "line.h"

namespace emulator {

bool OpenListener(const std::string& hostPort, Line& line, std::string& error) {
    // The last colon splits off the port, because an IPv6 address has colons of its own:
    // "[::1]:4001" gives host "[::1]" and port "4001", and the brackets are then removed for
    // getaddrinfo.
    const std::size_t colon = hostPort.rfind(':');
    if (colon == std::string::npos || colon + 1 == hostPort.size()) {
        error = "--listen: HOST:PORT expected, not '" + hostPort + "'";
        return false;
    }
    std::string host = hostPort.substr(0, colon);
    const std::string port = hostPort.substr(colon + 1);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    // Numeric only, so no name lookup can delay the start; a host name is reported as an error.
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (const int result = getaddrinfo(host.c_str(), port.c_str(), &hints, &found); result != 0) {
        error = "--listen: '" + hostPort + "': " + gai_strerror(result);
        return false;
    }
    const int fd = socket(found->ai_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    const int on = 1;
    // Lets a restarted emulator bind the same port while connections of the earlier run are still
    // in TIME_WAIT.
    if (fd >= 0) setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (fd < 0 || bind(fd, found->ai_addr, found->ai_addrlen) != 0 || listen(fd, 4) != 0) {
        error = "--listen " + hostPort + ": " + std::strerror(errno);
        if (fd >= 0) close(fd);
        freeaddrinfo(found);
        return false;
    }
    freeaddrinfo(found);
    sockaddr_storage bound{};
    socklen_t length = sizeof bound;
    // Asks for the address really bound: with port 0 the system has picked one, and the path must
    // show that number, not 0.
    getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length);
    char text[INET6_ADDRSTRLEN] = "";
    unsigned boundPort = 0;
    if (bound.ss_family == AF_INET6) {
        const auto* address = reinterpret_cast<const sockaddr_in6*>(&bound);
        inet_ntop(AF_INET6, &address->sin6_addr, text, sizeof text);
        boundPort = ntohs(address->sin6_port);
        line.path = "[" + std::string(text) + "]:" + std::to_string(boundPort);
    } else {
        const auto* address = reinterpret_cast<const sockaddr_in*>(&bound);
        inet_ntop(AF_INET, &address->sin_addr, text, sizeof text);
        boundPort = ntohs(address->sin_port);
        line.path = std::string(text) + ":" + std::to_string(boundPort);
    }
    line.listenFd = fd;
    // Listening starts with no client; AcceptClient takes -1 as the sign that the place is free.
    line.fd = -1;
    return true;
}

void AcceptClient(Line& line) {
    // Accepts even while a client is served, since a connection left in the queue would keep the
    // listener readable. The flags are given here because an accepted socket does not inherit them
    // from the listener on Linux.
    const int client = accept4(line.listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (client < 0) return;
    if (line.fd >= 0) {  // one client at a time
        close(client);
        return;
    }
    const int on = 1;
    // Sends small writes at once; otherwise the system could hold them back and join them,
    // blurring the gaps between bytes.
    setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    line.fd = client;
}

// Leaves the listener open, and does nothing harmful when no client is connected.
void DropClient(Line& line) {
    if (line.fd >= 0) close(line.fd);
    line.fd = -1;
}

}  // namespace emulator
