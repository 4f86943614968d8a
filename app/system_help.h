// system_help.h — what the window's program says and shows differently from
// system to system: where its ports come from in --help, and its icon. One
// file per system.
#pragma once

#include <string>

// The --help lines on ports and the manual, each ending in '\n'.
std::string PortHelp();

// Writes TEXT (UTF-8) for --help and --version where the one who asked reads
// it: standard output, or on Windows the console the window program was
// typed in (it has none of its own), in the console's own characters.
void WriteHelp(const std::string& text);

// The window's icon, a Qt resource path.
extern const char* const WindowIcon;
