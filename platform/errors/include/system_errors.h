// system_errors.h — the one number space of the system errors every layer
// reports: errno, and the project's own codes above every errno. A backend on
// a system with codes of its own (Windows) turns its code into this space at
// its own edge and keeps the native number beside it for the text, so that
// one rule (a hint, "the device has gone", "another program holds it") and
// one Russian table serve both systems.
#pragma once

#include <cstddef>

namespace errors {

// The project's own codes start here, above every errno.
constexpr int FirstOwnCode = 0x10000;
// An open refused because the device is the program's own terminal (/dev/tty,
// or the device of standard input, output or error): the frames, password
// included, would go to the operator's screen.
constexpr int OwnTerminal = FirstOwnCode;
// A Windows code with no closer meaning. It is deliberately no errno: a code
// nobody has met yet must not read as "the device has gone" (EIO, ENXIO,
// ENODEV) or "another program holds it" (EBUSY), which end a command at once.
constexpr int OtherWindowsError = FirstOwnCode + 1;
// A network port: no connection within the connect time.
constexpr int ConnectTimedOut = FirstOwnCode + 2;
// A network port: nobody knows the host's name.
constexpr int AddressNotFound = FirstOwnCode + 3;
// A network port: the server took the connection and closed it before the
// line was set, as a server does that serves one client and has one.
constexpr int ServerBusy = FirstOwnCode + 4;
// A network port: the server refused to let the line be set (no RFC 2217).
constexpr int NoComPortControl = FirstOwnCode + 5;
// A network port: the server did not answer the line's negotiation in time.
constexpr int NegotiationUnanswered = FirstOwnCode + 6;
// A network port: the server set another rate than asked.
constexpr int RateNotSet = FirstOwnCode + 7;
// A network port: the server set other data bits, parity or stop bits.
constexpr int LineNotSet = FirstOwnCode + 8;
// A network port: the connection ended while the port was in use.
constexpr int ConnectionLost = FirstOwnCode + 9;
// A device name of the network form that is not one of the accepted ones.
constexpr int BadNetworkName = FirstOwnCode + 10;

// A Windows error code (GetLastError) in this space: OtherWindowsError for a
// code with no closer meaning.
int FromWindows(unsigned long code);

// Every Windows code FromWindows knows, with its errno: for the table test.
struct WindowsCode {
    unsigned long code;
    int error;
};
const WindowsCode* WindowsCodes(std::size_t& count);

}  // namespace errors
