/*
 * Canned Telnet answers for the scripted server, and the locked copy of what it received.
 */
#include "fake_server.h"

namespace {
constexpr char Iac = '\xff', Do = '\xfd', Dont = '\xfe', Sb = '\xfa', Se = '\xf0';
constexpr char ComPort = 44, SetBaudRate = 1, ServerSetBaudRate = 101;
}  // namespace

std::string FakeServer::received() {
    std::lock_guard lock(mutex_);
    return received_;
}

std::string FakeServer::RefusesComPortControl(const std::string&) { return {Iac, Dont, ComPort}; }

std::string FakeServer::Sets9600Baud(const std::string& received) {
    if (received.find(std::string{Iac, Sb, ComPort, SetBaudRate}) == std::string::npos) return {Iac, Do, ComPort};
    // The rate goes out as four bytes, highest first: 0x00002580 is 0x25 * 256 + 0x80 = 9472 + 128
    // = 9600.
    return {Iac, Sb, ComPort, ServerSetBaudRate, 0, 0, 0x25, static_cast<char>(0x80), Iac, Se};
}
