// What a stopped logo run left in the printer, as the window and fplogo-cli
// both say it: each names its own way to program again.
#include "interrupted_run.h"

#include <gtest/gtest.h>

namespace {

// Checks the sentences shown after a logo run stops early, comparing each text whole. Every case
// gives a run's confirmed rows, total rows, whether a row was still unanswered, and which program
// is speaking, along with the exact hint expected. The headline is tested separately, because its
// wording depends on the row counts.
struct StoppedCase {
    const char* name;
    messages::InterruptedRun run;
    const char* hint;
};

void PrintTo(const StoppedCase& c, std::ostream* os) { *os << c.name; }

class InterruptedRunText : public ::testing::TestWithParam<StoppedCase> {};

TEST_P(InterruptedRunText, SaysWhatThePrinterHolds) {
    EXPECT_EQ(messages::InterruptedRunHint(GetParam().run), QString::fromUtf8(GetParam().hint));
}

// An unanswered row is named as the one after the last confirmed: 19 confirmed makes it row 20,
// and 0 makes it row 1. That row may have been written, so even with nothing confirmed the logo is
// called incomplete. Only when nothing is confirmed and nothing is in flight does the hint say the
// old logo is still there, and then it does not ask to program again.
INSTANTIATE_TEST_SUITE_P(
    Runs, InterruptedRunText,
    ::testing::Values(
        StoppedCase{"RowInFlightInTheWindow",
                    {19, 96, true, messages::HintFor::window},
                    "Подтверждены строки 1–19 из 96, строка 20 могла записаться тоже: логотип в принтере неполный, "
                    "запустите «Программировать» ещё раз."},
        StoppedCase{"RowInFlightInTheCli",
                    {19, 96, true, messages::HintFor::cli},
                    "Подтверждены строки 1–19 из 96, строка 20 могла записаться тоже: логотип в принтере неполный, "
                    "запустите fplogo-cli program ещё раз."},
        StoppedCase{
            "BetweenRows",
            {19, 96, false, messages::HintFor::window},
            "Подтверждены строки 1–19 из 96: логотип в принтере неполный, запустите «Программировать» ещё раз."},
        StoppedCase{"OneRowConfirmed",
                    {1, 96, false, messages::HintFor::window},
                    "Подтверждена строка 1 из 96: логотип в принтере неполный, запустите «Программировать» ещё раз."},
        StoppedCase{"FirstRowInFlight",
                    {0, 96, true, messages::HintFor::cli},
                    "Ни одна строка не подтверждена, строка 1 могла записаться: логотип в принтере неполный, "
                    "запустите fplogo-cli program ещё раз."},
        StoppedCase{"NothingSent",
                    {0, 96, false, messages::HintFor::window},
                    "Ни одна строка не отправлена: логотип в принтере прежний."}),
    [](const auto& info) { return std::string(info.param.name); });

// The noun agrees with the total, not with the confirmed count: 96 takes "строк", while 1 and 21
// take "строки".
TEST(InterruptedRunHeadline, CountsTheRowsInRussian) {
    EXPECT_EQ(messages::InterruptedRunHeadline({19, 96, true, messages::HintFor::window}),
              QStringLiteral("Программирование прервано: подтверждено 19 из 96 строк."));
    // Zero confirmed rows are still printed as a number here, unlike in the hint, which switches
    // to a sentence saying no row was confirmed or sent.
    EXPECT_EQ(messages::InterruptedRunHeadline({0, 1, false, messages::HintFor::window}),
              QStringLiteral("Программирование прервано: подтверждено 0 из 1 строки."));
    // 21 shows that the form follows the number's ending and is not a special case for a total of
    // exactly 1.
    EXPECT_EQ(messages::InterruptedRunHeadline({0, 21, false, messages::HintFor::window}),
              QStringLiteral("Программирование прервано: подтверждено 0 из 21 строки."));
}

}  // namespace
