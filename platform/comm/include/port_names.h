// port_names.h — what a COM port name stands for: the device it maps to and
// where that mapping comes from, and the one refusal of a device that is the
// project's own code rather than the system's. Apart from the serial interface (comm.h), which only the printer
// link uses: the programs that tell an operator about ports need this alone.
//
// A name maps, first match wins, to the environment variable FPLOGO_COM<n>,
// the line COM<n>=... of the per-user settings file (COM1 to COM8 only), or
// the system's default device of COM<n>.
#pragma once

#include <system_errors.h>

#include <climits>
#include <cstddef>
#include <cstdint>

namespace comm {

// Where a port's device comes from.
enum class MappingSource { Environment, SettingsFile, Default };

struct PortMapping {
    char device[PATH_MAX];
    MappingSource source;
    char settingsFile[PATH_MAX];  // the file the device comes from; "" for another source
    int settingsLine;             // its line, from 1; 0 for another source
    int settingsError;            // the errno of a settings file that is there but cannot be read; else 0
};

// Maps COM<port> to its device. False (and the device "") for a port number
// below 1 or a device path longer than PATH_MAX, and when the per-user
// settings file is there but cannot be read (a folder on the way that is a
// file is no settings file: the defaults stand): then no port falls back to its
// default device (the file may have named another one), the source is the
// settings file and settingsError tells why.
bool MapPort(int32_t port, PortMapping& mapping);

// Maps a Windows port name ("\\.\COM3") to the path of its device on this
// system (port_names.h's order: variable, settings file, default). Returns false
// (and leaves path empty) when the name names no device: not of that form, or
// a port number below 1.
bool MapPortName(const char* portName, char* path, std::size_t pathSize);

// LastError() after an open refused because the device is the program's own
// terminal (/dev/tty, or the device of standard input, output or error): the
// frames, password included, would go to the operator's screen. One of the
// project's own codes, above every errno.
constexpr int OwnTerminalError = errors::OwnTerminal;

}  // namespace comm
