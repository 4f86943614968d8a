// line.h — the emulator's end of the serial line: the master side of a fresh
// pseudo-terminal, or a real tty device.
#pragma once

#include <string>

namespace emulator {

struct Line {
    int fd = -1;           // what the emulator reads and writes (non-blocking)
    int slaveKeeper = -1;  // the emulator's own hold on the pty slave, see OpenPseudoTerminal
    std::string path;      // the path a host opens: the pty slave or the device
};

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
