// The serial port on the Win32 communications API: exclusive open of
// "\\.\COM<n>", 8N1 without flow control, DTR and RTS raised, one-byte reads
// that return within 100 ms, purge, flush, write-all, and the last error in
// the errno space of every layer, with the code GetLastError gave beside it.
//
// The layer's int descriptor is an index into a small table of handles: the
// link holds one port, a test or a survey at most a few more.
#include "comm.h"
#include "port_backends.h"

#include <baud_rates.h>
#include <system_errors.h>
#include <windows.h>

#include <cerrno>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <iterator>

namespace comm::serial {
namespace {

constexpr int MaxPorts = 8;
HANDLE Ports[MaxPorts] = {};
int LastCode = 0;          // in the errno space
DWORD LastNativeCode = 0;  // as GetLastError gave it

// Set by WakeReader, taken by the next read. A read under way is synchronous
// and ends by its own 100 ms time-out, so a wake-up is seen within 100 ms.
std::atomic<bool> WakeRequested{false};

// Windows refuses a COM port another handle holds (share mode 0) with "access
// denied": for a port that is the other holder, not the rights. A name that
// names no port is ENODEV, as on every system.
int ErrnoOfPort(DWORD code) {
    if (code == ERROR_ACCESS_DENIED) return EBUSY;
    if (code == ERROR_INVALID_NAME) return ENODEV;
    return errors::FromWindows(code);
}

void Note(DWORD code) {
    LastNativeCode = code;
    LastCode = code == 0 ? 0 : ErrnoOfPort(code);
}

int Fail(DWORD code) {
    Note(code);
    return -1;
}

bool Refuse(DWORD code) {
    Note(code);
    return false;
}

HANDLE HandleOf(int fd) { return fd >= 0 && fd < MaxPorts && Ports[fd] != nullptr ? Ports[fd] : INVALID_HANDLE_VALUE; }

// "COM12" alone would name a file in the current folder for COM10 and above:
// a bare COM name is given the device prefix.
bool IsBareComName(const char* name) {
    if (_strnicmp(name, "COM", 3) != 0 || name[3] == '\0') return false;
    for (const char* p = name + 3; *p; ++p)
        if (*p < '0' || *p > '9') return false;
    return true;
}

}  // namespace

const NameRefusals Refusals = {ERROR_INVALID_NAME, ERROR_FILE_NOT_FOUND, ERROR_FILENAME_EXCED_RANGE};

void NoteRefusal(int code) { Note(static_cast<DWORD>(code)); }

int OpenPath(const char* path) {
    int slot = 0;
    while (slot < MaxPorts && Ports[slot] != nullptr) ++slot;
    if (slot == MaxPorts) return Fail(ERROR_TOO_MANY_OPEN_FILES);

    char device[PATH_MAX + 4];
    const char* prefix = IsBareComName(path) ? "\\\\.\\" : "";
    if (std::strlen(prefix) + std::strlen(path) >= sizeof device) return Fail(ERROR_FILENAME_EXCED_RANGE);
    std::strcpy(device, prefix);
    std::strcat(device, path);

    // The name is UTF-8, as the settings file and the command line give it;
    // the ANSI call would lose every character outside the code page.
    wchar_t wideDevice[PATH_MAX + 4];
    if (::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, device, -1, wideDevice, PATH_MAX + 4) == 0)
        return Fail(ERROR_INVALID_NAME);
    // Share mode 0: nobody else may open the port while it is held.
    const HANDLE port = ::CreateFileW(wideDevice, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (port == INVALID_HANDLE_VALUE) return Fail(::GetLastError());
    if (::GetFileType(port) != FILE_TYPE_CHAR) {  // a disk file or a pipe is no serial port
        ::CloseHandle(port);
        return Fail(ERROR_BAD_DEVICE);
    }
    // Queues of 1024 bytes each way; a driver that sizes its own is no reason to fail.
    ::SetupComm(port, 1024, 1024);
    Ports[slot] = port;
    Note(0);
    return slot;
}

void Close(int fd) {
    const HANDLE port = HandleOf(fd);
    if (port == INVALID_HANDLE_VALUE) return;
    ::CloseHandle(port);
    Ports[fd] = nullptr;
}

bool SetLine(int fd, int32_t baud) {
    if (std::find(std::begin(BaudRates), std::end(BaudRates), baud) == std::end(BaudRates))
        return Refuse(ERROR_INVALID_PARAMETER);
    const HANDLE port = HandleOf(fd);
    if (port == INVALID_HANDLE_VALUE) return Refuse(ERROR_INVALID_HANDLE);
    DCB line{};
    line.DCBlength = sizeof line;
    if (!::GetCommState(port, &line)) return Refuse(::GetLastError());
    line.BaudRate = static_cast<DWORD>(baud);
    line.ByteSize = 8;
    line.Parity = NOPARITY;
    line.StopBits = ONESTOPBIT;
    line.fBinary = TRUE;
    line.fParity = FALSE;
    // No flow control of either kind: a setting another program left must not
    // hold the write back.
    line.fOutxCtsFlow = FALSE;
    line.fOutxDsrFlow = FALSE;
    line.fDsrSensitivity = FALSE;
    line.fOutX = FALSE;
    line.fInX = FALSE;
    line.fErrorChar = FALSE;
    line.fNull = FALSE;
    line.fAbortOnError = FALSE;
    line.fDtrControl = DTR_CONTROL_ENABLE;
    line.fRtsControl = RTS_CONTROL_ENABLE;
    if (!::SetCommState(port, &line)) return Refuse(::GetLastError());
    return true;
}

bool SetReadTimeout(int fd) {
    const HANDLE port = HandleOf(fd);
    if (port == INVALID_HANDLE_VALUE) return Refuse(ERROR_INVALID_HANDLE);
    // MAXDWORD, MAXDWORD, 100: a read returns as soon as a byte is there, or
    // after 100 ms with none. Writes are not timed.
    COMMTIMEOUTS timeouts{};
    timeouts.ReadIntervalTimeout = MAXDWORD;
    timeouts.ReadTotalTimeoutMultiplier = MAXDWORD;
    timeouts.ReadTotalTimeoutConstant = 100;
    if (!::SetCommTimeouts(port, &timeouts)) return Refuse(::GetLastError());
    return true;
}

void Purge(int fd) {
    const HANDLE port = HandleOf(fd);
    if (port == INVALID_HANDLE_VALUE) return;
    if (!::PurgeComm(port, PURGE_RXCLEAR | PURGE_TXCLEAR | PURGE_RXABORT | PURGE_TXABORT)) Note(::GetLastError());
}

void Drain(int fd) {
    const HANDLE port = HandleOf(fd);
    if (port == INVALID_HANDLE_VALUE) return;
    if (!::FlushFileBuffers(port)) Note(::GetLastError());
}

bool WriteAll(int fd, const void* bytes, std::size_t count) {
    const HANDLE port = HandleOf(fd);
    if (port == INVALID_HANDLE_VALUE) return Refuse(ERROR_INVALID_HANDLE);
    const auto* next = static_cast<const uint8_t*>(bytes);
    while (count > 0) {
        DWORD written = 0;
        const DWORD chunk = count > 0x10000 ? 0x10000 : static_cast<DWORD>(count);
        if (!::WriteFile(port, next, chunk, &written, nullptr)) return Refuse(::GetLastError());
        if (written == 0) return Refuse(ERROR_WRITE_FAULT);
        next += written;
        count -= written;
    }
    return true;
}

void WakeReader() { WakeRequested.store(true); }

void ForgetWake() { WakeRequested.store(false); }

int ReadByte(int fd, uint8_t* byte) {
    const HANDLE port = HandleOf(fd);
    if (port == INVALID_HANDLE_VALUE) {  // no port: fails at once, as a read on a bad handle does
        Note(ERROR_INVALID_HANDLE);
        return 0;
    }
    if (WakeRequested.exchange(false)) {  // woken: ends like a quiet line
        Note(0);
        return 0;
    }
    DWORD got = 0;
    if (!::ReadFile(port, byte, 1, &got, nullptr)) {
        Note(::GetLastError());
        return 0;
    }
    Note(0);
    return got == 1 ? 1 : 0;
}

int LastError() { return LastCode; }

int LastNativeError() { return static_cast<int>(LastNativeCode); }

// A failed read leaves the port's error flags set, and the driver refuses
// every read until they are cleared.
void ClearError(int fd) {
    const HANDLE port = HandleOf(fd);
    if (port != INVALID_HANDLE_VALUE) {
        DWORD errors = 0;
        COMSTAT status{};
        ::ClearCommError(port, &errors, &status);
    }
    Note(0);
}

const PortOperations Operations = {Close,    SetLine,    SetReadTimeout, Purge,     Drain,           WriteAll,
                                   ReadByte, WakeReader, ForgetWake,     LastError, LastNativeError, ClearError};

}  // namespace comm::serial
