// Fault specs as they come from the command line and the control channel.
#include "faults.h"

#include <gtest/gtest.h>

namespace emulator {
namespace {

TEST(Faults, EachSpecSwitchesOnItsFault) {
    Faults f;
    for (const char* spec : {"silent", "silent-row=5", "silent-row=95", "nak", "bad-bcc",
                             "status=S2:01", "status=S2:08", "status=S5:3f", "noise=7",
                             "trickle=150", "hangup-row=0", "stream"}) {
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
    for (const char* spec : {"", "loud", "silent-row", "silent-row=96", "silent-row=-1",
                             "silent-row=x", "noise=", "noise=3x", "trickle=-5",
                             "hangup-row=100", "status=S6:01", "status=S2", "status=S2:",
                             "status=S2:100", "status=S2:zz", "status=2:01", "nak=1"}) {
        Faults f;
        std::string why;
        EXPECT_FALSE(f.Apply(spec, why)) << spec;
        EXPECT_FALSE(why.empty()) << spec;
        EXPECT_FALSE(f.silent || f.nak || f.badBcc || f.stream || f.hangupRow || f.noiseBytes ||
                     f.trickleMs || !f.silentRows.empty())
            << spec;
        EXPECT_EQ(f.extraStatus, (std::array<uint8_t, 6>{})) << spec;
    }
}

}  // namespace
}  // namespace emulator
