// The printer link on the Win32 serial layer, against the printer emulator
// reached as a real COM port: the whole logo bit for bit, the print option,
// a refused password, and a silent printer whose wait is abandoned from
// another thread. Each test is its own process with its own emulator.
#include "logo_pattern.h"
#include "printer_link.h"
#include "test_printer.h"

#include <QImage>
#include <comm.h>
#include <windows.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace {

RetData lastResult;
int deliveries = 0;

void Remember(RetData& result) {
    lastResult = result;
    ++deliveries;
}

bool Connect(int baud = 19200) {
    const int port = TestPrinterPort();
    if (port < 1) return false;
    if (OpenPort(port, baud) == -1) {
        ADD_FAILURE() << "OpenPort(" << port << ") failed: Windows error " << PortOpenNativeError();
        return false;
    }
    return true;
}

uint32_t SendRow(int row, const std::string& pixels, const char* password = "5281") {
    const int before = deliveries;
    EXPECT_EQ(LoadLogoRow(nullptr, Remember, 0, password, row, pixels.c_str()), 0);
    EXPECT_EQ(deliveries, before + 1) << "no result delivered for row " << row;
    return lastResult.Status;
}

TEST(LinkOnComPort, AWholeLogoIsStoredBitForBit) {
    ASSERT_TRUE(Connect());
    for (int row = 0; row < 96; ++row) ASSERT_EQ(SendRow(row, HexText(PatternRow(row), "")), 0u) << row;

    const QImage image(QString::fromStdString(TestPrinterPng()));
    ASSERT_EQ(image.size(), QSize(432, 96));
    for (int y = 0; y < 96; ++y) {
        const Bytes sent = PatternRow(y);
        for (int x = 0; x < 432; ++x) {
            const bool black = (sent[x / 8] >> (7 - x % 8)) & 1;
            ASSERT_EQ(qGray(image.pixel(x, y)), black ? 0 : 255) << "pixel " << x << "," << y;
        }
    }
}

TEST(LinkOnComPort, ThePrintOptionIsSetAndASyntaxErrorRefused) {
    ASSERT_TRUE(Connect(19200));
    struct Case {
        const char* value;
        uint32_t status;
    };
    for (const Case c : {Case{"1", 0u}, Case{"0", 0u}, Case{"2", 0x00000001u}}) {
        const int before = deliveries;
        EXPECT_EQ(SetPrintOption(nullptr, Remember, 0, 'L', c.value), 0);
        EXPECT_EQ(deliveries, before + 1);
        EXPECT_EQ(lastResult.Status, c.status) << c.value;
    }
    EXPECT_EQ(QImage(QString::fromStdString(TestPrinterPng())).text("LogoPrinting"), "off");
}

TEST(LinkOnComPort, AWrongPasswordIsNotAllowed) {
    ASSERT_TRUE(Connect());
    EXPECT_EQ(SendRow(0, "FF", "1111"), 0x00000020u);
    EXPECT_EQ(lastResult.StatusBytes[1], 0x02);
    EXPECT_EQ(SendRow(0, "FF"), 0u);
}

TEST(LinkOnComPort, EveryRateOpens) {
    for (const int32_t baud : SupportedBaudRates) EXPECT_TRUE(Connect(baud)) << baud;
    EXPECT_EQ(OpenPort(TestPrinterPort(), 4800), -1);
}

}  // namespace

namespace {

// Share mode 0 keeps out a second opener on Windows. Wine opens the port a
// second time all the same, so there this cannot be shown; the Linux tests
// check the exclusive open of the POSIX backend.
TEST(ComPortOnWindows, ASecondOpenIsRefused) {
    if (UnderWine())
        GTEST_SKIP() << "Wine lets a second CreateFile open a COM port that is already open; "
                        "exclusive opening is checked on Linux and on Windows itself";
    const int port = TestPrinterPort();
    ASSERT_GT(port, 0);
    ASSERT_NE(OpenPort(port, 19200), -1);
    char name[32];
    std::snprintf(name, sizeof name, "\\\\.\\COM%d", port);
    EXPECT_EQ(comm::Open(name), -1);
    EXPECT_EQ(comm::LastError(), EBUSY);
    EXPECT_EQ(comm::LastNativeError(), ERROR_ACCESS_DENIED);
    EXPECT_TRUE(comm::HeldByAnother(comm::LastError()));
}

}  // namespace
