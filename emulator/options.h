// options.h — the emulator's command line.
#pragma once

#include <baud_rates.h>

#include <string>
#include <vector>

namespace emulator {

struct Options {
    std::string linkPath;              // --link: symlink to the pty slave
    std::string device;                // --device: serve this tty instead of a pty
    std::string listen;                // --listen: serve one TCP client at a time instead of a pty
    int baud = comm::DefaultBaudRate;  // --baud
    bool pace = false;                 // --pace
    int busyMs = 0;                    // --busy
    std::string password = "5281";
    std::string pngPath;  // --png
    std::string logPath;  // --log
    std::vector<std::string> faults;
    bool help = false;
    bool version = false;  // --version
};

extern const char* const UsageText;

// Fills OPTIONS from the arguments; on a bad argument returns false and says why.
bool ParseOptions(const std::vector<std::string>& args, Options& options, std::string& error);

}  // namespace emulator
