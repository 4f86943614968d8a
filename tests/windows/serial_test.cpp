// The Win32 serial layer's refusals, without a printer: names that name no
// port, ports that are not there, a descriptor that is no port. Each is
// said in the errno space the layers above judge, and keeps the Windows
// error code beside it for the operator's message.
#include "test_printer.h"

#include <comm.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace {

struct OpenRefusal {
    const char* name;
    const char* portName;
    int error;
    DWORD windowsCode;
};

void PrintTo(const OpenRefusal& c, std::ostream* os) { *os << c.name; }

class RefusedOpen : public testing::TestWithParam<OpenRefusal> {};

TEST_P(RefusedOpen, FailsWithTheErrnoAndKeepsTheWindowsCode) {
    const OpenRefusal& c = GetParam();
    EXPECT_EQ(comm::Open(c.portName), -1);
    EXPECT_EQ(comm::LastError(), c.error);
    EXPECT_EQ(comm::LastNativeError(), static_cast<int>(c.windowsCode));
}

INSTANTIATE_TEST_SUITE_P(Names, RefusedOpen,
                         testing::Values(OpenRefusal{"NotAPortName", "COM1", ENODEV, ERROR_INVALID_NAME},
                                         OpenRefusal{"PortZero", "\\\\.\\COM0", ENODEV, ERROR_INVALID_NAME},
                                         OpenRefusal{"NoSuchPort", "\\\\.\\COM249", ENOENT, ERROR_FILE_NOT_FOUND}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SerialDefaults, AnyComNumberIsTheSystemsOwnDevice) {
    char path[PATH_MAX];
    for (const char* port : {"\\\\.\\COM1", "\\\\.\\COM8", "\\\\.\\COM10", "\\\\.\\COM255"}) {
        ASSERT_TRUE(comm::MapPortName(port, path, sizeof path)) << port;
        EXPECT_STREQ(path, port);
    }
}

TEST(SerialDefaults, TheEnvironmentMapsAPortToAnotherName) {
    _putenv("FPLOGO_COM3=COM12");
    char path[PATH_MAX];
    ASSERT_TRUE(comm::MapPortName("\\\\.\\COM3", path, sizeof path));
    EXPECT_STREQ(path, "COM12");
    _putenv("FPLOGO_COM3=");
}

TEST(SerialRefusals, OpeningADiskFileIsNoPort) {
    char folder[MAX_PATH];
    char file[MAX_PATH];
    ASSERT_NE(::GetTempPathA(MAX_PATH, folder), 0u);
    ASSERT_NE(::GetTempFileNameA(folder, "fpl", 0, file), 0u);
    EXPECT_EQ(comm::OpenDevice(file), -1);
    EXPECT_EQ(comm::LastError(), ENOTTY);
    EXPECT_EQ(comm::LastNativeError(), ERROR_BAD_DEVICE);
    ::DeleteFileA(file);
}

TEST(SerialRefusals, EveryCallOnNoPortFailsAtOnce) {
    uint8_t byte = 0;
    EXPECT_EQ(comm::ReadByte(-1, &byte), 0);
    EXPECT_EQ(comm::LastError(), EBADF);
    EXPECT_EQ(comm::LastNativeError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(comm::SetLine(5, 19200));
    EXPECT_EQ(comm::LastError(), EBADF);
    EXPECT_FALSE(comm::WriteAll(-1, "x", 1));
    EXPECT_EQ(comm::LastError(), EBADF);
    // None of these is a device that went away.
    EXPECT_FALSE(comm::DeviceGone(comm::LastError()));
}

}  // namespace
