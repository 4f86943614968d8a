// The printer link against the running emulator on a real pseudo-terminal:
// the two sides were written apart, so agreement here means both read the
// line the same way. Each test is its own process (the link opens its port
// once per process).
#include <QImage>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <vector>

#include "elapsed.h"
#include "emulator_process.h"
#include "logo_pattern.h"
#include "printer_link.h"

namespace {

// The last result the link delivered.
RetData lastResult;
int deliveries = 0;

void Remember(RetData& result) {
    lastResult = result;
    ++deliveries;
}

// Opens COM1 on the emulator; ADD_FAILURE when the link cannot.
bool Connect(EmulatorProcess& emu, int baud = 19200) {
    emu.pointCom(1);
    if (OpenPort(1, baud) == -1) {
        ADD_FAILURE() << "OpenPort failed on " << emu.slavePath() << ": errno " << PortOpenError();
        return false;
    }
    return true;
}

// Sends one logo row and returns the status word delivered for it.
uint32_t SendRow(int row, const std::string& pixels, const char* password = "5281") {
    int before = deliveries;
    EXPECT_EQ(LoadLogoRow(nullptr, Remember, 0, password, row, pixels.c_str()), 0);
    EXPECT_EQ(deliveries, before + 1) << "no result delivered for row " << row;
    return lastResult.Status;
}

uint32_t SendOption(const char* value) {
    int before = deliveries;
    EXPECT_EQ(SetPrintOption(nullptr, Remember, 0, 'L', value), 0);
    EXPECT_EQ(deliveries, before + 1);
    return lastResult.Status;
}

TEST(LinkAgainstEmulator, AWholeLogoIsStoredBitForBit) {
    EmulatorProcess emu;
    ASSERT_TRUE(Connect(emu));
    for (int row = 0; row < 96; ++row) ASSERT_EQ(SendRow(row, HexText(PatternRow(row), "")), 0u) << row;
    EXPECT_EQ(emu.state(), "ok option=? rows=96");

    QImage image(QString::fromStdString(emu.pngPath()));
    ASSERT_EQ(image.size(), QSize(432, 96));
    for (int y = 0; y < 96; ++y) {
        const Bytes sent = PatternRow(y);
        for (int x = 0; x < 432; ++x) {
            bool black = (sent[x / 8] >> (7 - x % 8)) & 1;
            ASSERT_EQ(qGray(image.pixel(x, y)), black ? 0 : 255) << "pixel " << x << "," << y;
        }
    }
}

TEST(LinkAgainstEmulator, ThePrintOptionIsRemembered) {
    EmulatorProcess emu;
    ASSERT_TRUE(Connect(emu));
    EXPECT_EQ(SendOption("1"), 0u);
    EXPECT_EQ(emu.state(), "ok option=1 rows=0");
    EXPECT_EQ(QImage(QString::fromStdString(emu.pngPath())).text("LogoPrinting"), "on");
    EXPECT_EQ(SendOption("0"), 0u);
    EXPECT_EQ(emu.state(), "ok option=0 rows=0");
    EXPECT_EQ(SendOption("2"), 0x00000001u);  // a syntax error leaves the option alone
    EXPECT_EQ(emu.state(), "ok option=0 rows=0");
}

TEST(LinkAgainstEmulator, AWrongPasswordIsNotAllowed) {
    EmulatorProcess emu({"--password", "1111"});
    ASSERT_TRUE(Connect(emu));
    EXPECT_EQ(SendRow(0, "FF"), 0x00000020u);
    EXPECT_EQ(lastResult.StatusBytes[1], 0x02);
    EXPECT_EQ(SendRow(0, "FF", "1111"), 0u);
    EXPECT_EQ(emu.state(), "ok option=? rows=1");
}

struct StartupFaultCase {
    const char* name;
    std::vector<std::string> args;
    uint32_t row0Status;
    uint32_t row1Status;
};
void PrintTo(const StartupFaultCase& c, std::ostream* os) { *os << c.name; }

class LinkSeesStartupFault : public testing::TestWithParam<StartupFaultCase> {};

// Faults given on the command line are there from the first request on.
TEST_P(LinkSeesStartupFault, AsItsFlag) {
    EmulatorProcess emu(GetParam().args);
    ASSERT_TRUE(Connect(emu));
    EXPECT_EQ(SendRow(0, "0F"), GetParam().row0Status);
    EXPECT_EQ(SendRow(1, "F0"), GetParam().row1Status);
}

INSTANTIATE_TEST_SUITE_P(Faults, LinkSeesStartupFault,
                         testing::Values(StartupFaultCase{"SilentRow", {"--fault", "silent-row=1"}, 0u, 0x04000000u},
                                         StartupFaultCase{"PaperOutAndGeneralError",
                                                          {"--fault", "status=S2:01", "--fault", "status=S0:20"},
                                                          0x08000200u,
                                                          0x08000200u}),
                         [](const auto& info) { return std::string(info.param.name); });

struct MidwayFaultCase {
    const char* name;
    const char* control;
    uint32_t status;
};
void PrintTo(const MidwayFaultCase& c, std::ostream* os) { *os << c.name; }

class LinkSeesMidwayFault : public testing::TestWithParam<MidwayFaultCase> {};

// Row 0 goes through untouched; the fault then comes on through the control
// channel, midway, and row 1 meets it; once cleared, row 2 goes through again.
TEST_P(LinkSeesMidwayFault, AsItsFlag) {
    EmulatorProcess emu({"--baud", "115200"});
    ASSERT_TRUE(Connect(emu, 115200));
    ASSERT_EQ(SendRow(0, "0F"), 0u);
    ASSERT_TRUE(emu.control(std::string("fault ") + GetParam().control)) << emu.lastAnswer();
    EXPECT_EQ(SendRow(1, "F0"), GetParam().status);
    ASSERT_TRUE(emu.control("clear"));
    EXPECT_EQ(SendRow(2, "AA"), 0u) << "the link did not recover once the fault was cleared";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, LinkSeesMidwayFault,
    testing::Values(MidwayFaultCase{"Silent", "silent", 0x04000000u}, MidwayFaultCase{"Nak", "nak", 0x02000000u},
                    MidwayFaultCase{"BadCheckDigit", "bad-bcc", 0x01000000u},
                    MidwayFaultCase{"PaperOut", "status=S2:01", 0x00000200u}, MidwayFaultCase{"Noise", "noise=50", 0u},
                    MidwayFaultCase{"Trickle", "trickle=60", 0u}, MidwayFaultCase{"Stream", "stream", 0x04000000u}),
    [](const auto& info) { return std::string(info.param.name); });

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

TEST(LinkAgainstEmulator, AHangupMidwayEndsInNoReplyWithoutSpinning) {
    EmulatorProcess emu({"--fault", "hangup-row=3"});
    ASSERT_TRUE(Connect(emu));
    for (int row = 0; row < 3; ++row) ASSERT_EQ(SendRow(row, "FF"), 0u);

    auto wallStart = std::chrono::steady_clock::now();
    double cpuStart = CpuSeconds();
    EXPECT_EQ(SendRow(3, "FF"), 0x04000000u);
    double cpu = CpuSeconds() - cpuStart;
    double wall = SecondsSince(wallStart);
    // A spinning wait burns about as much CPU as wall time; an idle one a
    // small fraction. The fixed allowance covers a wait that ends at once.
    EXPECT_LT(cpu, 0.05 + wall / 4) << "cpu " << cpu << " s over " << wall << " s";
    RecordProperty("cpu_seconds", std::to_string(cpu));
    RecordProperty("wall_seconds", std::to_string(wall));

    ASSERT_TRUE(emu.waitExit(5000));
    EXPECT_TRUE(WIFEXITED(emu.exitStatus()) && WEXITSTATUS(emu.exitStatus()) == 0);
    QImage image(QString::fromStdString(emu.pngPath()));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(qGray(image.pixel(0, 2)), 0);
    EXPECT_EQ(qGray(image.pixel(0, 3)), 255);

    // The line stays dead, and the link keeps saying so without hanging.
    EXPECT_EQ(SendRow(4, "FF"), 0x04000000u);
}

}  // namespace
