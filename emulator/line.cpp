/*
 * Opens, configures and closes the terminal end of the emulator's line. Both ways of opening pass
 * through one raw-mode routine and fill the Line only after every step has succeeded, so a failed
 * open leaves the caller's Line as it was. A pseudo-terminal also keeps a descriptor on its slave,
 * through which the host's chosen rate can be read later.
 */
#include "line.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace emulator {

namespace {

speed_t SpeedOf(int baud) {
    switch (baud) {
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    case 230400: return B230400;
    // B0 doubles as the mark for a rate that is not in the table; callers compare against it.
    default: return B0;
    }
}

bool MakeRaw(int fd, speed_t speed, std::string& error) {
    termios tio{};
    if (tcgetattr(fd, &tio) != 0) {
        error = std::string("tcgetattr: ") + std::strerror(errno);
        return false;
    }
    cfmakeraw(&tio);
    tio.c_cflag |= CLOCAL | CREAD;
    // cfmakeraw sets eight data bits and no parity but leaves stop bits and hardware flow control
    // alone, so a setting left by an earlier user would survive without this.
    tio.c_cflag &= ~(CSTOPB | PARENB | CRTSCTS);
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    // B0 here means keep the present rate. Setting it on a terminal would ask for a hang-up
    // instead.
    if (speed != B0) {
        cfsetispeed(&tio, speed);
        cfsetospeed(&tio, speed);
    }
    if (tcsetattr(fd, TCSANOW, &tio) != 0) {
        error = std::string("tcsetattr: ") + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace

bool IsSupportedBaud(int baud) { return SpeedOf(baud) != B0; }

bool HostRateIs(const Line& line, int baud) {
    // No slave descriptor means a real tty or a TCP client, where there is no host setting to
    // read.
    if (line.slaveKeeper < 0) return true;
    termios tio{};
    if (tcgetattr(line.slaveKeeper, &tio) != 0) return true;
    return cfgetospeed(&tio) == SpeedOf(baud);
}

bool OpenPseudoTerminal(Line& line, std::string& error) {
    int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    // The slave can be opened only after grantpt and unlockpt, in this order. The message is built
    // before close, which may change errno.
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        error = std::string("cannot create a pseudo-terminal: ") + std::strerror(errno);
        if (master >= 0) close(master);
        return false;
    }
    char name[128];
    if (ptsname_r(master, name, sizeof name) != 0) {
        error = std::string("ptsname: ") + std::strerror(errno);
        close(master);
        return false;
    }
    int keeper = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (keeper < 0) {
        error = std::string("cannot open ") + name + ": " + std::strerror(errno);
        close(master);
        return false;
    }
    if (!MakeRaw(keeper, B0, error)) {
        close(keeper);
        close(master);
        return false;
    }
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    line.fd = master;
    line.slaveKeeper = keeper;
    line.path = name;
    return true;
}

bool OpenDevice(const std::string& path, int baud, Line& line, std::string& error) {
    // O_NONBLOCK also keeps open from waiting for a carrier signal, as CLOCAL is not set until
    // MakeRaw runs.
    int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    if (!MakeRaw(fd, SpeedOf(baud), error)) {
        error = path + ": " + error;
        close(fd);
        return false;
    }
    // Throws away bytes queued before the new settings took effect, so that they are not parsed as
    // part of a request.
    tcflush(fd, TCIOFLUSH);
    line.fd = fd;
    line.path = path;
    return true;
}

// Resets each descriptor to -1, so a second call closes nothing. The path is kept: main still
// compares it with the symlink's target afterwards.
void CloseLine(Line& line) {
    if (line.listenFd >= 0) close(line.listenFd);
    line.listenFd = -1;
    if (line.fd >= 0) close(line.fd);
    if (line.slaveKeeper >= 0) close(line.slaveKeeper);
    line.fd = line.slaveKeeper = -1;
}

}  // namespace emulator
