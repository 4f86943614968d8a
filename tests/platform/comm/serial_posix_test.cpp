// The port on a real pseudo-terminal: the program's own terminal is refused
// before a byte is written, and whatever port is opened is left with the
// terminal settings it had.
#include "comm.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

// A pseudo-terminal: the test holds the master, the port layer opens the slave.
struct Pty {
    int master = -1;
    std::string slave;
    Pty() {
        master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return;
        slave = ::ptsname(master);
    }
    ~Pty() { ::close(master); }
    // Bytes written to the slave, as the master reads them within 200 ms.
    std::string written() const {
        std::string bytes;
        pollfd wait{master, POLLIN, 0};
        while (::poll(&wait, 1, 200) == 1 && (wait.revents & POLLIN)) {
            char chunk[256];
            const ssize_t got = ::read(master, chunk, sizeof chunk);
            if (got <= 0) break;
            bytes.append(chunk, static_cast<std::size_t>(got));
        }
        return bytes;
    }
};

// Standard input, output or error put on a pseudo-terminal for one case,
// and given back.
class StandardOn {
public:
    StandardOn(int standard, const std::string& device) : standard_(standard), saved_(::dup(standard)) {
        const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY);
        ::dup2(fd, standard);
        ::close(fd);
    }
    ~StandardOn() {
        ::dup2(saved_, standard_);
        ::close(saved_);
    }

private:
    int standard_;
    int saved_;
};

TEST(OwnTerminal, IsRefusedBeforeAnythingIsWritten) {
    // /dev/tty is refused by its name, whether or not this process has a
    // controlling terminal.
    EXPECT_EQ(comm::OpenDevice("/dev/tty"), -1);
    EXPECT_EQ(comm::LastError(), comm::OwnTerminalError);

    for (const int standard : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        SCOPED_TRACE(standard);
        Pty pty;
        ASSERT_FALSE(pty.slave.empty());
        termios before{};
        ASSERT_EQ(::tcgetattr(pty.master, &before), 0);
        {
            StandardOn on(standard, pty.slave);
            const int fd = comm::OpenDevice(pty.slave.c_str());
            const int error = comm::LastError();
            if (fd >= 0) {  // the fault: the frames would reach the operator's screen
                comm::SetLine(fd, 19200);
                comm::WriteAll(fd, "frame", 5);
                comm::Close(fd);
            }
            EXPECT_EQ(fd, -1);
            EXPECT_EQ(error, comm::OwnTerminalError);
        }
        EXPECT_EQ(pty.written(), "");
        termios after{};
        ASSERT_EQ(::tcgetattr(pty.master, &after), 0);
        EXPECT_EQ(cfgetospeed(&after), cfgetospeed(&before));
        EXPECT_EQ(after.c_lflag, before.c_lflag);
    }
}

TEST(OwnTerminal, AnotherTerminalOpensAsAPort) {
    Pty pty;
    ASSERT_FALSE(pty.slave.empty());
    const int fd = comm::OpenDevice(pty.slave.c_str());
    ASSERT_GE(fd, 0) << comm::LastError();
    EXPECT_TRUE(comm::WriteAll(fd, "frame", 5));
    comm::Close(fd);
    EXPECT_EQ(pty.written(), "frame");
}

// A port opened, set raw at another speed and closed has its settings back,
// whether it was closed after a transaction or right after the line was set.
TEST(PortSettings, AreGivenBackOnClose) {
    for (const int32_t baud : {9600, 115200}) {
        SCOPED_TRACE(baud);
        Pty pty;
        ASSERT_FALSE(pty.slave.empty());
        termios before{};
        ASSERT_EQ(::tcgetattr(pty.master, &before), 0);
        ASSERT_NE(before.c_lflag & ECHO, 0u);  // a fresh terminal: cooked, echoing

        const int fd = comm::OpenDevice(pty.slave.c_str());
        ASSERT_GE(fd, 0) << comm::LastError();
        ASSERT_TRUE(comm::SetLine(fd, baud));
        ASSERT_TRUE(comm::SetReadTimeout(fd));
        termios during{};
        ASSERT_EQ(::tcgetattr(pty.master, &during), 0);
        EXPECT_EQ(during.c_lflag & ECHO, 0u);
        comm::Close(fd);

        termios after{};
        ASSERT_EQ(::tcgetattr(pty.master, &after), 0);
        EXPECT_EQ(after.c_iflag, before.c_iflag);
        EXPECT_EQ(after.c_oflag, before.c_oflag);
        EXPECT_EQ(after.c_cflag, before.c_cflag);
        EXPECT_EQ(after.c_lflag, before.c_lflag);
        EXPECT_EQ(cfgetispeed(&after), cfgetispeed(&before));
        EXPECT_EQ(cfgetospeed(&after), cfgetospeed(&before));
        for (int i = 0; i < NCCS; ++i) EXPECT_EQ(after.c_cc[i], before.c_cc[i]) << i;
    }
}

}  // namespace
