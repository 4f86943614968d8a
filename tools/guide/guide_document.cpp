/*
 * Turns the guide's Markdown into a Qt document, HTML or a single section. Text passes through
 * ForSystem first, while the system marks are still in it, and then through ReadSource, which
 * strips the heading marks and lists the headings. FillDocument and Section find those headings
 * again by counting, not by comparing text, so the list must stay in step with the Markdown it
 * came from.
 */
#include "guide_document.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace guide {

namespace {

// The heading's text is matched lazily so that a trailing mark falls into its own group: "## Ports
// {#ports}" gives "##", "Ports" and "ports". Without a mark the third group is empty.
const QRegularExpression& HeadingLine() {
    static const QRegularExpression line(QStringLiteral(R"(^(#{1,6})\s+(.*?)(?:\s*\{#([A-Za-z0-9_-]+)\})?\s*$)"));
    return line;
}

bool IsFence(const QString& line) { return line.trimmed().startsWith(QLatin1String("```")); }

}  // namespace

QString ForSystem(const QString& markdown, const QString& system) {
    static const QRegularExpression mark(QStringLiteral(R"(^<!--\s*(/?)(linux|windows)\s*-->$)"));
    QStringList kept;
    QString inside;  // the system of the part the line is in, "" outside any
    for (const QString& line : markdown.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = mark.match(line.trimmed());
        if (m.hasMatch()) {
            // A closing mark captures "/" and ends the part. Parts do not nest: an opening mark
            // inside another part simply replaces its system.
            inside = m.captured(1).isEmpty() ? m.captured(2) : QString();
            continue;
        }
        if (inside.isEmpty() || system.isEmpty() || inside == system) kept << line;
    }
    return kept.join(QLatin1Char('\n'));
}

Source ReadSource(const QString& markdown) {
    Source source;
    QStringList lines = markdown.split(QLatin1Char('\n'));
    bool inCode = false;
    for (QString& line : lines) {
        // A "#" line inside a code block is no heading; Section has to skip the same lines or its
        // count would drift.
        if (IsFence(line)) inCode = !inCode;
        if (inCode) continue;
        const QRegularExpressionMatch heading = HeadingLine().match(line);
        if (!heading.hasMatch()) continue;
        source.headings.push_back(
            {static_cast<int>(heading.capturedLength(1)), heading.captured(2), heading.captured(3)});
        line = heading.captured(1) + QLatin1Char(' ') + heading.captured(2);
    }
    source.markdown = lines.join(QLatin1Char('\n'));
    return source;
}

void FillDocument(QTextDocument& document, const Source& source) {
    document.setMarkdown(source.markdown, QTextDocument::MarkdownDialectGitHub);
    // Headings come out of the Markdown in the order they were read.
    qsizetype next = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() == 0 || next >= source.headings.size()) continue;
        // The entry is used up even when the heading has no anchor, otherwise later names would
        // land on the wrong headings.
        const Heading& heading = source.headings[next++];
        if (heading.anchor.isEmpty()) continue;
        QTextCursor cursor(block);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        QTextCharFormat anchor;
        anchor.setAnchor(true);
        anchor.setAnchorNames({heading.anchor});
        // Merging adds the anchor to the selected text and leaves the heading's size and weight
        // alone.
        cursor.mergeCharFormat(anchor);
    }
}

QString Html(const Source& source, const QString& title) {
    QTextDocument document;
    FillDocument(document, source);
    document.setMetaInformation(QTextDocument::DocumentTitle, title);
    return document.toHtml();
}

QString Section(const Source& source, const QString& anchor) {
    const QStringList lines = source.markdown.split(QLatin1Char('\n'));
    QStringList taken;
    int level = 0;
    qsizetype heading = 0;
    bool inCode = false;
    for (const QString& line : lines) {
        if (IsFence(line)) inCode = !inCode;
        const bool isHeading = !inCode && !IsFence(line) && HeadingLine().match(line).hasMatch();
        if (isHeading) {
            const Heading& here = source.headings.value(heading++);
            if (level > 0 && here.level <= level) break;
            // Level 0 means the section has not started. Once a level 2 heading starts it, a level
            // 3 heading is kept and the next level 1 or 2 ends it.
            if (level == 0 && here.anchor == anchor) level = here.level;
        }
        if (level > 0) taken << line;
    }
    return taken.join(QLatin1Char('\n'));
}

}  // namespace guide

namespace guide {

// Anchors sit in character formats, so fragments are searched; a heading split by bold text
// answers with its first fragment, its start.
int AnchorPosition(const QTextDocument& document, const QString& anchor) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            if (fragment.fragment().charFormat().anchorNames().contains(anchor)) return fragment.fragment().position();
    return -1;
}

}  // namespace guide
