// network_socket.h — the few socket calls the network port makes, one file
// per system (network_socket_posix.cpp on POSIX sockets,
// network_socket_win32.cpp on Winsock), with every error in the errno space
// of system_errors.h and the system's own number kept beside it.
//
// The address lookup and the connect step can be replaced, so that a test
// can show "address not found" and "network unreachable" without asking
// any resolver or sending a packet off this machine.
#pragma once

#include <cstddef>
#include <cstdint>

namespace comm::net {

using Socket = intptr_t;
constexpr Socket NoSocket = -1;

// One address to connect to, as the system keeps it.
struct Address {
    unsigned char bytes[128] = {};
    int length = 0;
};

constexpr int MaxAddresses = 4;

// Fills ADDRESSES (room for MaxAddresses) with the addresses of HOST:PORT,
// a numeric address without any lookup. Returns 0, or the error
// (errors::AddressNotFound for a name nobody knows).
using LookupStep = int (*)(const char* host, uint16_t port, Address* addresses, int& count);
// Connects to ADDRESS within TIMEOUTMS; the socket comes back non-blocking,
// with Nagle's delay off. Returns 0, or the error (errors::ConnectTimedOut
// when the time ran out).
using ConnectStep = int (*)(const Address& address, int timeoutMs, Socket& socket);

int Lookup(const char* host, uint16_t port, Address* addresses, int& count);
int Connect(const Address& address, int timeoutMs, Socket& socket);

// The steps the network port uses: Lookup and Connect unless a test set
// others (nullptr puts the system's back).
void ReplaceSteps(LookupStep lookup, ConnectStep connect);
LookupStep CurrentLookup();
ConnectStep CurrentConnect();

enum class Wait { Readable, TimedOut, Woken, Failed };
// Waits up to TIMEOUTMS for SOCKET to be readable, or for Wake.
Wait WaitReadable(Socket socket, int timeoutMs, int& error);

// Receives at most SIZE bytes without waiting: their number, 0 for the end
// of the stream, -1 with ERROR (0 when nothing is there yet).
long Receive(Socket socket, uint8_t* bytes, std::size_t size, int& error);

// Sends all COUNT bytes, waiting at most TIMEOUTMS for room. 0, or the error.
int SendAll(Socket socket, const uint8_t* bytes, std::size_t count, int timeoutMs);

void Close(Socket socket);

// The system's own number of the last error these calls met.
int LastNative();

// Makes a WaitReadable under way, or the next one, return Woken. From any
// thread or a signal handler.
void Wake();
void ForgetWake();

}  // namespace comm::net
