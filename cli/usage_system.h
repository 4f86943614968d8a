// usage_system.h — the lines of fplogo-cli's help that differ from system to
// system: what a port stands for, where the password comes from, and where
// the guide is. One file per system.
#pragma once

#include <QString>

// The lines of --port and --device, each ending in '\n'.
QString PortUsage();

// The lines of --password-file, each ending in '\n'.
QString PasswordUsage();

// The help's last lines: where the guide is installed, ending in '\n'.
QString GuideUsage();
