// Maps the Windows port names that the link formats ("\\.\COM<n>") to Linux
// devices. Three sources, first match wins:
//   1. the environment variable FPLOGO_COM<n>, when set and not empty;
//   2. a line "COM<n>=<path>" of the per-user settings file, for COM1 to COM8
//      (an empty value, or one holding a 00h byte, names nothing);
//   3. the system's own device of that port (default_device.h), unless the
//      settings file is there but cannot be read: then the port maps to nothing.
// The settings file is read afresh on every call, into storage on the stack:
// an edit takes effect at the next connection, and callers on different
// threads share nothing.
#include "comm.h"
#include "default_device.h"

#include <settings.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace comm {
namespace {

constexpr char PortPrefix[] = "\\\\.\\COM";

// The port number of "\\.\COM<n>", or 0 when the name has another form.
int32_t PortNumber(const char* portName) {
    const std::size_t prefixLength = sizeof(PortPrefix) - 1;
    if (portName == nullptr || std::strncmp(portName, PortPrefix, prefixLength) != 0) return 0;
    const char* digits = portName + prefixLength;
    if (*digits == '\0') return 0;
    int64_t number = 0;
    for (const char* p = digits; *p; ++p) {
        if (*p < '0' || *p > '9') return 0;  // also "-1": a negative number names no port
        number = number * 10 + (*p - '0');
        if (number > INT32_MAX) return 0;
    }
    return static_cast<int32_t>(number);
}

// A value that does not fit, or that holds a 00h byte (a C string would end
// there and name another device), names nothing.
bool CopyPath(std::string_view from, char (&path)[PATH_MAX]) {
    if (from.empty() || from.size() >= sizeof path || from.find('\0') != std::string_view::npos) return false;
    std::memcpy(path, from.data(), from.size());
    path[from.size()] = '\0';
    return true;
}

bool FromSettingsFile(int32_t port, PortMapping& mapping) {
    if (port < settings::FirstComPort || port > settings::LastComPort) return false;
    if (!settings::UserFilePath(mapping.settingsFile)) return false;
    settings::FileText text;
    int error = 0;
    const settings::ReadOutcome outcome = settings::ReadFile(mapping.settingsFile, text, error);
    // A folder on the way that is a file means there is no settings file to
    // have named any device; every other failure hides what the file says.
    if (outcome == settings::ReadOutcome::Failed && error != ENOTDIR) {
        mapping.source = MappingSource::SettingsFile;
        mapping.settingsError = error;
        return false;
    }
    if (outcome != settings::ReadOutcome::Read) return false;
    char key[16];
    std::snprintf(key, sizeof key, "COM%d", port);
    const std::optional<settings::Setting> found = settings::FindKey(text.View(), key);
    if (!found || !CopyPath(found->value, mapping.device)) return false;
    mapping.source = MappingSource::SettingsFile;
    mapping.settingsLine = found->line;
    return true;
}

}  // namespace

bool MapPort(int32_t port, PortMapping& mapping) {
    mapping.device[0] = '\0';
    mapping.source = MappingSource::Default;
    mapping.settingsFile[0] = '\0';
    mapping.settingsLine = 0;
    mapping.settingsError = 0;
    if (port < 1) return false;

    char variable[32];
    std::snprintf(variable, sizeof variable, "FPLOGO_COM%d", port);
    const char* fromEnvironment = std::getenv(variable);
    if (fromEnvironment != nullptr && fromEnvironment[0] != '\0') {
        mapping.source = MappingSource::Environment;
        return CopyPath(fromEnvironment, mapping.device);
    }

    if (FromSettingsFile(port, mapping)) return true;
    if (mapping.settingsError != 0) return false;  // a device nobody chose must not get the password
    mapping.settingsFile[0] = '\0';
    mapping.settingsLine = 0;

    return DefaultDevice(port, mapping.device, sizeof mapping.device);
}

bool MapPortName(const char* portName, char* path, std::size_t pathSize) {
    if (pathSize > 0) path[0] = '\0';
    PortMapping mapping;
    if (!MapPort(PortNumber(portName), mapping)) return false;
    const std::size_t length = std::strlen(mapping.device);
    if (length >= pathSize) return false;
    std::memcpy(path, mapping.device, length + 1);
    return true;
}

}  // namespace comm
