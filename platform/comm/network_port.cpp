// A port on a serial server in the network: rfc2217://HOST:PORT, a Telnet
// server that sets its serial line as the client asks (the COM-PORT-OPTION),
// or socket://HOST:PORT, a plain TCP stream whose line the server sets.
//
// Principles of operation
// - Connecting takes at most ConnectMs, every address of the host included.
//   Nagle's delay is off: a frame goes out as it is written.
// - rfc2217: the client offers the option and waits (NegotiationMs) for the
//   server's yes or no; SetLine sets the rate, 8 data bits, no parity, one
//   stop bit and no flow control, and takes the server's answers: another
//   rate, or another line, is a refusal, before any byte goes to the printer.
//   A server sets its line back at every connection, so this runs at each.
// - A server that closes the connection before the line is set serves
//   another client (one client at a time is the common rule): ServerBusy.
//   The same connection ending later is the line lost (ConnectionLost),
//   which the link tells as a pulled adapter.
// - A read returns within 100 ms, with a byte or without; Telnet commands
//   that arrive meanwhile are answered and take no byte's place.
// - Drain has nothing to wait for: the protocol cannot tell when the
//   server's line has sent its last byte. Purge drops what has arrived and,
//   for rfc2217, asks the server to drop both of its buffers.
// - Fixed buffers only; the address lookup is the system's and may allocate.
#include "comm.h"
#include "network_socket.h"
#include "port_backends.h"
#include "telnet_codec.h"

#include <baud_rates.h>
#include <system_errors.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <iterator>

namespace comm::network {
namespace {

using namespace comm::telnet;

constexpr int ConnectMs = 3000;
constexpr int NegotiationMs = 3000;
constexpr int ReadTimeoutMs = 100;
constexpr int SendTimeoutMs = 5000;
// How long a socket:// open waits to see whether the server closes at once.
constexpr int BusyCheckMs = 150;

// COM-PORT-OPTION commands, as the client sends them; the server answers
// with the same number plus 100.
constexpr uint8_t SetBaudRate = 1, SetDataSize = 2, SetParity = 3, SetStopSize = 4, SetControl = 5, PurgeData = 12;
constexpr uint8_t ServerOffset = 100;
constexpr uint8_t ParityNone = 1, StopBitsOne = 1, NoFlowControl = 1, PurgeBoth = 3;

int LastCode = 0;
int LastNativeCode = 0;
ServerRateAnswer RateAnswer;

int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct Connection final : Events {
    bool used = false;
    bool rfc2217 = false;
    bool lineSet = false;  // SetLine has succeeded: an end of the stream is a lost line from here on
    bool ended = false;    // the server closed the stream
    int endError = 0;      // a failed receive's error, else 0
    net::Socket socket = net::NoSocket;
    Decoder decoder;
    uint8_t data[2048] = {};  // decoded bytes not yet read: data[head, tail)
    std::size_t head = 0;
    std::size_t tail = 0;
    bool sentWill[256] = {}, sentDo[256] = {}, sentWont[256] = {}, sentDont[256] = {};
    bool comPortAgreed = false, comPortRefused = false;
    // The server's answer to each line command, once it has come.
    bool answered[16] = {};
    uint32_t answer[16] = {};
    int sendError = 0;

    void Reset() { *this = Connection{}; }

    void SendRaw(const uint8_t* bytes, std::size_t count) {
        const int error = net::SendAll(socket, bytes, count, SendTimeoutMs);
        if (error != 0 && sendError == 0) sendError = error;
    }

    void Reply(uint8_t verb, uint8_t option) {
        bool* sent = verb == Will ? sentWill : verb == Do ? sentDo : verb == Wont ? sentWont : sentDont;
        if (sent[option]) return;  // answered once: no loop of answers
        sent[option] = true;
        const uint8_t reply[3] = {Iac, verb, option};
        SendRaw(reply, sizeof reply);
    }

    static bool Wanted(uint8_t option) {
        return option == OptionBinary || option == OptionSuppressGoAhead || option == OptionComPort;
    }

    void Negotiation(uint8_t verb, uint8_t option) override {
        switch (verb) {
        case Do:
            if (option == OptionComPort) comPortAgreed = true;
            Reply(Wanted(option) ? Will : Wont, option);
            break;
        case Dont:
            if (option == OptionComPort) comPortRefused = true;
            break;
        case Will: Reply(Wanted(option) && option != OptionComPort ? Do : Dont, option); break;
        default: break;  // WONT: nothing to answer
        }
    }

    void SubNegotiation(uint8_t option, const uint8_t* bytes, std::size_t count) override {
        if (option != OptionComPort || count < 1 || bytes[0] < ServerOffset) return;
        const uint8_t command = static_cast<uint8_t>(bytes[0] - ServerOffset);
        if (command >= std::size(answered)) return;  // notifications and the rest: not asked for
        uint32_t value = 0;
        for (std::size_t i = 1; i < count && i <= 4; ++i) value = (value << 8) | bytes[i];
        answered[command] = true;
        answer[command] = value;
    }

    // Takes what the server has sent without waiting, as far as there is
    // room. False when the stream has ended or failed.
    bool TakeArrived() {
        while (!ended) {
            if (head == tail) head = tail = 0;
            uint8_t received[512];
            std::size_t room = sizeof data - tail;
            if (room == 0) {
                // While the line is not set nobody reads: the bytes are
                // stale (the port is purged once it is set) and go, so that
                // the server's answers behind them are still taken.
                if (lineSet) return true;
                head = tail = 0;
                room = sizeof data;
            }
            int error = 0;
            const long got = net::Receive(socket, received, std::min(room, sizeof received), error);
            if (got < 0 && error == 0) return true;  // nothing more for now
            if (got <= 0) {
                ended = true;
                endError = error;
                return false;
            }
            if (!rfc2217) {
                std::memcpy(data + tail, received, static_cast<std::size_t>(got));
                tail += static_cast<std::size_t>(got);
            } else {
                tail += decoder.Feed(received, static_cast<std::size_t>(got), data + tail, *this);
            }
        }
        return false;
    }

    // Waits up to MS for what the server sends, until DONE says enough.
    // False when the stream ended or the wait failed; true otherwise,
    // DONE or not.
    template <typename Done>
    bool WaitFor(int ms, Done done) {
        const int64_t deadline = NowMs() + ms;
        for (;;) {
            if (!TakeArrived()) return false;
            if (done()) return true;
            const int64_t left = deadline - NowMs();
            if (left <= 0) return true;
            int error = 0;
            const net::Wait wait = net::WaitReadable(socket, static_cast<int>(left), error);
            if (wait == net::Wait::Failed) {
                ended = true;
                endError = error;
                return false;
            }
        }
    }

    void SendCommand(uint8_t command, const uint8_t* value, std::size_t length) {
        uint8_t frame[4 + 2 * 4 + 2];
        std::size_t size = 0;
        frame[size++] = Iac;
        frame[size++] = Sb;
        frame[size++] = OptionComPort;
        frame[size++] = command;
        size += Escape(value, length, frame + size);
        frame[size++] = Iac;
        frame[size++] = Se;
        SendRaw(frame, size);
    }
};

constexpr int MaxConnections = 4;
Connection Connections[MaxConnections];

Connection* ConnectionOf(int fd) {
    const int slot = fd - NetworkDescriptorBase;
    if (slot < 0 || slot >= MaxConnections || !Connections[slot].used) return nullptr;
    return &Connections[slot];
}

void Note(int code, int native) {
    LastCode = code;
    LastNativeCode = native;
}

bool Refuse(int code) {
    Note(code, code);
    return false;
}

// The error a connection's end means: before the line is set a server
// that serves another client, afterwards the line lost.
int EndError(const Connection& connection) {
    if (!connection.lineSet) return errors::ServerBusy;
    return errors::ConnectionLost;
}

int FailOpen(Connection& connection, int code) {
    net::Close(connection.socket);
    connection.Reset();
    Note(code, code);
    return -1;
}

int ConnectAny(const NetworkName& name, net::Socket& socket) {
    net::Address addresses[net::MaxAddresses];
    int count = 0;
    const int64_t start = NowMs();
    int error = net::CurrentLookup()(name.host, name.port, addresses, count);
    if (error != 0) return error;
    for (int i = 0; i < count; ++i) {
        const int64_t left = ConnectMs - (NowMs() - start);
        if (left <= 0) return errors::ConnectTimedOut;
        error = net::CurrentConnect()(addresses[i], static_cast<int>(left), socket);
        if (error == 0) return 0;
    }
    return error;
}

}  // namespace

ServerRateAnswer LastServerRateAnswerOfNetwork() { return RateAnswer; }

int OpenName(const NetworkName& name) {
    RateAnswer = {};
    int slot = 0;
    while (slot < MaxConnections && Connections[slot].used) ++slot;
    if (slot == MaxConnections) {
        Note(EMFILE, EMFILE);
        return -1;
    }
    Connection& connection = Connections[slot];
    connection.Reset();
    const int error = ConnectAny(name, connection.socket);
    if (error != 0) {
        Note(error, net::LastNative());
        connection.Reset();
        return -1;
    }
    connection.used = true;
    connection.rfc2217 = name.scheme == NetworkScheme::Rfc2217;
    if (!connection.rfc2217) {
        // A server with a client already takes the connection and closes it.
        if (!connection.WaitFor(BusyCheckMs, [] { return false; })) return FailOpen(connection, EndError(connection));
        Note(0, 0);
        return NetworkDescriptorBase + slot;
    }
    const uint8_t offer[] = {Iac, Will, OptionComPort, Iac, Will, OptionBinary,
                             Iac, Do,   OptionBinary,  Iac, Do,   OptionSuppressGoAhead};
    connection.sentWill[OptionComPort] = connection.sentWill[OptionBinary] = true;
    connection.sentDo[OptionBinary] = connection.sentDo[OptionSuppressGoAhead] = true;
    connection.SendRaw(offer, sizeof offer);
    const bool open =
        connection.WaitFor(NegotiationMs, [&] { return connection.comPortAgreed || connection.comPortRefused; });
    if (connection.comPortRefused) return FailOpen(connection, errors::NoComPortControl);
    if (!open) return FailOpen(connection, EndError(connection));
    if (connection.sendError != 0) return FailOpen(connection, connection.sendError);
    if (!connection.comPortAgreed) return FailOpen(connection, errors::NegotiationUnanswered);
    Note(0, 0);
    return NetworkDescriptorBase + slot;
}

void NoteRefusal(int error) { Note(error, error); }

void Close(int fd) {
    Connection* connection = ConnectionOf(fd);
    if (connection == nullptr) return;
    net::Close(connection->socket);
    connection->Reset();
}

bool SetLine(int fd, int32_t baud) {
    Connection* connection = ConnectionOf(fd);
    if (connection == nullptr) return Refuse(EBADF);
    if (std::find(std::begin(BaudRates), std::end(BaudRates), baud) == std::end(BaudRates)) return Refuse(EINVAL);
    if (!connection->rfc2217) {  // the server's own line setting stands
        connection->lineSet = true;
        return true;
    }
    std::fill(std::begin(connection->answered), std::end(connection->answered), false);
    const auto rate = static_cast<uint32_t>(baud);
    const uint8_t rateBytes[4] = {static_cast<uint8_t>(rate >> 24), static_cast<uint8_t>(rate >> 16),
                                  static_cast<uint8_t>(rate >> 8), static_cast<uint8_t>(rate)};
    const uint8_t eightBits = 8, parity = ParityNone, stopBits = StopBitsOne, control = NoFlowControl;
    connection->SendCommand(SetBaudRate, rateBytes, sizeof rateBytes);
    connection->SendCommand(SetDataSize, &eightBits, 1);
    connection->SendCommand(SetParity, &parity, 1);
    connection->SendCommand(SetStopSize, &stopBits, 1);
    connection->SendCommand(SetControl, &control, 1);
    const auto allAnswered = [&] {
        for (const uint8_t command : {SetBaudRate, SetDataSize, SetParity, SetStopSize, SetControl})
            if (!connection->answered[command]) return false;
        return true;
    };
    const auto rateRefused = [&] {
        return connection->answered[SetBaudRate] && connection->answer[SetBaudRate] != rate;
    };
    if (!connection->WaitFor(NegotiationMs, [&] { return allAnswered() || rateRefused(); }))
        return Refuse(EndError(*connection));
    if (connection->sendError != 0) return Refuse(connection->sendError);
    if (rateRefused()) {
        RateAnswer = {baud, static_cast<int32_t>(connection->answer[SetBaudRate])};
        return Refuse(errors::RateNotSet);
    }
    if (!allAnswered()) return Refuse(errors::NegotiationUnanswered);
    if (connection->answer[SetDataSize] != eightBits || connection->answer[SetParity] != parity ||
        connection->answer[SetStopSize] != stopBits || connection->answer[SetControl] != control)
        return Refuse(errors::LineNotSet);
    connection->lineSet = true;
    return true;
}

bool SetReadTimeout(int fd) { return ConnectionOf(fd) != nullptr ? true : Refuse(EBADF); }

void Purge(int fd) {
    Connection* connection = ConnectionOf(fd);
    if (connection == nullptr) return;
    // Everything that has arrived goes, however much it is.
    for (;;) {
        connection->head = connection->tail = 0;
        if (!connection->TakeArrived() || connection->tail < sizeof connection->data) break;
    }
    connection->head = connection->tail = 0;
    if (connection->rfc2217) {
        const uint8_t both = PurgeBoth;
        connection->SendCommand(PurgeData, &both, 1);
    }
}

void Drain(int) {}

bool WriteAll(int fd, const void* bytes, std::size_t count) {
    Connection* connection = ConnectionOf(fd);
    if (connection == nullptr) return Refuse(EBADF);
    if (connection->ended) return Refuse(EndError(*connection));
    const auto* next = static_cast<const uint8_t*>(bytes);
    while (count > 0) {
        uint8_t escaped[1024];
        const std::size_t chunk = std::min<std::size_t>(count, sizeof escaped / 2);
        const std::size_t size =
            connection->rfc2217 ? Escape(next, chunk, escaped) : (std::memcpy(escaped, next, chunk), chunk);
        const int error = net::SendAll(connection->socket, escaped, size, SendTimeoutMs);
        if (error != 0) {
            const bool gone = error == EPIPE || error == ECONNRESET || error == ECONNABORTED;
            Note(gone ? errors::ConnectionLost : error, net::LastNative());
            return false;
        }
        next += chunk;
        count -= chunk;
    }
    return true;
}

int ReadByte(int fd, uint8_t* byte) {
    Connection* connection = ConnectionOf(fd);
    if (connection == nullptr) {
        Note(EBADF, EBADF);
        return 0;
    }
    const int64_t deadline = NowMs() + ReadTimeoutMs;
    for (;;) {
        if (connection->head < connection->tail) {
            *byte = connection->data[connection->head++];
            Note(0, 0);
            return 1;
        }
        // Bytes that came just before the end of the stream are read first.
        const bool open = !connection->ended && connection->TakeArrived();
        if (connection->head < connection->tail) continue;
        if (!open) {
            Note(EndError(*connection), connection->endError != 0 ? net::LastNative() : errors::ConnectionLost);
            return 0;
        }
        const int64_t left = deadline - NowMs();
        if (left <= 0) {
            Note(0, 0);
            return 0;
        }
        int error = 0;
        switch (net::WaitReadable(connection->socket, static_cast<int>(left), error)) {
        case net::Wait::Readable: break;
        case net::Wait::TimedOut:
        case net::Wait::Woken: Note(0, 0); return 0;
        case net::Wait::Failed: Note(error, net::LastNative()); return 0;
        }
    }
}

void WakeReader() { net::Wake(); }

void ForgetWake() { net::ForgetWake(); }

int LastError() { return LastCode; }

int LastNativeError() { return LastNativeCode; }

void ClearError(int) { Note(0, 0); }

const PortOperations Operations = {Close,    SetLine,    SetReadTimeout, Purge,     Drain,           WriteAll,
                                   ReadByte, WakeReader, ForgetWake,     LastError, LastNativeError, ClearError};

}  // namespace comm::network

namespace comm {

ServerRateAnswer LastServerRateAnswer() { return network::LastServerRateAnswerOfNetwork(); }

}  // namespace comm
