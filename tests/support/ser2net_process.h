// ser2net_process.h — the system's ser2net in front of a device for the
// length of one test or benchmark, on a free port of 127.0.0.1, with a
// configuration written here; and the loopback sockets the network tests
// stand servers up with. Nothing here leaves this machine.
#pragma once

#include <sys/types.h>

#include <string>

// A listening socket on 127.0.0.1 at a port the system chose; it accepts
// nobody by itself (the kernel still completes a client's connect).
struct Listener {
    int fd = -1;
    int port = 0;
    Listener();
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    void Close();
};

// A port nobody listens on: one the system gave, given back.
int ClosedPort();

// "127.0.0.1:PORT".
std::string LoopbackAddress(int port);

// True once something listens on 127.0.0.1:PORT, read from the kernel's
// table rather than by connecting (a connect would be a client).
bool Listening(int port);

// ser2net serving DEVICE (its line at LINERATE, 8N1) on a free port; stopped
// at the end. OPTIONS are more lines of the connection's options ("chardelay:
// false"). ADD_FAILURE when it does not come up.
class Ser2net {
public:
    enum class Accepter { Rfc2217, Raw };
    Ser2net(const std::string& folder, const std::string& device, Accepter accepter, int lineRate = 9600,
            const std::string& options = "");
    ~Ser2net();
    Ser2net(const Ser2net&) = delete;
    Ser2net& operator=(const Ser2net&) = delete;
    void Stop();
    int port() const { return port_; }
    std::string rfc2217() const { return "rfc2217://" + LoopbackAddress(port_); }
    std::string socket() const { return "socket://" + LoopbackAddress(port_); }
    bool running() const { return pid_ > 0; }

private:
    std::string config_;
    int port_ = 0;
    pid_t pid_ = -1;
};
