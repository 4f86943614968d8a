// Telling a network device name from a path, and reading it.
#include "network_names.h"

#include <cstdio>
#include <cstring>

namespace comm {

const char* const NetworkNameForms =
    "rfc2217://ХОСТ:ПОРТ или socket://ХОСТ:ПОРТ, где ХОСТ — имя, адрес IPv4 или адрес IPv6 в скобках "
    "([::1]), а ПОРТ — число от 1 до 65535";

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The length of a URL scheme followed by "://" at the start of NAME, or 0.
// A Windows path "C:\…" or "C:/…" has no "//" after its colon and stays a path.
std::size_t SchemeLength(const char* name) {
    if (!IsLetter(name[0])) return 0;
    std::size_t length = 1;
    while (IsLetter(name[length]) || IsDigit(name[length]) || name[length] == '+' || name[length] == '-' ||
           name[length] == '.')
        ++length;
    return std::strncmp(name + length, "://", 3) == 0 ? length : 0;
}

// A host name or an IPv4 address: labels of letters, digits and hyphens,
// separated by single dots.
bool IsHostName(const char* host, std::size_t length) {
    if (length == 0 || length > 253) return false;
    bool labelStart = true;
    for (std::size_t i = 0; i < length; ++i) {
        const char c = host[i];
        if (c == '.') {
            if (labelStart) return false;
            labelStart = true;
            continue;
        }
        if (!IsLetter(c) && !IsDigit(c) && !(c == '-' && !labelStart)) return false;
        labelStart = false;
    }
    return !labelStart;
}

// What may stand between the brackets: hexadecimal groups, colons, and the
// dotted IPv4 tail of a mapped address. The system's parser has the last word.
bool IsIpv6Text(const char* host, std::size_t length) {
    if (length < 2 || length > 45) return false;
    bool colon = false;
    for (std::size_t i = 0; i < length; ++i) {
        if (host[i] == ':')
            colon = true;
        else if (!IsHex(host[i]) && host[i] != '.')
            return false;
    }
    return colon;
}

bool ReadPort(const char* text, uint16_t& port) {
    if (!IsDigit(text[0])) return false;
    long value = 0;
    for (const char* p = text; *p; ++p) {
        if (!IsDigit(*p)) return false;
        value = value * 10 + (*p - '0');
        if (value > 65535) return false;
    }
    if (value < 1) return false;
    port = static_cast<uint16_t>(value);
    return true;
}

}  // namespace

DeviceNameKind ReadDeviceName(const char* name, NetworkName* network) {
    if (name == nullptr) return DeviceNameKind::Local;
    const std::size_t schemeLength = SchemeLength(name);
    if (schemeLength == 0) return DeviceNameKind::Local;
    NetworkName read;
    if (schemeLength == 7 && std::strncmp(name, "rfc2217", 7) == 0)
        read.scheme = NetworkScheme::Rfc2217;
    else if (schemeLength == 6 && std::strncmp(name, "socket", 6) == 0)
        read.scheme = NetworkScheme::Socket;
    else
        return DeviceNameKind::Malformed;

    const char* host = name + schemeLength + 3;
    const char* hostEnd;
    const char* afterHost;
    if (host[0] == '[') {
        ++host;
        hostEnd = std::strchr(host, ']');
        if (hostEnd == nullptr || !IsIpv6Text(host, static_cast<std::size_t>(hostEnd - host)))
            return DeviceNameKind::Malformed;
        afterHost = hostEnd + 1;
        read.ipv6 = true;
    } else {
        hostEnd = std::strchr(host, ':');
        if (hostEnd == nullptr || !IsHostName(host, static_cast<std::size_t>(hostEnd - host)))
            return DeviceNameKind::Malformed;
        afterHost = hostEnd;
    }
    if (afterHost[0] != ':' || !ReadPort(afterHost + 1, read.port)) return DeviceNameKind::Malformed;
    const std::size_t hostLength = static_cast<std::size_t>(hostEnd - host);
    if (hostLength >= sizeof read.host) return DeviceNameKind::Malformed;
    std::memcpy(read.host, host, hostLength);
    read.host[hostLength] = '\0';
    if (network != nullptr) *network = read;
    return DeviceNameKind::Network;
}

void FormatHostPort(const NetworkName& name, char* text, std::size_t size) {
    std::snprintf(text, size, name.ipv6 ? "[%s]:%u" : "%s:%u", name.host, static_cast<unsigned>(name.port));
}

}  // namespace comm
