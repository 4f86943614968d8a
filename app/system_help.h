// system_help.h — what the window's program says and shows differently from
// system to system: where its ports come from in --help, and its icon. One
// file per system.
#pragma once

#include <string>

// The --help lines on ports and the manual, each ending in '\n'.
std::string PortHelp();

// The window's icon, a Qt resource path.
extern const char* const WindowIcon;
