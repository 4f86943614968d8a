// Maps the Windows port names that the link formats ("\\.\COM<n>") to Linux
// devices. Three sources, first match wins:
//   1. the environment variable FPLOGO_COM<n>, when set and not empty;
//   2. a line "COM<n>=<path>" in ${XDG_CONFIG_HOME:-$HOME/.config}/fplogo/fplogo.conf
//      (blank lines and lines starting with '#' are ignored, as are other keys
//      such as the tool's password=);
//   3. /dev/ttyS<n-1>, the n-th on-board serial port.
#include "comm.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace comm {
namespace {

constexpr char PortPrefix[] = "\\\\.\\COM";
constexpr std::size_t SettingsFileLimit = 16 * 1024;  // a settings file is a few lines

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

bool CopyPath(const char* from, std::size_t length, char* path, std::size_t pathSize) {
    if (length == 0 || length >= pathSize) return false;
    std::memcpy(path, from, length);
    path[length] = '\0';
    return true;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Looks for "COM<number>=<path>" among the lines of the settings file.
bool FromSettingsFile(int32_t number, char* path, std::size_t pathSize) {
    static char fileName[4096];
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    int written;
    if (configHome != nullptr && configHome[0] == '/')  // relative values are to be ignored
        written = std::snprintf(fileName, sizeof fileName, "%s/fplogo/fplogo.conf", configHome);
    else if (home != nullptr && home[0] != '\0')
        written = std::snprintf(fileName, sizeof fileName, "%s/.config/fplogo/fplogo.conf", home);
    else
        return false;
    if (written < 0 || static_cast<std::size_t>(written) >= sizeof fileName) return false;

    int fd = ::open(fileName, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    static char text[SettingsFileLimit + 1];
    std::size_t length = 0;
    while (length < SettingsFileLimit) {
        ssize_t got = ::read(fd, text + length, SettingsFileLimit - length);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        length += static_cast<std::size_t>(got);
    }
    ::close(fd);
    text[length] = '\0';

    char key[24];
    std::snprintf(key, sizeof key, "COM%d", number);
    const std::size_t keyLength = std::strlen(key);

    for (char* line = text; line < text + length;) {
        char* end = std::strchr(line, '\n');
        if (end == nullptr) end = text + length;
        char* p = line;
        line = end + 1;
        while (p < end && IsBlank(*p)) ++p;
        if (p == end || *p == '#') continue;
        if (static_cast<std::size_t>(end - p) <= keyLength || strncasecmp(p, key, keyLength) != 0)
            continue;
        p += keyLength;
        while (p < end && IsBlank(*p)) ++p;
        if (p == end || *p != '=') continue;  // "COM1" must not match "COM12"
        ++p;
        while (p < end && IsBlank(*p)) ++p;
        char* valueEnd = end;
        while (valueEnd > p && IsBlank(valueEnd[-1])) --valueEnd;
        if (valueEnd == p) continue;  // "COM1=" with nothing behind it names nothing
        return CopyPath(p, static_cast<std::size_t>(valueEnd - p), path, pathSize);
    }
    return false;
}

}  // namespace

bool MapPortName(const char* portName, char* path, std::size_t pathSize) {
    if (pathSize > 0) path[0] = '\0';
    const int32_t number = PortNumber(portName);
    if (number < 1) return false;

    char variable[32];
    std::snprintf(variable, sizeof variable, "FPLOGO_COM%d", number);
    const char* fromEnvironment = std::getenv(variable);
    if (fromEnvironment != nullptr && fromEnvironment[0] != '\0')
        return CopyPath(fromEnvironment, std::strlen(fromEnvironment), path, pathSize);

    if (FromSettingsFile(number, path, pathSize)) return true;

    const int written = std::snprintf(path, pathSize, "/dev/ttyS%d", number - 1);
    return written > 0 && static_cast<std::size_t>(written) < pathSize;
}

}  // namespace comm
