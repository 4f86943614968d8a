// usage_system.h — the lines of fplogo-cli's help that differ from system to
// system: what a port stands for, and where the password comes from. One file
// per system.
#pragma once

// The lines of --port and --device, each ending in '\n'.
extern const char* const PortUsage;

// The lines of --password-file, each ending in '\n'.
extern const char* const PasswordUsage;
