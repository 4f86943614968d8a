// line.h — the emulator's end of the serial line: the master side of a fresh
// pseudo-terminal, or a real tty device.
#pragma once

#include <string>

namespace emulator {

struct Line {
    int fd = -1;           // what the emulator reads and writes (non-blocking)
    int slaveKeeper = -1;  // the emulator's own hold on the pty slave, see OpenPseudoTerminal
    std::string path;      // the path a host opens: the pty slave or the device; HOST:PORT listened on
    int listenFd = -1;     // --listen: the socket that takes TCP clients; fd is the client's, -1 without one
};

// Listens on HOSTPORT ("127.0.0.1:0", "[::1]:4001"; an address, not a name,
// and port 0 for any free one) for the TCP clients that stand in for the
// host's end of the line. LINE's path becomes the address listened on, with
// its port.
bool OpenListener(const std::string& hostPort, Line& line, std::string& error);

// Takes the client waiting on the listener: it becomes the line, unless a
// client is already served, who keeps it (the newcomer is closed at once).
void AcceptClient(Line& line);

// The served client has gone: the line waits for the next one.
void DropClient(Line& line);

// Creates a pseudo-terminal whose slave end is raw (no byte is translated or
// echoed). The emulator keeps the slave open itself: without that the master
// reports a hang-up whenever no host has the slave open, and poll() would
// spin; with it, hosts can come and go and the next open simply works.
bool OpenPseudoTerminal(Line& line, std::string& error);

// Opens a real tty for a null-modem cable: raw 8N1 at BAUD, modem lines ignored.
bool OpenDevice(const std::string& path, int baud, Line& line, std::string& error);

// True for the rates a tty can be set to.
bool IsSupportedBaud(int baud);

// Whether the host has set the line to BAUD. On a pseudo-terminal the rate is
// only a setting that the host makes and nothing enforces, so it is read from
// the pty at the moment of asking; on a real tty the hardware is the judge and
// this is always true.
bool HostRateIs(const Line& line, int baud);

void CloseLine(Line& line);

}  // namespace emulator
