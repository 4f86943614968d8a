// Markdown made into man(7): what roff would misread is escaped (a
// backslash, a line starting with a dot, a hyphen in a command), each kind
// of block becomes its macro, and a picture, which a terminal cannot show,
// is left out.
#include "manual_page.h"

#include <gtest/gtest.h>

namespace {

guide::ManualPage Page() {
    guide::ManualPage page;
    page.name = QStringLiteral("fplogo-cli");
    page.section = 1;
    page.summary = QStringLiteral("логотип из командной строки");
    page.version = QStringLiteral("fplogo 1.0.0");
    page.date = QStringLiteral("2026-12-14");
    page.seeAlso = {QStringLiteral("fplogo(1)"), QStringLiteral("fplogo-printer(1)")};
    return page;
}

struct Case {
    const char* name;
    const char* markdown;
    const char* roff;  // a part of the page
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Conversion : public ::testing::TestWithParam<Case> {};

TEST_P(Conversion, GivesTheMacro) {
    const QString page = guide::ManualText(Page(), {QString::fromUtf8(GetParam().markdown)});
    EXPECT_TRUE(page.contains(QString::fromUtf8(GetParam().roff))) << qPrintable(page);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, Conversion,
    ::testing::Values(Case{"TopHeadingIsASection", "## Вызов\nтекст", ".SH \"ВЫЗОВ\""},
                      Case{"DeeperHeadingIsASubsection", "## Раздел\n### Часть\nтекст", ".SS \"Часть\""},
                      Case{"ParagraphsAreSeparated", "## Р\nпервый\n\nвторой", "первый\n.PP\nвторой"},
                      Case{"Bullet", "## Р\n- пункт", ".IP \\(bu 2\nпункт"},
                      Case{"ContinuedBulletStaysInIt", "## Р\n- пункт\n  дальше", "пункт\nдальше"},
                      Case{"Numbered", "## Р\n2. второй", ".IP 2. 4\nвторой"},
                      Case{"TableRowIsATaggedParagraph", "## Р\n| Код | Что |\n|---|---|\n| 3 | порт |",
                           ".TP\n3\nпорт"},
                      Case{"CodeBlockIsAnExample", "## Р\n```\nfplogo-cli find\n```", ".EX\nfplogo\\-cli find\n.EE"},
                      Case{"CodeSpanIsBoldWithMinusSigns", "## Р\nнажмите `--help`", "\\fB\\%\\-\\-help\\fR"},
                      Case{"BoldAndItalics", "## Р\n**Открыть** и *рисунок*", "\\fBОткрыть\\fR и \\fIрисунок\\fR"},
                      Case{"LinkKeepsItsText", "## Р\nсм. [Файлы](#files).", "см. Файлы."},
                      Case{"BackslashIsEscaped", "## Р\n%APPDATA%\\fplogo", "%APPDATA%\\efplogo"},
                      Case{"LeadingDotIsGuarded", "## Р\n.bmp — формат", "\\&.bmp"},
                      Case{"LeadingDotInCodeIsGuarded", "## Р\n```\n.profile\n```", "\\&.profile"},
                      Case{"NameLine", "## Р", ".SH \"ИМЯ\"\nfplogo\\-cli \\- логотип из командной строки"},
                      Case{"Header", "## Р", ".TH FPLOGO\\-CLI 1 \"2026-12-14\" \"fplogo 1.0.0\""},
                      Case{"SeeAlso", "## Р", ".SH \"СМ. ТАКЖЕ\"\n.BR fplogo (1) ,\n.BR fplogo\\-printer (1)\n"}));

TEST(ManualPage, PicturesAreLeftOut) {
    const QString page = guide::ManualText(Page(), {QStringLiteral("## Р\n![Окно](pictures/window.png)\nтекст")});
    EXPECT_FALSE(page.contains(QStringLiteral("window.png"))) << qPrintable(page);
    EXPECT_TRUE(page.contains(QStringLiteral("текст")));
}

// A caption that leads to a picture goes with the picture; a colon before
// anything else stays.
TEST(ManualPage, CaptionsOfPicturesAreLeftOut) {
    const QString page = guide::ManualText(
        Page(), {QStringLiteral("## Р\nПорог 80 и порог 200:\n\n![Порог 80](a.png)\n\n![Порог 200](b.png)\n\n"
                                "Строки файла:\n\n- пункт\n\nКонец.")});
    EXPECT_FALSE(page.contains(QStringLiteral("Порог 80"))) << qPrintable(page);
    EXPECT_TRUE(page.contains(QStringLiteral("Строки файла:"))) << qPrintable(page);
    EXPECT_TRUE(page.contains(QStringLiteral("пункт")));
    EXPECT_TRUE(page.contains(QStringLiteral("Конец.")));
}

// No line of a page from the real guide starts with what roff takes for a
// request unless it is one of the macros written on purpose.
TEST(ManualPage, NoStrayRequestsFromTheGuide) {
    const QString page = guide::ManualText(Page(), {QStringLiteral("## Р\n.hidden\n'quoted\n- .dot\n| .a | .b |")});
    for (const QString& line : page.split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1Char('.')) && !line.startsWith(QLatin1Char('\''))) continue;
        EXPECT_TRUE(line.startsWith(QLatin1String(".\\\"")) || line.startsWith(QLatin1String(".TH")) ||
                    line.startsWith(QLatin1String(".SH")) || line.startsWith(QLatin1String(".SS")) ||
                    line.startsWith(QLatin1String(".PP")) || line.startsWith(QLatin1String(".IP")) ||
                    line.startsWith(QLatin1String(".TP")) || line.startsWith(QLatin1String(".BR")))
            << qPrintable(line);
    }
}

}  // namespace
