// port_backends.h — the two kinds of port behind comm.h: the system's serial
// port (serial_posix.cpp, serial_win32.cpp) and a serial server on the
// network (network_port.cpp). port.cpp maps the name, picks the kind by the
// device name, and hands every later call to the operations of the kind that
// opened the descriptor: a network descriptor is NetworkDescriptorBase and
// above.
#pragma once

#include "network_names.h"

#include <cstddef>
#include <cstdint>

namespace comm {

constexpr int NetworkDescriptorBase = 0x40000000;

// What a kind of port does with a descriptor it opened: comm.h's calls of the
// same names, one table a kind. Plain function pointers, set before main, so
// that a signal handler may wake a read through them.
struct PortOperations {
    void (*close)(int fd);
    bool (*setLine)(int fd, int32_t baud);
    bool (*setReadTimeout)(int fd);
    void (*purge)(int fd);
    void (*drain)(int fd);
    bool (*writeAll)(int fd, const void* bytes, std::size_t count);
    int (*readByte)(int fd, uint8_t* byte);
    void (*wakeReader)();
    void (*forgetWake)();
    int (*lastError)();
    int (*lastNativeError)();
    void (*clearError)(int fd);
};

namespace serial {

// The serial backend's own codes, as its LastNativeError gives them, for the
// refusals port.cpp makes before a device is opened: the difference between
// the systems in opening a port by its name.
struct NameRefusals {
    int noDevice;     // a port name that maps to no device
    int emptyPath;    // no path at all
    int pathTooLong;  // a path longer than the layer keeps
};
extern const NameRefusals Refusals;
// Keeps CODE (one of Refusals) as the last error.
void NoteRefusal(int code);

int OpenPath(const char* path);
extern const PortOperations Operations;

}  // namespace serial

namespace network {

// Connects to NAME, and for rfc2217:// agrees on the serial server's port
// control; -1 with LastError() telling why.
int OpenName(const NetworkName& name);
// Keeps ERROR (errno space) as the last error.
void NoteRefusal(int error);
extern const PortOperations Operations;

}  // namespace network
}  // namespace comm
