// russian_plural.h — a number with its noun, in the form Russian gives the
// noun after that number: "1 строка", "3 строки", "5 строк", "21 точка".
#pragma once

#include <QString>

namespace messages {

// The three forms a count takes (for 1, for 2–4, for 5–20), and the one it
// takes after "из" and other words that ask the genitive for 1 ("из 1
// строки"; from 2 on that is the third form: "из 3 строк").
struct NounForms {
    const char* one;
    const char* few;
    const char* many;
    const char* ofOne;
};

inline constexpr NounForms Rows{"строка", "строки", "строк", "строки"};
inline constexpr NounForms Dots{"точка", "точки", "точек", "точки"};

// The noun's form for `count`: Rows → "строка" for 1, 21, 101; "строки" for
// 2–4, 22–24; "строк" for 0, 5–20, 25–30, 111–114.
QString NounFor(long long count, const NounForms& noun);
// "count noun": "32 точки", "1 строка", "5 строк".
QString CountOf(long long count, const NounForms& noun);
// "count noun" in the genitive, after "из": "из 1 строки", "из 96 строк".
QString OfCount(long long count, const NounForms& noun);

}  // namespace messages
