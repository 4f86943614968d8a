// The guide's Markdown as the help window and the installed page show it:
// headings marked {#name} become anchors of that name, the marks never
// show, a section ends where the next heading of its level begins; and the
// guide itself: its names unique, its links and pictures all there.
#include "guide_document.h"
#include "guide_text.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Four headings at levels 1, 2, 3 and 2: "Inner" has no mark, and the fenced line only looks like
// a marked heading. The tests below rely on this order and count, so a heading added here shifts
// their indexes.
const QString Small = QStringLiteral("# Guide {#top}\n"
                                     "Intro.\n"
                                     "## First {#first}\n"
                                     "One.\n"
                                     "```\n"
                                     "# not a heading {#no}\n"
                                     "```\n"
                                     "### Inner\n"
                                     "Deeper.\n"
                                     "## Second {#second}\n"
                                     "Two.\n");

// Turns an anchor's position into the text of the paragraph there, so the tests compare headings
// and not character offsets.
QString BlockTextAt(const QTextDocument& document, int position) { return document.findBlock(position).text(); }

}  // namespace

TEST(GuideSource, MarksComeOffHeadingsButNotCode) {
    const guide::Source source = guide::ReadSource(Small);
    // Guide, First, Inner and Second; taking the fenced line for a heading would make five. Fatal
    // on failure, since the lines below index into the list.
    ASSERT_EQ(source.headings.size(), 4);
    EXPECT_EQ(source.headings[0].anchor, "top");
    EXPECT_EQ(source.headings[1].text, "First");
    // A heading without a mark stays in the list with an empty anchor, so it still counts with its
    // level.
    EXPECT_EQ(source.headings[2].anchor, "");
    EXPECT_EQ(source.headings[2].level, 3);
    EXPECT_FALSE(source.markdown.contains(QStringLiteral("{#first}")));
    EXPECT_TRUE(source.markdown.contains(QStringLiteral("# not a heading {#no}")));
}

TEST(GuideSource, SectionRunsToTheNextHeadingOfItsLevel) {
    const guide::Source source = guide::ReadSource(Small);
    // "first" is at level 2, so the level 3 "Inner" does not end it and "Deeper." belongs to it;
    // "## Second", again level 2, does.
    const QString first = guide::Section(source, QStringLiteral("first"));
    EXPECT_TRUE(first.startsWith(QStringLiteral("## First\n"))) << qPrintable(first);
    EXPECT_TRUE(first.contains(QStringLiteral("Deeper.")));
    EXPECT_TRUE(first.contains(QStringLiteral("# not a heading")));  // code, not a heading
    EXPECT_FALSE(first.contains(QStringLiteral("Second")));
    // No heading follows the last section, so it runs to the end of the text.
    EXPECT_TRUE(guide::Section(source, QStringLiteral("second")).endsWith(QStringLiteral("Two.\n")));
    // An unknown name gives an empty text and no error; the tests of the real guide use this to
    // tell whether a heading exists.
    EXPECT_TRUE(guide::Section(source, QStringLiteral("missing")).isEmpty());
}

TEST(GuideDocument, MarkedHeadingsAreAnchors) {
    QTextDocument document;
    guide::FillDocument(document, guide::ReadSource(Small));
    EXPECT_EQ(BlockTextAt(document, guide::AnchorPosition(document, QStringLiteral("first"))), "First");
    EXPECT_EQ(BlockTextAt(document, guide::AnchorPosition(document, QStringLiteral("second"))), "Second");
    // The name stands only inside the code block, so no anchor is made, and -1 is the answer for a
    // name not found.
    EXPECT_EQ(guide::AnchorPosition(document, QStringLiteral("no")), -1);
    EXPECT_FALSE(document.toPlainText().contains(QStringLiteral("{#first}")));
}

TEST(GuideDocument, HtmlKeepsAnchorsPicturesAndTitle) {
    // The title comes from the second argument, not from the first heading, and the picture's
    // relative path must come through unchanged.
    const QString html = guide::Html(
        guide::ReadSource(QStringLiteral("# Т {#top}\n\n![Окно](pictures/window.png)\n\n## Сообщения {#messages}\n")),
        QStringLiteral("Руководство fplogo"));
    EXPECT_TRUE(html.contains(QStringLiteral("<title>Руководство fplogo</title>"))) << qPrintable(html);
    EXPECT_TRUE(html.contains(QStringLiteral("name=\"messages\""))) << qPrintable(html);
    EXPECT_TRUE(html.contains(QStringLiteral("src=\"pictures/window.png\""))) << qPrintable(html);
}

// The parts of each system: the other's left out, lines around them kept,
// the marks never shown, between a table's rows too.
TEST(GuideSource, EachSystemGetsItsOwnParts) {
    // The second windows part lies between two table rows, and the text ends without a newline:
    // both must survive the filtering.
    const QString marked = QStringLiteral(
        "Общее.\n<!-- linux -->\nТолько Linux.\n<!-- /linux -->\n<!-- windows -->\nТолько Windows.\n"
        "<!-- /windows -->\n| А | Б |\n|---|---|\n| общая | строка |\n<!-- windows -->\n| строка | Windows |\n"
        "<!-- /windows -->\n| ещё | общая |\nКонец.");
    // A mark goes together with its line break, since an empty line left in its place would end
    // the Markdown table. An empty system name keeps both systems' parts and drops only the marks.
    const struct {
        const char* system;
        const char* guide;
    } cases[] = {
        {"linux", "Общее.\nТолько Linux.\n| А | Б |\n|---|---|\n| общая | строка |\n| ещё | общая |\nКонец."},
        {"windows", "Общее.\nТолько Windows.\n| А | Б |\n|---|---|\n| общая | строка |\n| строка | Windows |\n"
                    "| ещё | общая |\nКонец."},
        {"", "Общее.\nТолько Linux.\nТолько Windows.\n| А | Б |\n|---|---|\n| общая | строка |\n"
             "| строка | Windows |\n| ещё | общая |\nКонец."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(guide::ForSystem(marked, QString::fromLatin1(c.system)), QString::fromUtf8(c.guide)) << c.system;
}

// Each system's guide holds its own quick start and none of the other
// system's words for the parts that are marked.
TEST(TheGuide, EachSystemReadsItsOwnGuide) {
    const QString whole = ReadFile(GuidePath());
    // The words are searched as case-sensitive substrings, so "Linux" does not match a lower-case
    // name such as "quick-linux".
    const struct {
        const char* system;
        const char* own;
        const char* other;
        std::vector<const char*> absent;
    } cases[] = {
        {"windows",
         "quick-windows",
         "quick-linux",
         {"sudo", "dialout", "chmod", "apt install", ".deb", "fplogo-printer", "Linux", "~/.config", "/dev/",
          "/home/user"}},
        {"linux", "quick-linux", "quick-windows", {"setup.exe", "Диспетчер", "%APPDATA%", "Windows 10"}},
    };
    for (const auto& c : cases) {
        // Filtered first and parsed after, so that headings in the other system's parts never
        // enter the list; the check that the other quick start is empty depends on this order.
        const guide::Source source = guide::ReadSource(guide::ForSystem(whole, QString::fromLatin1(c.system)));
        EXPECT_FALSE(guide::Section(source, QString::fromLatin1(c.own)).isEmpty()) << c.system;
        EXPECT_TRUE(guide::Section(source, QString::fromLatin1(c.other)).isEmpty()) << c.system;
        for (const char* word : c.absent)
            EXPECT_FALSE(source.markdown.contains(QString::fromUtf8(word)))
                << "the " << c.system << " guide says «" << word << "»";
        // Captures the name in a link's target: "[x](#messages)" gives "messages".
        static const QRegularExpression link(QStringLiteral(R"(\]\(#([^)]+)\))"));
        // Catches a link from text this system keeps to a heading only the other one has, which
        // the check of the unfiltered guide below cannot see.
        for (const QRegularExpressionMatch& m : link.globalMatch(source.markdown))
            EXPECT_FALSE(guide::Section(source, m.captured(1)).isEmpty())
                << "the " << c.system << " guide links to no heading: #" << qPrintable(m.captured(1));
    }
}

// The guide as written: each name once, each link "#name" to a heading,
// each picture it shows in its folder, each picture of the folder shown.
TEST(TheGuide, NamesLinksAndPicturesHold) {
    // With no system named, both systems' parts stay, so names must be unique across them and the
    // pictures of both count as shown.
    const guide::Source source = guide::ReadSource(guide::ForSystem(ReadFile(GuidePath()), QString()));
    // An empty text would have no headings or links, and the loops over them would pass without
    // checking anything.
    ASSERT_FALSE(source.markdown.isEmpty());
    QSet<QString> names;
    for (const guide::Heading& heading : source.headings) {
        EXPECT_FALSE(heading.anchor.isEmpty()) << "a heading without a name: " << qPrintable(heading.text);
        // Looked up before it is inserted; the other way round every name would seem to be a
        // duplicate.
        EXPECT_FALSE(names.contains(heading.anchor)) << "named twice: " << qPrintable(heading.anchor);
        names.insert(heading.anchor);
    }
    static const QRegularExpression link(QStringLiteral(R"(\]\(#([^)]+)\))"));
    // Runs after all names are collected, so a link may point forward to a later heading.
    for (const QRegularExpressionMatch& m : link.globalMatch(source.markdown))
        EXPECT_TRUE(names.contains(m.captured(1))) << "a link to no heading: #" << qPrintable(m.captured(1));

    const QDir folder(QStringLiteral(FPLOGO_SOURCE_DIR "/docs/guide"));
    // Captures the path of a picture: "![Окно](pictures/window.png)" gives "pictures/window.png",
    // which is relative to the guide's folder.
    static const QRegularExpression picture(QStringLiteral(R"(!\[[^\]]*\]\(([^)]+)\))"));
    QSet<QString> shown;
    for (const QRegularExpressionMatch& m : picture.globalMatch(source.markdown)) {
        shown.insert(m.captured(1));
        EXPECT_TRUE(folder.exists(m.captured(1))) << "missing picture: " << qPrintable(m.captured(1));
    }
    // The other direction: the folder lists bare file names, while the guide's paths start with
    // "pictures/", so the prefix is added before comparing.
    for (const QString& file : QDir(folder.filePath(QStringLiteral("pictures"))).entryList({QStringLiteral("*.png")}))
        EXPECT_TRUE(shown.contains(QStringLiteral("pictures/") + file))
            << "a picture the guide does not show: " << qPrintable(file);
}
