// fake_server.h — a server of one connection on 127.0.0.1 that answers what
// it has received by a script: the servers that fail in ways ser2net never
// does (a plain Telnet server, one that sets another rate). On sockets of
// the system's own (fake_server_posix.cpp, fake_server_win32.cpp).
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

class FakeServer {
public:
    // The bytes received so far in, the bytes to send out.
    using Script = std::function<std::string(const std::string& received)>;
    explicit FakeServer(Script script);
    ~FakeServer();
    FakeServer(const FakeServer&) = delete;
    FakeServer& operator=(const FakeServer&) = delete;
    int port() const { return port_; }
    std::string rfc2217() const { return "rfc2217://127.0.0.1:" + std::to_string(port_); }
    std::string received();

    // Answers that refuse the port control (a plain Telnet server) and that
    // agree to it and then set 9600 baud whatever was asked.
    static std::string RefusesComPortControl(const std::string& received);
    static std::string Sets9600Baud(const std::string& received);

private:
    // Waits up to 50 ms for SOCKET to be readable.
    static bool Readable(std::intptr_t socket);
    void Serve();
    // Adds what came in and sends the script's answer to CLIENT.
    void Answer(std::intptr_t client, const char* bytes, std::size_t count);

    std::intptr_t listener_ = -1;
    int port_ = 0;
    Script script_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::string received_;
    std::thread thread_;
};
