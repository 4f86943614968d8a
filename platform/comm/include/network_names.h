// network_names.h — the device names of a printer on the network: a serial
// server that sets the line over Telnet (rfc2217://HOST:PORT) or a plain TCP
// stream whose line the server sets (socket://HOST:PORT). Every place that
// takes a device name (fplogo-cli --device, COM<n>= in the settings file,
// FPLOGO_COM<n>, a name typed into the window) reads it with ReadDeviceName,
// so that one rule tells a path from a network name and a malformed one.
#pragma once

#include <cstddef>
#include <cstdint>

namespace comm {

enum class NetworkScheme { Rfc2217, Socket };

// HOST as written, without the brackets of an IPv6 address.
struct NetworkName {
    NetworkScheme scheme = NetworkScheme::Socket;
    char host[256] = "";
    uint16_t port = 0;
    bool ipv6 = false;  // written in brackets
};

enum class DeviceNameKind {
    Local,      // a path or a Windows device name: no "scheme://" at its start
    Network,    // one of the two network forms, read into the NetworkName
    Malformed,  // "scheme://…" of an unknown scheme, without a port, a port out of range, a bad host
};

// Reads NAME. NETWORK (may be nullptr) is filled for DeviceNameKind::Network.
DeviceNameKind ReadDeviceName(const char* name, NetworkName* network);

// The accepted network forms, in Russian, for a refusal of a malformed name.
extern const char* const NetworkNameForms;

// "HOST:PORT" of NAME as a person reads it, brackets of IPv6 included.
void FormatHostPort(const NetworkName& name, char* text, std::size_t size);

// The rate asked for and the rate a server answered with when the last open
// of a network port failed because the server set another rate (0, 0 when
// it did not).
struct ServerRateAnswer {
    int32_t asked = 0;
    int32_t answered = 0;
};
ServerRateAnswer LastServerRateAnswer();

}  // namespace comm
