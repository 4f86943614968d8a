// Opening the one serial port of the link.
#include "link_state.h"

#include <comm.h>
#include <cstdio>

namespace link_internal {

// -1, not 0, before the first OpenPort: 0 is a valid descriptor on Linux.
int PortHandle = -1;
uint8_t DeviceLost = 0;

void GiveUpPort() {
    comm::Close(PortHandle);
    PortHandle = -1;
}

namespace {

int32_t OpenError = 0;
int32_t OpenNativeError = 0;
constexpr std::size_t CodeLockLength = 8192;

// Gives up the port after a failure to configure it, so that the device is
// free again for the next attempt (the exclusive guards would otherwise keep
// out every later OpenPort until the process ends).
int32_t FailOpen() {
    OpenError = comm::LastError();
    OpenNativeError = comm::LastNativeError();
    comm::Close(PortHandle);
    PortHandle = -1;
    return -1;
}

// What every open does before the device is opened.
void PrepareToOpen() {
    comm::LockCode(reinterpret_cast<const void*>(&ReadReplyByte), CodeLockLength);
    // Accepted even after a failed open: a command then runs on no port and
    // ends as a reply that never came.
    ReplyFrame.LinkReady = 1;

    // The link owns one port. Opening again gives up the port it holds first:
    // otherwise the old descriptor would keep the device locked while no
    // longer used, and the new open of the same device could never succeed.
    comm::Close(PortHandle);
    PortHandle = -1;
    DeviceLost = 0;
}

// Configures the device just opened (or tells why it did not open).
int32_t ConfigureOpened(int32_t baud) {
    if (PortHandle < 0) return FailOpen();
    if (!comm::SetLine(PortHandle, baud)) return FailOpen();
    if (!comm::SetReadTimeout(PortHandle)) return FailOpen();
    comm::Purge(PortHandle);
    OpenError = 0;
    OpenNativeError = 0;
    return PortHandle;
}

}  // namespace
}  // namespace link_internal

using namespace link_internal;

int32_t OpenPort(int32_t port, int32_t baud) {
    PrepareToOpen();
    char name[32];
    std::snprintf(name, sizeof name, "\\\\.\\COM%d", port);
    PortHandle = comm::Open(name);
    return ConfigureOpened(baud);
}

int32_t OpenDevicePort(const char* devicePath, int32_t baud) {
    PrepareToOpen();
    PortHandle = comm::OpenDevice(devicePath);
    return ConfigureOpened(baud);
}

int32_t PortOpenError() { return OpenError; }

int32_t PortOpenNativeError() { return OpenNativeError; }

bool PortLost() { return DeviceLost != 0; }

const char* PortDevicePath() { return comm::DevicePath(); }
