// port_survey.h — the serial devices this machine has, and what COM1 … COM8
// stand for: what the window and the command line tell an operator who has
// to find the printer's port.
//
// Principles of operation
// - One interface, a version per system: on Linux (device_tree_survey.cpp,
//   device_holders.cpp, com_ports.cpp) what follows; on Windows
//   (port_survey_win32.cpp) the present COM ports of the system's device map,
//   with their names and makers, access and holders unknown (accessKnown).
// - Linux: a serial device is a tty that the kernel lists in /sys/class/tty
//   with a device behind it. Virtual consoles and pseudo-terminals have none
//   and are not listed. A port of the serial core (ttyS*) counts only when
//   its `type` is not 0 (unknown): the kernel makes ttyS placeholders whether
//   or not a UART stands behind them.
// - Nothing is opened, on either system: opening a serial port raises its
//   modem lines, and some devices restart when they see that. Linux: access
//   is judged from the device's mode and this process's ids; "held" from the
//   locks in /proc/locks (where the port layer's flock shows) and from the
//   open files of the processes that this user may look into.
// - The /dev, /sys and /proc roots are parameters, so tests can hand in a
//   made-up tree (Windows ignores them).
// - Unlike the port layer this allocates: it serves the programs, never the
//   link's way to the line.
#pragma once

#include "port_names.h"

#include <string>
#include <vector>

namespace comm {

struct SystemRoots {
    std::string dev = "/dev";
    std::string sys = "/sys";
    std::string proc = "/proc";
};

// A program that has a device open or locked.
struct DeviceHolder {
    int pid;
    std::string program;  // its name, "" when this user may not see it
};

struct SerialDevice {
    std::string path;                   // in the /dev root, e.g. /dev/ttyUSB0; on Windows COM3
    std::string stableName;             // its link in <dev>/serial/by-id, "" when it has none
    std::string maker;                  // the USB device's manufacturer text, "" when none
    std::string product;                // the USB device's product text, "" when none
    bool mayOpen = false;               // this process may open it for reading and writing
    std::string missingGroup;           // when it may not: the group whose membership would let it, "" when none would
    std::vector<DeviceHolder> holders;  // who has it, as far as can be seen
    // False where the system cannot tell access and holders without opening
    // the port (Windows): mayOpen and holders then say nothing.
    bool accessKnown = true;

    bool Held() const { return !holders.empty(); }
    // The name to keep in the settings: one that stays when the device is
    // plugged in elsewhere or after others.
    const std::string& NameToKeep() const { return stableName.empty() ? path : stableName; }
};

// The serial devices present, in name order (ttyS2 before ttyS10).
std::vector<SerialDevice> FindSerialDevices(const SystemRoots& roots = {});

// For each path, the programs that have that file open or locked. A program
// whose open files this user may not see is found only by its lock.
std::vector<std::vector<DeviceHolder>> FindHolders(const std::string& procRoot, const std::vector<std::string>& paths);

// What COM<port> stands for.
struct ComPort {
    int port;
    std::string device;  // "" when it maps to none
    MappingSource source;
    std::string settingsFile;  // for the settings-file source
    int settingsLine;          // for the settings-file source
    int settingsError;         // the errno of a settings file that cannot be read, else 0
    bool exists;               // the device is there
};

// COM1 … COM8, in order.
std::vector<ComPort> DescribeComPorts();

struct PortSurvey {
    std::vector<ComPort> comPorts;
    std::vector<SerialDevice> devices;
};

// Both of the above.
PortSurvey SurveyPorts(const SystemRoots& roots = {});

}  // namespace comm
