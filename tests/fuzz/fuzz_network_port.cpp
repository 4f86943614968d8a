// Feeds what a serial server might send (Telnet negotiations, IAC sequences,
// COM-PORT-OPTION answers and data, cut anywhere) through the network port
// itself, over a socket pair that stands in for the connection, and checks
// that the bytes read are exactly the data bytes between the escapes: never
// a byte invented or lost.
//
// Input: one byte choosing rfc2217:// or socket:// and the size of the
// pieces the server writes in (1 to 125 bytes); then the server's bytes after the line is set.
#include <comm.h>
#include <network_socket.h>

#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

#define Check(holds) CheckAt(holds, __LINE__)
void CheckAt(bool holds, int line) {
    if (holds) return;
    std::fprintf(stderr, "fuzz_network_port: the check at line %d fails\n", line);
    std::abort();
}

int ServerEnd = -1;
int ClientEnd = -1;

int NoLookup(const char*, uint16_t, comm::net::Address*, int& count) {
    count = 1;
    return 0;
}

int PairConnect(const comm::net::Address&, int, comm::net::Socket& socket) {
    socket = ClientEnd;
    return 0;
}

// The data a Telnet stream carries, worked out apart from the port's decoder:
// commands and sub-negotiations dropped, a doubled 255 kept once.
std::vector<uint8_t> DataOf(const uint8_t* bytes, std::size_t size) {
    std::vector<uint8_t> data;
    bool inSub = false;
    for (std::size_t i = 0; i < size; ++i) {
        if (bytes[i] != 255) {
            if (!inSub) data.push_back(bytes[i]);
            continue;
        }
        if (i + 1 == size) break;  // a lone IAC at the end: a command not yet complete
        const uint8_t command = bytes[++i];
        if (command == 255) {
            if (!inSub) data.push_back(255);
        } else if (command == 250) {
            if (inSub) {  // a command inside a sub-negotiation ends it
            }
            inSub = true;
            ++i;  // the option
        } else if (command == 240) {
            inSub = false;
        } else if (command >= 251 && command <= 254) {
            inSub = false;
            ++i;  // the option
        } else {
            inSub = false;
        }
    }
    return data;
}

void Send(const uint8_t* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t sent = ::write(ServerEnd, bytes, size);
        Check(sent > 0);
        bytes += sent;
        size -= static_cast<std::size_t>(sent);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, std::size_t size) {
    if (size < 1 || size > 8192) return 0;
    // socket:// one input in eight: its open waits 150 ms to see whether the
    // server closes at once, and its stream is plain.
    const bool rfc2217 = (input[0] & 7) != 1;
    const std::size_t piece = 1 + (input[0] >> 3) * 4;
    const uint8_t* stream = input + 1;
    const std::size_t length = size - 1;

    int ends[2];
    Check(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) == 0);
    ServerEnd = ends[0];
    ClientEnd = ends[1];
    comm::net::ReplaceSteps(NoLookup, PairConnect);

    // The server agrees to the option at once, and answers the line's
    // commands (written before SetLine asks: they wait in the socket).
    const uint8_t agreed[] = {255, 253, 44};
    const uint8_t lineSet[] = {255, 250, 44,  101, 0,   0,   0x4b, 0x00, 255, 240, 255, 250, 44,
                               102, 8,   255, 240, 255, 250, 44,   103,  1,   255, 240, 255, 250,
                               44,  104, 1,   255, 240, 255, 250,  44,   105, 1,   255, 240};
    if (rfc2217) Send(agreed, sizeof agreed);
    const int fd = comm::OpenDevice(rfc2217 ? "rfc2217://127.0.0.1:1" : "socket://127.0.0.1:1");
    Check(fd >= 0);
    if (rfc2217) Send(lineSet, sizeof lineSet);
    Check(comm::SetLine(fd, 19200));
    for (std::size_t at = 0; at < length; at += piece) Send(stream + at, std::min(piece, length - at));
    ::shutdown(ServerEnd, SHUT_WR);

    // Read to the end of the stream: every byte, then the connection's end.
    std::vector<uint8_t> read;
    for (;;) {
        uint8_t byte = 0;
        if (comm::ReadByte(fd, &byte) == 1) {
            read.push_back(byte);
            continue;
        }
        if (comm::LastError() != 0) break;
    }
    Check(comm::DeviceGone(comm::LastError()));
    const std::vector<uint8_t> expected =
        rfc2217 ? DataOf(stream, length) : std::vector<uint8_t>(stream, stream + length);
    Check(read == expected);

    comm::Close(fd);  // closes the client's end
    ::close(ServerEnd);
    comm::net::ReplaceSteps(nullptr, nullptr);
    return 0;
}
