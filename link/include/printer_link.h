// printer_link.h — the printer link: everything a caller of the link uses.
//
// Principles of operation
// - One serial port, opened by OpenPort (or OpenDevicePort) and held until a
//   further open gives it up before opening anew, until its device goes
//   away (the link then gives it up and every later command ends as no
//   reply), or until the process ends.
// - One blocking transaction at a time: a request frame is written, the reply is
//   read byte by byte (each read waits at most 100 ms) until the line falls silent
//   after the reply's end, and the outcome is decoded into the one RetData record.
// - The result is delivered exactly once per accepted request, to the stored
//   callback or as a posted result message, before the command entry returns.
// - The link serves one thread at a time. The exceptions are AbandonWait and
//   AbandonRequested, which another thread or a signal handler may call at
//   any moment.
// - The printer's verdict travels only in RetData.Status; the entries return
//   0 for a delivered result and -1 for a refused command.
// - Module-level state and fixed buffers: nothing is allocated, nothing thrown,
//   nothing logged. All texts are NUL-terminated Windows-1251 bytes.
#pragma once

#include <baud_rates.h>
#include <cstdint>

// A window to post results to; nullptr means no window.
using WindowHandle = void*;

// The result record of one command. Every pointer points into storage of the
// link and stays valid until the next request is accepted.
struct RetData {
    int32_t Count;            // valid entries in Fields; 0 for empty reply data
    int32_t Command;          // command code of the transaction
    int32_t Tag;              // the caller's value, unchanged
    uint32_t Status;          // status flag word, 0 when no flag applies
    const char* CommandName;  // description of the command code
    const char* SentData;     // the request data as the caller gave them
    const char* ReplyData;    // the reply data as received, at most 128 characters
    const char* Fields[20];   // the reply data split at commas
    uint8_t StatusBytes[6];   // S0..S5, each masked to its low 7 bits
};

using ResultCallback = void (*)(RetData&);

// Window message that carries a result when no callback is stored:
// first parameter the command code, second the address of RetData.
constexpr int32_t ResultMessageId = 4249;

// Link flags of RetData.Status; the printer's status-byte flags are named by
// their hexadecimal value where they are used.
constexpr uint32_t StatusChecksumMismatch = 0x01000000u;
constexpr uint32_t StatusNegativeAck = 0x02000000u;
constexpr uint32_t StatusNoReply = 0x04000000u;

// Opens and configures COM<port> at the given baud rate (9600, 19200, 57600 or
// 115200), 8N1. Returns the port handle, or -1 when the port cannot be opened
// or configured; a failed attempt leaves the device free for the next one.
// Commands are accepted after any OpenPort; without a port they end as no reply.
int32_t OpenPort(int32_t port, int32_t baud);

// The baud rates OpenPort and OpenDevicePort accept, slowest first.
inline constexpr const auto& SupportedBaudRates = comm::BaudRates;
inline constexpr int32_t DefaultBaudRate = comm::DefaultBaudRate;

// OpenPort for a device named by its path, without the COM-number mapping:
// for a caller that was given the device itself.
int32_t OpenDevicePort(const char* devicePath, int32_t baud);

// Why the last OpenPort or OpenDevicePort failed, 0 after a success: an errno
// value on every system (a Windows code turned into one), or one of the
// project's own codes above every errno (the program's own terminal).
int32_t PortOpenError();

// The same failure as the system numbered it: the errno again, or the Windows
// code it was turned from; for the text the operator reads.
int32_t PortOpenNativeError();

// The device path that the last OpenPort or OpenDevicePort used ("" for none).
const char* PortDevicePath();

// Runs one command. With a window, the same as TransactCommand(window, ...);
// otherwise the same as ExecWithCallback(callback, ...).
int32_t ExecCommand(WindowHandle window, ResultCallback callback, int32_t tag, int32_t command, const char* data);

// Stores the callback (whatever its value), then runs TransactCommand with no window.
int32_t ExecWithCallback(ResultCallback callback, int32_t tag, int32_t command, const char* data);

// One whole transaction. -1, with nothing sent, counted or delivered, when the
// link is not ready (no port opened, a transaction under way), the data are
// longer than 189 bytes or the command code lies outside 1..255; else 0.
// Null data count as an empty text.
int32_t TransactCommand(WindowHandle window, int32_t tag, int32_t command, const char* data);

// Asks the link to abandon: the transaction under way stops waiting for its
// reply, and every transaction accepted afterwards sends nothing and ends at
// once, until ClearAbandon. The wait under way ends within a few
// milliseconds: a read in progress is woken, the request frame has been
// written whole by then, and the result is delivered as usual, as a reply
// that never came (StatusNoReply), unless the reply had already ended, which
// then stands. A transaction accepted while the request is in force writes
// nothing and delivers its result the same way. Bytes that arrive late are
// purged by the next transaction that is sent.
// Async-signal-safe: an atomic flag and one write to a pipe; errno is kept.
void AbandonWait();

// Withdraws the request of AbandonWait: transactions are sent again. Called
// by the thread that runs them, before a run that may be abandoned.
void ClearAbandon();

// True from AbandonWait until ClearAbandon; safe from any thread.
bool AbandonRequested();

// True when the last transaction ended because its wait was abandoned; its
// missing reply is then no fault of the printer. Read by the thread that ran
// the transaction (the result callback, for instance) or by one that has
// waited for it to end. False again once the next request is accepted.
bool WaitAbandoned();

// True when the device went away during a transaction since the last
// OpenPort or OpenDevicePort (a hang-up, an adapter pulled out): that wait
// ended at once as a reply that never came (StatusNoReply), the link gave the
// port up, and every later command ends the same way at once. Opening a port
// again makes it false.
bool PortLost();

// Looking for the printer, one try at a time: opens the device at the rate,
// sends command 74 (the printer's state) with no data, waits until the line
// has been silent for 0.5 s, and gives the port up again. Nothing is
// delivered to a callback; the sequence counter advances as for a command.
// AbandonWait ends the try at once, as a silent one.
enum ProbeResult : int32_t {
    ProbeAnswered = 1,    // a whole reply frame came back, whatever its status
    ProbeSilent = 0,      // no reply frame (silence, garbage, a lone 15h)
    ProbeNotOpened = -1,  // the device did not open; PortOpenError tells why
    ProbeHeld = -2,       // another program holds the device
};
int32_t ProbeDevice(const char* devicePath, int32_t baud);

// Command 43: option 0..7 or 'C', 'I', 'J', 'L' (67, 73, 74, 76), then the value.
// -1 for another option or a value longer than 188 bytes.
int32_t SetPrintOption(WindowHandle window, ResultCallback callback, int32_t tag, int32_t option, const char* value);

// The option that switches the logo's printing on receipts: "1" on, "0" off.
inline constexpr int32_t LogoPrintOption = 'L';

// Command 115: "password,row,pixel data" for row 0..95.
// -1 for another row or when the composed data exceed 189 bytes.
int32_t LoadLogoRow(WindowHandle window, ResultCallback callback, int32_t tag, const char* password, int32_t row,
                    const char* pixelData);

// Description of a command code; "Неверная команда" for codes without one.
const char* CommandName(int32_t code);
