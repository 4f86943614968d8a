// A number with its noun in the form Russian gives it, across the endings
// where the rule turns: 1, 2–4, 5–20, the teens, 21, 101, 111.
#include "russian_plural.h"

#include <gtest/gtest.h>

namespace {

// Each expected text includes the number itself, so a wrong separator fails as surely as a wrong
// ending.
struct PluralCase {
    long long count;
    const char* rows;    // CountOf(count, Rows)
    const char* dots;    // CountOf(count, Dots)
    // Only two forms occur here: 1, 21 and 101 give "строки" and every other count "строк", so 2
    // is "2 строки" in `rows` but "2 строк" in this field.
    const char* ofRows;  // OfCount(count, Rows)
};

class RussianPlural : public ::testing::TestWithParam<PluralCase> {};

TEST_P(RussianPlural, TakesTheFormOfTheLastDigits) {
    const PluralCase& c = GetParam();
    EXPECT_EQ(messages::CountOf(c.count, messages::Rows), QString::fromUtf8(c.rows));
    EXPECT_EQ(messages::CountOf(c.count, messages::Dots), QString::fromUtf8(c.dots));
    EXPECT_EQ(messages::OfCount(c.count, messages::Rows), QString::fromUtf8(c.ofRows));
}

// The last two digits decide before the last one: 11 and 111 end in 1 yet take "строк", while 21
// and 101 take "строка"; 41472 ends in 72, no teen, so its 2 gives "строки". The count is also the
// test's name, so a repeated count would clash and a minus sign would be invalid.
INSTANTIATE_TEST_SUITE_P(
    Counts, RussianPlural,
    ::testing::Values(
        PluralCase{0, "0 строк", "0 точек", "0 строк"}, PluralCase{1, "1 строка", "1 точка", "1 строки"},
        PluralCase{2, "2 строки", "2 точки", "2 строк"}, PluralCase{4, "4 строки", "4 точки", "4 строк"},
        PluralCase{5, "5 строк", "5 точек", "5 строк"}, PluralCase{11, "11 строк", "11 точек", "11 строк"},
        PluralCase{12, "12 строк", "12 точек", "12 строк"}, PluralCase{14, "14 строк", "14 точек", "14 строк"},
        PluralCase{21, "21 строка", "21 точка", "21 строки"}, PluralCase{22, "22 строки", "22 точки", "22 строк"},
        PluralCase{32, "32 строки", "32 точки", "32 строк"}, PluralCase{96, "96 строк", "96 точек", "96 строк"},
        PluralCase{101, "101 строка", "101 точка", "101 строки"},
        PluralCase{111, "111 строк", "111 точек", "111 строк"},
        PluralCase{41472, "41472 строки", "41472 точки", "41472 строк"}),
    [](const auto& info) { return "n" + std::to_string(info.param.count); });

}  // namespace
