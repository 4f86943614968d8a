// Fault specs as they come from the command line and the control channel.
#include "faults.h"

#include <gtest/gtest.h>

namespace emulator {
namespace {

TEST(Faults, EachSpecSwitchesOnItsFault) {
    Faults f;
    for (const char* spec : {"silent", "silent-row=5", "silent-row=95", "nak", "bad-bcc", "status=S2:01",
                             "status=S2:08", "status=S5:3f", "noise=7", "trickle=150", "hangup-row=0", "stream"}) {
        std::string why;
        EXPECT_TRUE(f.Apply(spec, why)) << spec;
        EXPECT_EQ(why, "") << spec;
    }
    EXPECT_TRUE(f.silent);
    EXPECT_EQ(f.silentRows, (std::set<int>{5, 95}));
    EXPECT_TRUE(f.nak);
    EXPECT_TRUE(f.badBcc);
    // status bits add up per byte
    EXPECT_EQ(f.extraStatus, (std::array<uint8_t, 6>{0, 0, 0x09, 0, 0, 0x3F}));
    EXPECT_EQ(f.noiseBytes, 7);
    EXPECT_EQ(f.trickleMs, 150);
    EXPECT_EQ(f.hangupRow, 0);
    EXPECT_TRUE(f.stream);
}

TEST(Faults, BadSpecsAreExplainedAndChangeNothing) {
    for (const char* spec : {"", "loud", "silent-row", "silent-row=96", "silent-row=-1", "silent-row=x",
                             "noise=", "noise=3x", "trickle=-5", "hangup-row=100", "status=S6:01", "status=S2",
                             "status=S2:", "status=S2:100", "status=S2:zz", "status=2:01", "nak=1"}) {
        Faults f;
        std::string why;
        EXPECT_FALSE(f.Apply(spec, why)) << spec;
        EXPECT_FALSE(why.empty()) << spec;
        EXPECT_FALSE(f.silent || f.nak || f.badBcc || f.stream || f.hangupRow || f.noiseBytes || f.trickleMs ||
                     !f.silentRows.empty())
            << spec;
        EXPECT_EQ(f.extraStatus, (std::array<uint8_t, 6>{})) << spec;
    }
}

// A sign is no part of a count, a row or a bit mask: "-0" is no zero and
// "-1" no FF. Each is refused with the value named, and changes nothing.
TEST(Faults, SignedNumbersAreMalformed) {
    const struct {
        const char* spec;
        const char* named;  // the part the reason quotes
    } cases[] = {
        {"status=S0:-1", "'-1'"}, {"status=S0:-F", "'-F'"},  {"status=S3:+1", "'+1'"},  {"noise=-0", "'-0'"},
        {"trickle=-0", "'-0'"},   {"silent-row=-0", "'-0'"}, {"hangup-row=-0", "'-0'"}, {"noise=+5", "'+5'"},
    };
    for (const auto& c : cases) {
        Faults f;
        std::string why;
        EXPECT_FALSE(f.Apply(c.spec, why)) << c.spec;
        EXPECT_NE(why.find(c.named), std::string::npos) << c.spec << ": " << why;
        EXPECT_EQ(f.extraStatus, (std::array<uint8_t, 6>{})) << c.spec;
        EXPECT_FALSE(f.noiseBytes || f.trickleMs || f.hangupRow || !f.silentRows.empty()) << c.spec;
    }
}

}  // namespace
}  // namespace emulator
