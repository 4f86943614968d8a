// What the emulated printer does with commands 43 and 115, and what it stores.
#include "printer.h"

#include <gtest/gtest.h>

namespace emulator {
namespace {

// Hands ready-made requests straight to Printer::Execute, with no framing or check digits
// involved, and looks at the verdict, the change flags and the state kept afterwards. Every test
// builds its own Printer with the password it expects, so stored rows and options never pass from
// one test to another. Within a test the order of requests matters, since later ones meet what
// earlier ones stored.
Request Make(uint8_t cmd, std::string data) { return Request{0x21, cmd, std::move(data)}; }

struct VerdictCase {
    const char* name;
    uint8_t cmd;
    std::string data;
    Verdict verdict;
};
void PrintTo(const VerdictCase& c, std::ostream* os) { *os << c.name; }

class CommandVerdict : public testing::TestWithParam<VerdictCase> {};

TEST_P(CommandVerdict, IsTheExpectedOne) {
    Printer printer("5281");
    EXPECT_EQ(printer.Execute(Make(GetParam().cmd, GetParam().data)).verdict, GetParam().verdict);
}

// 108 hex digits are 54 bytes, which is 432 dots: the longest row that is accepted.
const std::string FullRow(108, 'F');

// For command 43 the first character picks the option. L takes exactly one more character, 0 or 1,
// while option 0 may stand without a value. Command 115 takes password, row and pixels, parted by
// exactly two commas. The row is decimal, 0 to 95; the pixels are pairs of hex digits in either
// case, from none up to 54 bytes. A wrong or empty password gives NotAllowed, not SyntaxError, and
// any other command number gives InvalidCommand.
INSTANTIATE_TEST_SUITE_P(
    Commands, CommandVerdict,
    testing::Values(VerdictCase{"OptionL1", 43, "L1", Verdict::Ok}, VerdictCase{"OptionL0", 43, "L0", Verdict::Ok},
                    VerdictCase{"Option0NoValue", 43, "0", Verdict::Ok},
                    VerdictCase{"Option7WithValue", 43, "7abc", Verdict::Ok},
                    VerdictCase{"OptionC", 43, "Cline", Verdict::Ok}, VerdictCase{"OptionI", 43, "I1", Verdict::Ok},
                    VerdictCase{"OptionJ", 43, "J0", Verdict::Ok},
                    VerdictCase{"Option8", 43, "81", Verdict::SyntaxError},
                    VerdictCase{"OptionLowerL", 43, "l1", Verdict::SyntaxError},
                    VerdictCase{"OptionK", 43, "K1", Verdict::SyntaxError},
                    VerdictCase{"OptionEmpty", 43, "", Verdict::SyntaxError},
                    VerdictCase{"OptionL2", 43, "L2", Verdict::SyntaxError},
                    VerdictCase{"OptionLNoValue", 43, "L", Verdict::SyntaxError},
                    VerdictCase{"OptionL11", 43, "L11", Verdict::SyntaxError},
                    VerdictCase{"RowFirst", 115, "5281,0," + FullRow, Verdict::Ok},
                    VerdictCase{"RowLast", 115, "5281,95," + FullRow, Verdict::Ok},
                    VerdictCase{"RowLowerCaseHex", 115, "5281,3,ab0f", Verdict::Ok},
                    VerdictCase{"RowNoPixels", 115, "5281,3,", Verdict::Ok},
                    VerdictCase{"RowWrongPassword", 115, "5280,0,FF", Verdict::NotAllowed},
                    VerdictCase{"RowEmptyPassword", 115, ",0,FF", Verdict::NotAllowed},
                    VerdictCase{"Row96", 115, "5281,96,FF", Verdict::SyntaxError},
                    VerdictCase{"RowNegative", 115, "5281,-1,FF", Verdict::SyntaxError},
                    VerdictCase{"RowEmpty", 115, "5281,,FF", Verdict::SyntaxError},
                    VerdictCase{"RowNotDecimal", 115, "5281,1a,FF", Verdict::SyntaxError},
                    VerdictCase{"PixelsOddDigits", 115, "5281,0,FFF", Verdict::SyntaxError},
                    VerdictCase{"PixelsNotHex", 115, "5281,0,FG", Verdict::SyntaxError},
                    VerdictCase{"Pixels55Bytes", 115, "5281,0," + FullRow + "00", Verdict::SyntaxError},
                    VerdictCase{"RowMissingField", 115, "5281,0", Verdict::SyntaxError},
                    VerdictCase{"RowExtraComma", 115, "5281,0,FF,00", Verdict::SyntaxError},
                    VerdictCase{"OtherCommand", 44, "", Verdict::InvalidCommand},
                    VerdictCase{"CommandZero", 0, "", Verdict::InvalidCommand}),
    [](const auto& info) { return std::string(info.param.name); });

// A refusal adds one bit to the 80h that each byte carries: a syntax error makes the first byte
// 80h + 01h = 81h, and a wrong password makes the second 80h + 02h = 82h.
TEST(StatusBytes, EachVerdictSetsItsBitAndBit80hAlways) {
    using S = std::array<uint8_t, 6>;
    EXPECT_EQ(StatusBytesFor(Verdict::Ok), (S{0x80, 0x80, 0x80, 0x80, 0x80, 0x80}));
    EXPECT_EQ(StatusBytesFor(Verdict::SyntaxError), (S{0x81, 0x80, 0x80, 0x80, 0x80, 0x80}));
    EXPECT_EQ(StatusBytesFor(Verdict::InvalidCommand), (S{0x82, 0x80, 0x80, 0x80, 0x80, 0x80}));
    EXPECT_EQ(StatusBytesFor(Verdict::NotAllowed), (S{0x80, 0x82, 0x80, 0x80, 0x80, 0x80}));
}

// Dot x is bit 7 - x % 8 of byte x / 8. Dot 12 is therefore bit 3 of byte 1, which is set in 0Fh,
// and dot 431 is bit 0 of byte 53.
TEST(Printer, StoresRowBitsMostSignificantLeftmost) {
    Printer printer("5281");
    // Byte 0 = 91h: pixels 0, 3, 7. Byte 1 = 0Fh: pixels 12..15. Byte 53 = 01h: pixel 431.
    std::string pixels = "910F" + std::string(102, '0') + "01";
    ASSERT_EQ(printer.Execute(Make(115, "5281,7," + pixels)).verdict, Verdict::Ok);
    std::vector<int> black;
    for (int x = 0; x < LogoWidth; ++x)
        if (printer.Dot(x, 7)) black.push_back(x);
    EXPECT_EQ(black, (std::vector<int>{0, 3, 7, 12, 13, 14, 15, 431}));
    // The rows on either side must stay white, or the row number was applied wrongly.
    for (int y : {6, 8})
        for (int x = 0; x < LogoWidth; ++x) ASSERT_FALSE(printer.Dot(x, y)) << x << "," << y;
    EXPECT_EQ(printer.RowsStored(), 1);
}

// The single byte 80h blackens dot 0 only; the dots it does not reach turn white instead of
// keeping the earlier row's black.
TEST(Printer, AShorterRowReplacesTheWholeRow) {
    Printer printer("5281");
    printer.Execute(Make(115, "5281,2," + FullRow));
    printer.Execute(Make(115, "5281,2,80"));
    EXPECT_TRUE(printer.Dot(0, 2));
    for (int x = 1; x < LogoWidth; ++x) ASSERT_FALSE(printer.Dot(x, 2)) << x;
    // Rows are counted, not requests: writing row 2 twice still makes one.
    EXPECT_EQ(printer.RowsStored(), 1);
}

// One row fails on its password, the other on its pixels. In FG the first digit is good, so
// storing digits while still checking them would leave dots 0 to 3 black; the whole field has to
// be checked first.
TEST(Printer, RefusedRowsStoreNothing) {
    Printer printer("5281");
    EXPECT_FALSE(printer.Execute(Make(115, "0000,4," + FullRow)).logoChanged);
    EXPECT_FALSE(printer.Execute(Make(115, "5281,4,FG")).logoChanged);
    for (int x = 0; x < LogoWidth; ++x) ASSERT_FALSE(printer.Dot(x, 4));
    EXPECT_EQ(printer.RowsStored(), 0);
}

TEST(Printer, ConfiguredPasswordIsTheOneAccepted) {
    Printer printer("abc");
    EXPECT_EQ(printer.Execute(Make(115, "5281,0,FF")).verdict, Verdict::NotAllowed);
    EXPECT_EQ(printer.Execute(Make(115, "abc,0,FF")).verdict, Verdict::Ok);
}

// The option has three states: unknown until the first accepted L, then on or off. Comparing with
// true or false checks both that a value is there and which one it is.
TEST(Printer, RemembersTheLogoPrintOption) {
    Printer printer("5281");
    EXPECT_FALSE(printer.LogoPrinting().has_value());
    EXPECT_TRUE(printer.Execute(Make(43, "L1")).optionChanged);
    EXPECT_EQ(printer.LogoPrinting(), true);
    printer.Execute(Make(43, "C0"));  // another option leaves it alone
    printer.Execute(Make(43, "L7"));  // so does a refused one
    EXPECT_EQ(printer.LogoPrinting(), true);
    printer.Execute(Make(43, "L0"));
    EXPECT_EQ(printer.LogoPrinting(), false);
}

// Everything before the first comma becomes three asterisks, even an empty password, so the log
// does not show its length. Without a comma the whole text may be the password, and all of it is
// hidden.
TEST(DataForLog, HidesThePasswordOnlyOfLogoRows) {
    EXPECT_EQ(DataForLog(Make(115, "5281,3,FF")), "***,3,FF");
    EXPECT_EQ(DataForLog(Make(115, ",3,FF")), "***,3,FF");
    EXPECT_EQ(DataForLog(Make(115, "5281")), "***");
    EXPECT_EQ(DataForLog(Make(43, "L1")), "L1");
}

}  // namespace
}  // namespace emulator
