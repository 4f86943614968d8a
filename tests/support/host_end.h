// host_end.h — the host's end of a tty for tests that speak raw bytes to the
// emulator: opened raw, written whole, read with a bounded wait.
#pragma once

#include "bytes.h"

#include <string>

class HostEnd {
public:
    explicit HostEnd(const std::string& path);  // ADD_FAILURE if it cannot open
    explicit HostEnd(int fd);                   // a copy of an open tty descriptor
    ~HostEnd();
    HostEnd(const HostEnd&) = delete;
    HostEnd& operator=(const HostEnd&) = delete;

    bool ok() const { return fd_ >= 0; }
    void Write(const Bytes& bytes);
    void Write(const std::string& bytes) { Write(Bytes(bytes.begin(), bytes.end())); }
    // Reads until COUNT bytes came or TIMEOUTMS passed; returns what came.
    Bytes Read(size_t count, int timeoutMs);
    // Reads until the line has been quiet for QUIETMS (or LIMITMS passed).
    Bytes ReadUntilQuiet(int quietMs, int limitMs = 10000);

private:
    int fd_ = -1;
};
