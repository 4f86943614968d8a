// port_backends.h — the two kinds of port behind comm.h: the system's serial
// port (serial_posix.cpp, serial_win32.cpp) and a serial server on the
// network (network_port.cpp). port.cpp maps the name, picks the kind by the
// device name, and hands every later call to the kind that opened the
// descriptor: a network descriptor is NetworkDescriptorBase and above.
#pragma once

#include "network_names.h"

#include <cstddef>
#include <cstdint>

namespace comm {

constexpr int NetworkDescriptorBase = 0x40000000;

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
void Close(int fd);
bool SetLine(int fd, int32_t baud);
bool SetReadTimeout(int fd);
void Purge(int fd);
void Drain(int fd);
bool WriteAll(int fd, const void* bytes, std::size_t count);
int ReadByte(int fd, uint8_t* byte);
void WakeReader();
void ForgetWake();
int LastError();
int LastNativeError();
void ClearError(int fd);

}  // namespace serial

namespace network {

// Connects to NAME, and for rfc2217:// agrees on the serial server's port
// control; -1 with LastError() telling why.
int OpenName(const NetworkName& name);
// Keeps ERROR (errno space) as the last error.
void NoteRefusal(int error);
void Close(int fd);
bool SetLine(int fd, int32_t baud);
bool SetReadTimeout(int fd);
void Purge(int fd);
void Drain(int fd);
bool WriteAll(int fd, const void* bytes, std::size_t count);
int ReadByte(int fd, uint8_t* byte);
void WakeReader();
void ForgetWake();
int LastError();
int LastNativeError();
void ClearError(int fd);

}  // namespace network
}  // namespace comm
