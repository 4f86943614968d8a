// comm.h — the serial port and window-message services the printer link needs:
// one interface, a backend per system (serial_posix.cpp on POSIX termios,
// serial_win32.cpp on the Win32 communications API), chosen by the build.
//
// Principles of operation
// - A port is held exclusively. POSIX: a plain blocking descriptor of a tty;
//   flock(LOCK_EX | LOCK_NB) keeps out every other opener, this process and
//   root included, and TIOCEXCL adds the kernel's own guard where the device
//   has it. Windows: a handle opened with share mode 0.
// - A read asks for one byte and returns within 100 ms (POSIX: timed by poll,
//   with VMIN 0, VTIME 1 on the port as the bound of the read itself;
//   Windows: the port's read time-outs). Another thread, or a signal handler,
//   can cut a read short (POSIX: a wake-up pipe; Windows: a flag the next
//   read takes, within 100 ms).
// - Every failing call keeps its error as the port's last error, in the one
//   errno space of system_errors.h (a Windows code turned into it, the code
//   itself kept beside it), so that the layer above can tell a time-out (no
//   error) from a failed read, and a tool can tell the operator why a port
//   did not open.
// - Port names are the Windows names "\\.\COM<n>"; they map to a device
//   (port_names.h): the environment variable FPLOGO_COM<n> when set, else the
//   line COM<n>=... of the per-user settings file (COM1 to COM8 only), else
//   the system's default (/dev/ttyS<n-1> on Linux, the port itself on Windows).
// - Fixed buffers only, static or on the stack; nothing is allocated.
#pragma once

#include <port_names.h>

#include <climits>
#include <cstddef>
#include <cstdint>

namespace comm {

// ---- the port -----------------------------------------------------------

// Maps the name, opens the device (without waiting for a carrier) and takes
// it exclusively. Returns the descriptor, or -1 with LastError() telling why
// (ENODEV for a name that names no device, EBUSY when another holder has it,
// OwnTerminalError for the program's own terminal, refused before it is
// opened and again on the opened descriptor). The device's terminal
// settings as they were are kept for Close.
// Whatever a failed open acquired is released before it returns.
int Open(const char* portName);

// Opens the device at PATH as Open opens the device a port name maps to,
// without the mapping. ENOENT for an empty path, ENAMETOOLONG for one
// longer than the layer keeps.
int OpenDevice(const char* path);

// The device path that the last Open or OpenDevice tried ("" for none).
const char* DevicePath();

// Gives the port up: gives the device its terminal settings back as Open
// found them, drops the exclusive guards and closes the descriptor.
void Close(int fd);

// Raw 8 data bits, no parity, one stop bit, no flow control, modem lines
// ignored, at one of the rates of BaudRates (baud_rates.h); from then on the
// descriptor blocks (Open does not, so that it never waits for a carrier).
// False for any other rate (EINVAL) or a failing device.
bool SetLine(int fd, int32_t baud);

// One-byte reads that return within 100 ms. False when the device refuses.
bool SetReadTimeout(int fd);

// Discards what was received and not yet read, and what was written and not
// yet sent.
void Purge(int fd);

// Returns once everything written so far has been sent.
void Drain(int fd);

// Writes all bytes, across interrupted and partial writes. False on an error.
bool WriteAll(int fd, const void* bytes, std::size_t count);

// Reads at most one byte. Returns 1 with the byte, or 0 when none came: then
// LastError() is 0 for a plain time-out and the error of a failed read.
int ReadByte(int fd, uint8_t* byte);

// Makes a ReadByte under way, or the next one, return at once with no byte,
// as after a time-out. Callable from any thread and from a signal handler
// (it only writes to a pipe, or sets a flag); errno is kept.
void WakeReader();

// Forgets a wake-up that no read has taken yet.
void ForgetWake();

// The last failing call's error in the errno space (system_errors.h): the
// errno itself, a Windows code turned into one, or one of the project's own
// codes; 0 after a read time-out.
int LastError();

// The same error as the system itself numbered it: the errno again, or the
// Windows code, for the text an operator reads.
int LastNativeError();

// Forgets the last error so that reading can go on.
void ClearError(int fd);

// True for an error of this layer that means the device itself has gone (a
// USB adapter pulled out, the line hung up): the port will never work again
// and only a fresh open of the device, once it is back, can.
bool DeviceGone(int error);

// True for an error of an open that another program's hold on the port
// caused: the port is there, but not free.
bool HeldByAnother(int error);

// ---- memory -------------------------------------------------------------

// Keeps the pages that hold [start, start + length) resident; best effort.
void LockCode(const void* start, std::size_t length);

// ---- result messages ----------------------------------------------------

// A posted window message; the window is opaque here (nullptr: no window,
// meaning the calling thread's own queue).
struct PostedMessage {
    void* window;
    uint32_t message;
    uintptr_t wparam;
    intptr_t lparam;
};

// Queues a message for the caller's thread to read back. False when the
// queue is full (the message is then lost, as a full Windows queue loses it).
bool PostMessage(void* window, uint32_t message, uintptr_t wparam, intptr_t lparam);

// Takes the oldest queued message. False when the queue is empty.
bool TakePostedMessage(PostedMessage* out);

}  // namespace comm
