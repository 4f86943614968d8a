// A logo drawn from text: every dot inside the area, each option changing the
// dots, Cyrillic drawn letter by letter, and a text too large said, not cut.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cstdlib>
#include <functional>
#include <set>

#include "printer_logo.h"

namespace {

// The options each test starts from and then alters one by one. Fields not set here keep their
// defaults, among them the alignment, which the first test expects to centre the text.
logo::TextLogoOptions Base() {
    logo::TextLogoOptions options;
    options.lines = {QStringLiteral("Касса 1")};
    options.family = QString::fromLatin1(logo::ShippedSans);
    options.size = 32;
    return options;
}

// The leftmost and rightmost columns with a dot; (-1, -1) for a blank logo.
std::pair<int, int> DottedColumns(const logo::LogoBits& bits) {
    // A negative first doubles as "no dot seen yet", so a blank logo leaves both at -1.
    int first = -1, last = -1;
    for (int x = 0; x < logo::AreaWidth; ++x)
        for (int y = 0; y < logo::AreaHeight; ++y)
            if (bits.Dot(x, y)) {
                // Columns are walked from left to right, so first is set once while last moves on
                // with each dotted column. One dot settles a column, hence the break.
                if (first < 0) first = x;
                last = x;
                break;
            }
    return {first, last};
}

TEST(TextLogo, EachOptionChangesTheDotsAndAllStayInside) {
    const logo::TextLogo base = logo::DrawTextLogo(Base());
    // Asserts, not expectations: against a blank or overflowing base the comparisons below would
    // prove nothing.
    ASSERT_EQ(base.inkOutside, 0);
    ASSERT_GT(base.bits.DotCount(), 200);
    EXPECT_EQ(base.family, logo::ShippedSans);
    const auto [baseLeft, baseRight] = DottedColumns(base.bits);

    struct Change {
        const char* name;
        // Gets a fresh copy of Base(), so the changes never add up and each is measured against
        // the same base drawing.
        std::function<void(logo::TextLogoOptions&)> apply;
    };
    const Change changes[] = {
        {"serif", [](auto& o) { o.family = QString::fromLatin1(logo::ShippedSerif); }},
        {"smaller", [](auto& o) { o.size = 20; }},
        {"bold", [](auto& o) { o.bold = true; }},
        {"left", [](auto& o) { o.align = logo::Align::left; }},
        {"right", [](auto& o) { o.align = logo::Align::right; }},
        {"second line", [](auto& o) { o.lines << QStringLiteral("ИНН 7701"); }},
        {"other text", [](auto& o) { o.lines = {QStringLiteral("Касса 2")}; }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        logo::TextLogoOptions options = Base();
        change.apply(options);
        const logo::TextLogo drawn = logo::DrawTextLogo(options);
        EXPECT_EQ(drawn.inkOutside, 0);
        // A lower floor than the base's 200, as the same text at size 20 covers fewer dots.
        EXPECT_GT(drawn.bits.DotCount(), 100);
        EXPECT_FALSE(drawn.bits == base.bits);
    }

    logo::TextLogoOptions left = Base(), right = Base(), bold = Base();
    left.align = logo::Align::left;
    right.align = logo::Align::right;
    bold.bold = true;
    // A blank logo would give -1 and pass here too, but the loop above has already demanded over
    // 100 dots of these same options.
    EXPECT_LT(DottedColumns(logo::DrawTextLogo(left).bits).first, 4);
    // With 432 columns the last dot must lie in 423..431.
    EXPECT_GT(DottedColumns(logo::DrawTextLogo(right).bits).second, logo::AreaWidth - 10);
    EXPECT_GT(baseLeft, 100);  // centred: far from both edges
    EXPECT_LT(baseRight, logo::AreaWidth - 100);
    EXPECT_GT(logo::DrawTextLogo(bold).bits.DotCount(), base.bits.DotCount());
}

TEST(TextLogo, EveryCyrillicLetterDrawsAGlyphOfItsOwn) {
    // Each entry is the drawn rows of one letter with its family added at the end. A font that
    // lacked Cyrillic would draw the same substitute for each letter, and the second insert would
    // fail.
    std::set<std::vector<std::string>> glyphs;
    const QString letters = QStringLiteral("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя");
    // Each of these letters is a single UTF-16 unit, so one QChar is a whole letter.
    for (QChar letter : letters) {
        for (const char* family : {logo::ShippedSans, logo::ShippedSerif}) {
            logo::TextLogoOptions options = Base();
            options.family = QString::fromLatin1(family);
            options.lines = {QString(letter)};
            const logo::TextLogo drawn = logo::DrawTextLogo(options);
            EXPECT_GT(drawn.bits.DotCount(), 10) << qPrintable(QString(letter)) << " " << family;
            std::vector<std::string> rows = drawn.bits.RowTexts();
            // Keeps the two families apart: a letter may look the same in sans and serif, but no
            // two letters may look the same within one family. Letters such as О and о differ by
            // their size alone.
            rows.push_back(family);
            EXPECT_TRUE(glyphs.insert(rows).second)
                << qPrintable(QString(letter)) << " " << family << " looks like another";
        }
    }
}

TEST(TextLogo, TooLargeATextIsToldNotCut) {
    struct Case {
        const char* name;
        QStringList lines;
        int size;
        // Whether no ink may fall outside the area. For the three-line cases, 3 x 24 = 72 stays
        // under the 96 rows and 3 x 40 = 120 goes over.
        bool fits;
    };
    const Case cases[] = {
        {"NearlyTheWidth", {QStringLiteral("ООО Ромашка")}, 48, true},
        {"TooWide", {QStringLiteral("Общество с ограниченной ответственностью")}, 40, false},
        {"TooHigh", {QStringLiteral("Й")}, 96, false},
        {"ThreeLinesFit", {QStringLiteral("один"), QStringLiteral("два"), QStringLiteral("три")}, 24, true},
        {"ThreeLinesTooHigh", {QStringLiteral("один"), QStringLiteral("два"), QStringLiteral("три")}, 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logo::TextLogoOptions options = Base();
        options.lines = c.lines;
        options.size = c.size;
        const logo::TextLogo drawn = logo::DrawTextLogo(options);
        // Checks both ways: a fitting text must report no ink outside, an oversized one must
        // report some.
        EXPECT_EQ(drawn.inkOutside == 0, c.fits) << drawn.inkOutside;
        // Even a text that does not fit still yields the dots that fall inside the area.
        EXPECT_GT(drawn.bits.DotCount(), 0);
    }
}

TEST(TextLogo, AFamilyNotInstalledDrawsInTheShippedSans) {
    logo::TextLogoOptions missing = Base();
    missing.family = QStringLiteral("Нет Такого Шрифта");
    // The premise of this test: on a machine that had this family, the fallback would not be
    // reached.
    EXPECT_FALSE(logo::HasFontFamily(missing.family));
    const logo::TextLogo drawn = logo::DrawTextLogo(missing);
    // The result names the family really used, not the one asked for, so a caller can tell that it
    // was replaced.
    EXPECT_EQ(drawn.family, logo::ShippedSans);
    EXPECT_TRUE(drawn.bits == logo::DrawTextLogo(Base()).bits);
    const QStringList families = logo::TextFontFamilies();
    EXPECT_TRUE(families.contains(logo::ShippedSans));
    EXPECT_TRUE(families.contains(logo::ShippedSerif));
}

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin while QGuiApplication is constructed, so the variable must be
    // set before that. A value given from outside is kept.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Takes googletest's own flags out of argv before Qt reads what is left.
    testing::InitGoogleTest(&argc, argv);
    // Qt's font classes need a living application object, so it is made before the tests run and
    // lasts until they end.
    QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
