/*
 * Stands up loopback servers for tests: bare listening sockets, and a ser2net child process run
 * from a configuration written on the spot. The Ser2net constructor takes a port number from a
 * short-lived Listener, writes the file, forks, then polls the kernel's socket table until that
 * port is listening. Stop ends and reaps the child, and the destructor goes through it too.
 */
#include "ser2net_process.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

Listener::Listener() {
    fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 4) != 0) return;
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
}

Listener::~Listener() { Close(); }

void Listener::Close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

int ClosedPort() {
    Listener listener;
    return listener.port;
}

std::string LoopbackAddress(int port) { return "127.0.0.1:" + std::to_string(port); }

bool Listening(int port) {
    std::ifstream table("/proc/net/tcp");
    std::string line;
    char wanted[32];
    std::snprintf(wanted, sizeof wanted, "0100007F:%04X", port);
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state;
        fields >> slot >> local >> remote >> state;
        if (local == wanted && state == "0A") return true;
    }
    return false;
}

namespace {
int Configs = 0;
}

Ser2net::Ser2net(const std::string& folder, const std::string& device, Accepter accepter, int lineRate,
                 const std::string& options)
    : config_(folder + "/ser2net-" + std::to_string(::getpid()) + "-" + std::to_string(Configs++) + ".yaml") {
    port_ = ClosedPort();
    std::ofstream file(config_);
    file << "connection: &printer\n"
         << "  accepter: " << (accepter == Accepter::Rfc2217 ? "telnet(rfc2217),tcp," : "tcp,") << "127.0.0.1," << port_
         << "\n"
         << "  connector: serialdev," << device << "," << lineRate << "n81,local\n"
         << "  options:\n    kickolduser: false\n";
    if (!options.empty()) file << "    " << options << "\n";
    // Closed before the fork, so that ser2net finds the whole text and not a part still buffered.
    file.close();
    pid_ = ::fork();
    if (pid_ == 0) {
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execlp("ser2net", "ser2net", "-n", "-d", "-c", config_.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Gives up after 100 polls 50 ms apart, about 5 s.
    for (int i = 0; i < 100 && !Listening(port_); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!Listening(port_)) ADD_FAILURE() << "ser2net does not listen on " << port_ << " (is it installed?)";
}

Ser2net::~Ser2net() { Stop(); }

void Ser2net::Stop() {
    // With pid_ at -1, kill would signal every process it may reach; the guard also lets the
    // destructor follow an explicit Stop.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}
