// baud_rates.h — the line rates the serial layer sets, slowest first.
// Everything that offers, checks or names a rate takes it from here: the
// link's SupportedBaudRates, the window's choice of rates, fplogo-cli's help
// and its refusal of another rate. Each backend takes its rates from this
// table: serial_posix.cpp ties its termios speed codes to it, serial_win32.cpp
// accepts a rate only when it is here.
#pragma once

#include <cstdint>

namespace comm {

inline constexpr int32_t BaudRates[] = {9600, 19200, 57600, 115200};

// The printer's usual rate: the window's and fplogo-cli's rate when none is
// chosen, the emulator's when none is given, the first a search tries.
inline constexpr int32_t DefaultBaudRate = 19200;

}  // namespace comm
