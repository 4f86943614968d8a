// The one port interface of comm.h over its two kinds: a COM name mapped to
// its device (port_names.h), the device opened as a serial port or, for a
// network name (network_names.h), as a connection to a serial server; every
// later call goes to the kind that opened the descriptor.
#include "comm.h"
#include "port_backends.h"

#include <cerrno>
#include <cstring>

namespace comm {
namespace {

char MappedPath[PATH_MAX] = "";

// Which kind made the last error, for LastError and LastNativeError.
enum class Kind { Serial, Network };
Kind LastKind = Kind::Serial;

bool IsNetwork(int fd) { return fd >= NetworkDescriptorBase; }

const PortOperations& OperationsOf(Kind kind) {
    return kind == Kind::Network ? network::Operations : serial::Operations;
}

// The operations of the kind that opened FD, which then makes the last error.
const PortOperations& OperationsOf(int fd) {
    LastKind = IsNetwork(fd) ? Kind::Network : Kind::Serial;
    return OperationsOf(LastKind);
}

int OpenMappedPath() {
    NetworkName network;
    switch (ReadDeviceName(MappedPath, &network)) {
    case DeviceNameKind::Local: LastKind = Kind::Serial; return serial::OpenPath(MappedPath);
    case DeviceNameKind::Network: LastKind = Kind::Network; return network::OpenName(network);
    case DeviceNameKind::Malformed: break;
    }
    LastKind = Kind::Network;
    network::NoteRefusal(errors::BadNetworkName);
    return -1;
}

int RefuseName(int serialCode) {
    LastKind = Kind::Serial;
    serial::NoteRefusal(serialCode);
    return -1;
}

}  // namespace

const char* DevicePath() { return MappedPath; }

int Open(const char* portName) {
    if (!MapPortName(portName, MappedPath, sizeof MappedPath)) return RefuseName(serial::Refusals.noDevice);
    return OpenMappedPath();
}

int OpenDevice(const char* path) {
    MappedPath[0] = '\0';
    if (path == nullptr || path[0] == '\0') return RefuseName(serial::Refusals.emptyPath);
    const std::size_t length = std::strlen(path);
    if (length >= sizeof MappedPath) return RefuseName(serial::Refusals.pathTooLong);
    std::memcpy(MappedPath, path, length + 1);
    return OpenMappedPath();
}

void Close(int fd) {
    if (fd >= 0) OperationsOf(fd).close(fd);
}

bool SetLine(int fd, int32_t baud) { return OperationsOf(fd).setLine(fd, baud); }

bool SetReadTimeout(int fd) { return OperationsOf(fd).setReadTimeout(fd); }

void Purge(int fd) { OperationsOf(fd).purge(fd); }

void Drain(int fd) { OperationsOf(fd).drain(fd); }

bool WriteAll(int fd, const void* bytes, std::size_t count) { return OperationsOf(fd).writeAll(fd, bytes, count); }

int ReadByte(int fd, uint8_t* byte) { return OperationsOf(fd).readByte(fd, byte); }

// Callable from a signal handler: both kinds only write to a pipe or set a
// flag, and LastKind is not touched.
void WakeReader() {
    serial::Operations.wakeReader();
    network::Operations.wakeReader();
}

void ForgetWake() {
    serial::Operations.forgetWake();
    network::Operations.forgetWake();
}

int LastError() { return OperationsOf(LastKind).lastError(); }

int LastNativeError() { return OperationsOf(LastKind).lastNativeError(); }

void ClearError(int fd) { OperationsOf(fd).clearError(fd); }

}  // namespace comm
