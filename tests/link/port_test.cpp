// Opening the port: device names, line settings, exclusive access, failures.
#include "pty_peer.h"
#include "temporary_folder.h"

#include <comm.h>
#include <link_state.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

using namespace link_internal;

namespace {

int OpenDescriptors() {
    int count = 0;
    DIR* dir = opendir("/proc/self/fd");
    while (readdir(dir) != nullptr) ++count;
    closedir(dir);
    return count;
}

// True when another opener could take the device exclusively right now.
bool DeviceIsFree(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return locked;
}

class PortOnPty : public testing::Test {
protected:
    PtyPeer peer_;
};

class LineSettings : public PortOnPty, public testing::WithParamInterface<std::pair<int32_t, speed_t>> {};

TEST_P(LineSettings, AreRaw8N1WithTenthSecondReads) {
    const auto [baud, speed] = GetParam();
    const int32_t handle = OpenPort(1, baud);
    ASSERT_NE(handle, -1) << std::strerror(PortOpenError());
    EXPECT_EQ(handle, PortHandle);
    EXPECT_EQ(PortOpenError(), 0);
    EXPECT_EQ(PortDevicePath(), peer_.DevicePath());
    EXPECT_EQ(ReplyFrame.LinkReady, 1);

    termios t{};
    ASSERT_EQ(tcgetattr(handle, &t), 0);
    EXPECT_EQ(cfgetispeed(&t), speed);
    EXPECT_EQ(cfgetospeed(&t), speed);
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(t.c_cflag & (CLOCAL | CREAD), static_cast<tcflag_t>(CLOCAL | CREAD));
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF | ICRNL | ISTRIP), 0u);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
    EXPECT_EQ(t.c_cc[VMIN], 0);
    EXPECT_EQ(t.c_cc[VTIME], 1);
}

INSTANTIATE_TEST_SUITE_P(Rates, LineSettings,
                         testing::Values(std::pair{9600, B9600}, std::pair{19200, B19200}, std::pair{57600, B57600},
                                         std::pair{115200, B115200}));

TEST_F(PortOnPty, ReadWithoutBytesReturnsNothingAfterTheTimeOut) {
    ASSERT_NE(OpenPort(1, 9600), -1);
    uint8_t byte = 0;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(comm::ReadByte(PortHandle, &byte), 0);
    EXPECT_EQ(comm::LastError(), 0);  // a time-out, not an error
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
}

// A line whose CLOCAL another program cleared makes a blocking open() of a
// serial port wait for a carrier that never comes. A pseudo-terminal has no
// carrier to wait for, so this cannot show the hang itself; it shows the
// parts that prevent it: the open is made with O_NONBLOCK on such a line,
// CLOCAL is set, and only then does the descriptor block.
TEST_F(PortOnPty, OpensWithoutWaitingForACarrier) {
    const int other = ::open(peer_.DevicePath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    ASSERT_GE(other, 0);
    termios t{};
    ASSERT_EQ(tcgetattr(other, &t), 0);
    t.c_cflag &= ~CLOCAL;
    ASSERT_EQ(tcsetattr(other, TCSANOW, &t), 0);
    ::close(other);

    const int32_t handle = OpenPort(1, 19200);
    ASSERT_NE(handle, -1) << std::strerror(PortOpenError());
    ASSERT_EQ(tcgetattr(handle, &t), 0);
    EXPECT_EQ(t.c_cflag & CLOCAL, static_cast<tcflag_t>(CLOCAL));
    EXPECT_EQ(::fcntl(handle, F_GETFL) & O_NONBLOCK, 0);  // reads and writes block as the link expects
}

TEST_F(PortOnPty, UnsupportedRateFailsAndFreesTheDevice) {
    for (int32_t baud : {0, 4800, 38400, -9600}) {
        SCOPED_TRACE(baud);
        EXPECT_EQ(OpenPort(1, baud), -1);
        EXPECT_EQ(PortOpenError(), EINVAL);
        EXPECT_TRUE(DeviceIsFree(peer_.DevicePath()));
        EXPECT_EQ(ReplyFrame.LinkReady, 1);  // a command is accepted and finds no port
    }
}

TEST(Port, NumbersBelowOneNameNoDevice) {
    for (int32_t port : {0, -1}) {
        SCOPED_TRACE(port);
        EXPECT_EQ(OpenPort(port, 9600), -1);
        EXPECT_EQ(PortOpenError(), ENODEV);
        EXPECT_STREQ(PortDevicePath(), "");
        EXPECT_EQ(ReplyFrame.LinkReady, 1);
    }
}

TEST(Port, MissingDeviceTellsWhy) {
    ::setenv("FPLOGO_COM2", "/dev/fplogo-no-such-device", 1);
    EXPECT_EQ(OpenPort(2, 9600), -1);
    EXPECT_EQ(PortOpenError(), ENOENT);
    EXPECT_STREQ(PortDevicePath(), "/dev/fplogo-no-such-device");
}

TEST_F(PortOnPty, HeldPortKeepsEveryOtherOpenerOut) {
    ASSERT_NE(OpenPort(1, 9600), -1);
    EXPECT_FALSE(DeviceIsFree(peer_.DevicePath()));

    // Another process, running as root like this one, cannot have it either.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PortHandle = -1;  // a process of its own, not the holder's copy
        const bool refused = OpenPort(1, 9600) == -1 && PortOpenError() == EBUSY;
        ::_exit(refused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(PortOnPty, BusyPortCanBeRetriedOnceFreed) {
    const int holder = ::open(peer_.DevicePath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(OpenPort(1, 9600), -1);
    EXPECT_EQ(PortOpenError(), EBUSY);
    ::close(holder);
    EXPECT_NE(OpenPort(1, 9600), -1);
    EXPECT_EQ(PortOpenError(), 0);
}

// A device that opens but cannot be configured is given up again, so the
// next attempt meets the same cause and not a lock left by the first.
TEST(Port, FailedConfigurationReleasesTheDevice) {
    const TemporaryFolder folder;
    const std::string file = folder.file("not-a-tty");
    std::ofstream(file) << "";
    ::setenv("FPLOGO_COM1", file.c_str(), 1);
    const int before = OpenDescriptors();

    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        EXPECT_EQ(OpenPort(1, 9600), -1);
        EXPECT_EQ(PortOpenError(), ENOTTY);
        EXPECT_EQ(OpenDescriptors(), before);
        EXPECT_TRUE(DeviceIsFree(file));
    }
}

TEST_F(PortOnPty, OpeningAgainGivesUpTheHeldPortFirst) {
    ASSERT_NE(OpenPort(1, 9600), -1);
    const int descriptors = OpenDescriptors();
    const int32_t again = OpenPort(1, 115200);
    ASSERT_NE(again, -1) << std::strerror(PortOpenError());
    EXPECT_EQ(OpenDescriptors(), descriptors);
    EXPECT_FALSE(DeviceIsFree(peer_.DevicePath()));
    termios t{};
    ASSERT_EQ(tcgetattr(again, &t), 0);
    EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B115200));
}

TEST_F(PortOnPty, ADeviceNamedByItsPathOpensWithoutTheMapping) {
    ::setenv("FPLOGO_COM1", "/dev/fplogo-no-such-device", 1);
    const int32_t handle = OpenDevicePort(peer_.DevicePath().c_str(), 57600);
    ASSERT_NE(handle, -1) << std::strerror(PortOpenError());
    EXPECT_EQ(PortDevicePath(), peer_.DevicePath());
    EXPECT_FALSE(DeviceIsFree(peer_.DevicePath()));
    termios t{};
    ASSERT_EQ(tcgetattr(handle, &t), 0);
    EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B57600));
    EXPECT_EQ(t.c_cc[VTIME], 1);
}

// What is not a serial device fails with its reason and holds nothing.
TEST(Port, ADevicePathThatIsNoTtyTellsWhy) {
    const TemporaryFolder temporary;
    const std::string folder = temporary.path();
    const std::string file = folder + "/not-a-tty";
    std::ofstream(file) << "";
    const struct {
        std::string path;
        int error;
    } cases[] = {{folder, EISDIR},
                 {file, ENOTTY},
                 {folder + "/missing", ENOENT},
                 {"", ENOENT},
                 {std::string(5000, 'x'), ENAMETOOLONG}};
    const int before = OpenDescriptors();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.substr(0, 80));
        EXPECT_EQ(OpenDevicePort(c.path.c_str(), 19200), -1);
        EXPECT_EQ(PortOpenError(), c.error);
        EXPECT_EQ(OpenDescriptors(), before);
        EXPECT_EQ(ReplyFrame.LinkReady, 1);
    }
    EXPECT_TRUE(DeviceIsFree(file));
}

// COM<n> to device: FPLOGO_COM<n>, then the settings file, then /dev/ttyS<n-1>.
struct MappingCase {
    const char* name;
    const char* portName;
    const char* environment;  // value of FPLOGO_COM1/COM3, nullptr: unset
    const char* settings;     // settings file text, nullptr: no file
    bool underXdg;            // the file under $XDG_CONFIG_HOME, else under $HOME/.config
    const char* device;       // expected path, nullptr: no device
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const MappingCase& c, std::ostream* os) { *os << c.name; }

class PortMapping : public testing::TestWithParam<MappingCase> {};

TEST_P(PortMapping, FindsTheDevice) {
    const MappingCase& c = GetParam();
    const TemporaryFolder homeFolder, xdgFolder;
    const std::string home = homeFolder.path();
    const std::string xdg = xdgFolder.path();
    ::setenv("HOME", home.c_str(), 1);
    if (c.underXdg)
        ::setenv("XDG_CONFIG_HOME", xdg.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
    if (c.settings != nullptr) {
        const std::string dir = (c.underXdg ? xdg : home + "/.config") + "/fplogo";
        ASSERT_EQ(std::system(("mkdir -p " + dir).c_str()), 0);
        std::ofstream(dir + "/fplogo.conf") << c.settings;
    }
    for (const char* variable : {"FPLOGO_COM1", "FPLOGO_COM3"}) {
        if (c.environment != nullptr)
            ::setenv(variable, c.environment, 1);
        else
            ::unsetenv(variable);
    }

    char path[256] = "unchanged";
    const bool mapped = comm::MapPortName(c.portName, path, sizeof path);
    if (c.device == nullptr) {
        EXPECT_FALSE(mapped);
        EXPECT_STREQ(path, "");
    } else {
        EXPECT_TRUE(mapped);
        EXPECT_STREQ(path, c.device);
    }
}

const char* const Settings = "# fplogo settings\n"
                             "\n"
                             "password=000000\n"
                             "COM12=/dev/ttyUSB9\n"
                             "  com3 =  /dev/ttyACM0  \r\n"
                             "COM5=\n"
                             "COM1=/dev/ttyUSB0";

INSTANTIATE_TEST_SUITE_P(
    Names, PortMapping,
    testing::Values(MappingCase{"default_com1", "\\\\.\\COM1", nullptr, nullptr, true, "/dev/ttyS0"},
                    MappingCase{"default_com8", "\\\\.\\COM8", nullptr, nullptr, true, "/dev/ttyS7"},
                    MappingCase{"environment", "\\\\.\\COM3", "/dev/ttyUSB1", nullptr, true, "/dev/ttyUSB1"},
                    MappingCase{"empty_environment_ignored", "\\\\.\\COM3", "", nullptr, true, "/dev/ttyS2"},
                    MappingCase{"environment_before_settings", "\\\\.\\COM1", "/dev/ttyUSB1", Settings, true,
                                "/dev/ttyUSB1"},
                    MappingCase{"settings_last_line", "\\\\.\\COM1", nullptr, Settings, true, "/dev/ttyUSB0"},
                    MappingCase{"settings_blanks_and_case", "\\\\.\\COM3", nullptr, Settings, true, "/dev/ttyACM0"},
                    MappingCase{"settings_under_home", "\\\\.\\COM3", nullptr, Settings, false, "/dev/ttyACM0"},
                    MappingCase{"settings_empty_value_ignored", "\\\\.\\COM5", nullptr, Settings, true, "/dev/ttyS4"},
                    MappingCase{"settings_other_ports_only", "\\\\.\\COM2", nullptr, Settings, true, "/dev/ttyS1"},
                    MappingCase{"port_zero", "\\\\.\\COM0", "/dev/ttyUSB1", nullptr, true, nullptr},
                    MappingCase{"negative_port", "\\\\.\\COM-1", nullptr, nullptr, true, nullptr},
                    MappingCase{"no_number", "\\\\.\\COM", nullptr, nullptr, true, nullptr},
                    MappingCase{"not_a_port_name", "COM1", "/dev/ttyUSB1", nullptr, true, nullptr}),
    [](const testing::TestParamInfo<MappingCase>& info) { return info.param.name; });

}  // namespace
