// The serial port on a POSIX tty: exclusive open, raw 8N1 line settings,
// 100 ms one-byte reads that can be woken early, purge, drain, write-all, and
// the last error.
#include "comm.h"
#include "port_backends.h"

#include "baud_rates.h"
#include "wake_pipe_posix.h"

#include <cerrno>
#include <iterator>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace comm::serial {
namespace {

int LastErrno = 0;

// The terminal settings each open port had before it was opened, given back
// on close: a port left raw at another speed would greet the next program
// (or a terminal named by mistake) in a state it did not choose.
struct SavedSettings {
    int fd = -1;
    termios settings{};
};
constexpr int MaxOpenPorts = 8;
SavedSettings Saved[MaxOpenPorts];

void KeepSettings(int fd) {
    termios settings{};
    if (::tcgetattr(fd, &settings) != 0) return;  // not a terminal: nothing to give back
    // A slot of the same descriptor number belonged to a descriptor closed
    // without Close: it is stale, and this one takes it.
    SavedSettings* free = nullptr;
    for (SavedSettings& slot : Saved) {
        if (slot.fd == fd) {
            free = &slot;
            break;
        }
        if (slot.fd < 0 && free == nullptr) free = &slot;
    }
    if (free == nullptr) return;  // more ports open than any caller holds: best effort
    free->fd = fd;
    free->settings = settings;
}

void GiveSettingsBack(int fd) {
    for (SavedSettings& slot : Saved) {
        if (slot.fd != fd) continue;
        ::tcsetattr(fd, TCSADRAIN, &slot.settings);
        slot.fd = -1;
        return;
    }
}

// The same terminal device as `info`, a character device.
bool SameDevice(const struct stat& info, const struct stat& other) {
    return S_ISCHR(other.st_mode) &&
           (other.st_rdev == info.st_rdev || (other.st_dev == info.st_dev && other.st_ino == info.st_ino));
}

// True when `info` (a device) is the program's own terminal: /dev/tty, which
// is whatever terminal controls the program, or the device of standard
// input, output or error when that is a terminal.
bool IsOwnTerminal(const struct stat& info) {
    if (!S_ISCHR(info.st_mode)) return false;
    struct stat other {};
    if (::stat("/dev/tty", &other) == 0 && SameDevice(info, other)) return true;
    for (const int standard : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        if (::isatty(standard) && ::fstat(standard, &other) == 0 && SameDevice(info, other)) return true;
    return false;
}

// What ends a read early (WakeReader).
const WakePipe Wake;

int Fail(int error) {
    LastErrno = error;
    return -1;
}

bool Refuse(int error) {
    LastErrno = error;
    return false;
}

// termios's code for each rate of the table, in its order.
constexpr speed_t LineSpeeds[] = {B9600, B19200, B57600, B115200};
static_assert(std::size(LineSpeeds) == std::size(BaudRates), "a line speed for every rate");
static_assert(BaudRates[0] == 9600 && BaudRates[1] == 19200 && BaudRates[2] == 57600 && BaudRates[3] == 115200,
              "the line speeds follow the table's rates");

speed_t SpeedOf(int32_t baud) {
    for (std::size_t i = 0; i < std::size(BaudRates); ++i)
        if (BaudRates[i] == baud) return LineSpeeds[i];
    return B0;
}

}  // namespace

const NameRefusals Refusals = {ENODEV, ENOENT, ENAMETOOLONG};

void NoteRefusal(int code) { LastErrno = code; }

// Opens PATH for exclusive use.
int OpenPath(const char* path) {
    // Asked before the open: opening a terminal may already change it.
    struct stat info {};
    if (::stat(path, &info) == 0 && IsOwnTerminal(info)) return Fail(OwnTerminalError);
    int fd;
    do {
        // O_NONBLOCK: a line without CLOCAL would otherwise hold the open
        // until a carrier comes, for ever on a port with nothing attached.
        fd = ::open(path, O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return Fail(errno);
    // And again on what was opened: the name may have been changed meanwhile.
    if (::fstat(fd, &info) == 0 && IsOwnTerminal(info)) {
        ::close(fd);
        return Fail(OwnTerminalError);
    }

    // flock is the guard that holds against everybody: against a second open
    // in this very process (a new open file description) and against root.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno == EWOULDBLOCK ? EBUSY : errno;
        ::close(fd);
        return Fail(error);
    }
    // TIOCEXCL also keeps out openers that do not use flock (another terminal
    // program, say). Not every device has it: a pseudo-terminal or a plain
    // file answers ENOTTY or EINVAL, and a restricted container may answer
    // EPERM; the flock above still guards those, so they are no reason to fail.
    if (::ioctl(fd, TIOCEXCL) != 0 && errno != ENOTTY && errno != EINVAL && errno != EPERM) {
        const int error = errno;
        ::flock(fd, LOCK_UN);
        ::close(fd);
        return Fail(error);
    }
    KeepSettings(fd);
    LastErrno = 0;
    return fd;
}

void Close(int fd) {
    if (fd < 0) return;
    GiveSettingsBack(fd);
    // The exclusive flag belongs to the tty, not to this descriptor: it would
    // outlive the close while anybody else still has the device open.
    ::ioctl(fd, TIOCNXCL);
    ::flock(fd, LOCK_UN);
    ::close(fd);
}

bool SetLine(int fd, int32_t baud) {
    const speed_t speed = SpeedOf(baud);
    if (speed == B0) return Refuse(EINVAL);
    termios settings{};
    if (::tcgetattr(fd, &settings) != 0) return Refuse(errno);
    ::cfmakeraw(&settings);  // 8 data bits, no parity, no echo, no translation
    settings.c_cflag &= ~(CSTOPB | PARENB | CRTSCTS);
    settings.c_cflag |= CS8 | CLOCAL | CREAD;  // CLOCAL: no modem lines to wait for
    settings.c_iflag &= ~(IXON | IXOFF | IXANY);
    ::cfsetispeed(&settings, speed);
    ::cfsetospeed(&settings, speed);
    if (::tcsetattr(fd, TCSANOW, &settings) != 0) return Refuse(errno);
    // CLOCAL is set: from here on nothing waits for a carrier.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return Refuse(errno);
    return true;
}

bool SetReadTimeout(int fd) {
    termios settings{};
    if (::tcgetattr(fd, &settings) != 0) return Refuse(errno);
    settings.c_cc[VMIN] = 0;   // return with what has come...
    settings.c_cc[VTIME] = 1;  // ...after at most one tenth of a second
    if (::tcsetattr(fd, TCSANOW, &settings) != 0) return Refuse(errno);
    return true;
}

void Purge(int fd) {
    if (::tcflush(fd, TCIOFLUSH) != 0) LastErrno = errno;
}

void Drain(int fd) {
    int result;
    do {
        result = ::tcdrain(fd);
    } while (result != 0 && errno == EINTR);
    if (result != 0) LastErrno = errno;
}

bool WriteAll(int fd, const void* bytes, std::size_t count) {
    const auto* next = static_cast<const uint8_t*>(bytes);
    while (count > 0) {
        const ssize_t written = ::write(fd, next, count);
        if (written < 0) {
            if (errno == EINTR) continue;
            return Refuse(errno);
        }
        next += written;
        count -= static_cast<std::size_t>(written);
    }
    return true;
}

void WakeReader() { Wake.Wake(); }

void ForgetWake() { Wake.Forget(); }

// The 100 ms are timed by poll(), not by VTIME alone: the tty counts VTIME
// in scheduler ticks and overshoots by up to one tick (about 4 ms measured),
// and every transaction ends with one such empty read. VTIME 1 stays set on
// the port as the bound of the read itself.
int ReadByte(int fd, uint8_t* byte) {
    constexpr int ReadTimeoutMs = 100;
    if (fd < 0) {  // no port: fails at once, as a read on a bad handle does
        LastErrno = EBADF;
        return 0;
    }
    timespec start{};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    pollfd waits[2] = {{fd, POLLIN, 0}, {Wake.ReadEnd(), POLLIN, 0}};
    const nfds_t waitCount = Wake.ReadEnd() >= 0 ? 2 : 1;
    const pollfd& state = waits[0];
    int ready;
    for (;;) {
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        const long elapsedMs = (now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000;
        const int remainingMs = elapsedMs >= ReadTimeoutMs ? 0 : ReadTimeoutMs - static_cast<int>(elapsedMs);
        ready = ::poll(waits, waitCount, remainingMs);
        if (ready >= 0 || errno != EINTR) break;
    }
    if (ready < 0) {
        LastErrno = errno;
        return 0;
    }
    if (ready == 0) {  // a quiet line
        LastErrno = 0;
        return 0;
    }
    if (waitCount == 2 && (waits[1].revents & POLLIN)) {  // woken: ends like a quiet line
        ForgetWake();
        LastErrno = 0;
        return 0;
    }
    if (!(state.revents & POLLIN)) {
        // A tty that has been hung up (a USB adapter pulled out, the far end of
        // a pseudo-terminal closed) reports so at once, for ever: a failed
        // read, not a quiet line.
        LastErrno = EIO;
        return 0;
    }
    ssize_t got;
    do {
        got = ::read(fd, byte, 1);
    } while (got < 0 && errno == EINTR);
    if (got == 1) return 1;
    if (got < 0) {
        LastErrno = errno;
        return 0;
    }
    // Readable but nothing to read: the hang-up case again on some drivers.
    pollfd hangup{fd, 0, 0};
    const bool hungUp = ::poll(&hangup, 1, 0) == 1 && (hangup.revents & (POLLHUP | POLLERR | POLLNVAL));
    LastErrno = hungUp ? EIO : 0;
    return 0;
}

int LastError() { return LastErrno; }

int LastNativeError() { return LastErrno; }

void ClearError(int) { LastErrno = 0; }

const PortOperations Operations = {Close,    SetLine,    SetReadTimeout, Purge,     Drain,           WriteAll,
                                   ReadByte, WakeReader, ForgetWake,     LastError, LastNativeError, ClearError};

}  // namespace comm::serial
