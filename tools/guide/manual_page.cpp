/*
 * Turns Markdown sections and a page's details into the text of one roff manual page. ManualText
 * writes the title and the name line, passes each section in turn to a single Writer, adds the
 * references and joins the result. The Writer works line by line and keeps some state between
 * sections, so they must come in page order. Text is escaped first and guarded at the line start
 * last, because the guard itself contains a backslash that escaping would spoil.
 */
#include "manual_page.h"

#include <QRegularExpression>

#include <algorithm>

namespace guide {

namespace {

// Characters roff would read as its own: the escape character everywhere,
// a hyphen in a command's text (a minus there), and a control character at
// the start of a line.
QString Escaped(QString text) { return text.replace(QLatin1Char('\\'), QLatin1String("\\e")); }

// Backslashes go first: in the other order the one in "\-" would be escaped as well. So a-b
// becomes a\-b.
QString Literal(const QString& text) { return Escaped(text).replace(QLatin1Char('-'), QLatin1String("\\-")); }

// The zero-width \& in front keeps a line such as ".profile" as text. Needs the finished line,
// since only its first character counts.
QString LineSafe(const QString& line) {
    if (line.startsWith(QLatin1Char('.')) || line.startsWith(QLatin1Char('\''))) return QStringLiteral("\\&") + line;
    return line;
}

// Inline Markdown: `code`, **bold**, *italics*, [text](link).
QString Inline(const QString& text) {
    // The alternatives are tried in this order at each position, so asterisks inside code stay as
    // they are and ** is tried as bold before italics. The lookarounds keep 2*3*4 from turning
    // into italics.
    static const QRegularExpression parts(
        QStringLiteral(R"(`([^`]+)`|\*\*(.+?)\*\*|(?<![\w*])\*([^*\s][^*]*?)\*(?![\w*])|\[([^\]]+)\]\([^)]*\))"));
    QString out;
    qsizetype at = 0;
    // Exactly one group is non-empty in each match. Bold, italic and link text goes through Inline
    // again for the marks nested in it; a link keeps its text and drops its address. "See `a-b`"
    // gives "See \fB\%a\-b\fR".
    for (const QRegularExpressionMatch& part : parts.globalMatch(text)) {
        out += Escaped(text.mid(at, part.capturedStart() - at));
        if (part.capturedLength(1) > 0)
            out += QStringLiteral("\\fB\\%") + Literal(part.captured(1)) + QStringLiteral("\\fR");  // never hyphenated
        else if (part.capturedLength(2) > 0)
            out += QStringLiteral("\\fB") + Inline(part.captured(2)) + QStringLiteral("\\fR");
        else if (part.capturedLength(3) > 0)
            out += QStringLiteral("\\fI") + Inline(part.captured(3)) + QStringLiteral("\\fR");
        else
            out += Inline(part.captured(4));
        at = part.capturedEnd();
    }
    return out + Escaped(text.mid(at));
}

// Splits "| a | b\|c |" into "a" and "b|c". The outer bars go first, as they would add an empty
// cell at each end. Even an empty row gives one cell.
QStringList Cells(const QString& row) {
    QString inner = row.trimmed();
    if (inner.startsWith(QLatin1Char('|'))) inner.remove(0, 1);
    if (inner.endsWith(QLatin1Char('|'))) inner.chop(1);
    // A "|" inside a cell is written "\|".
    QStringList cells = inner.split(QRegularExpression(QStringLiteral(R"((?<!\\)\|)")));
    for (QString& cell : cells) cell = cell.trimmed().replace(QLatin1String("\\|"), QLatin1String("|"));
    return cells;
}

bool IsPicture(const QString& line) { return line.trimmed().startsWith(QLatin1String("![")); }

// LINES without the captions a page cannot show the pictures of: a
// paragraph that ends with a colon and is followed, after blank lines, by
// a picture («Порог 80 и порог 200:»).
QStringList WithoutPictureCaptions(const QStringList& lines) {
    QStringList kept;
    qsizetype i = 0;
    while (i < lines.size()) {
        qsizetype end = i;
        while (end < lines.size() && !lines[end].trimmed().isEmpty() && !IsPicture(lines[end]) &&
               !lines[end].trimmed().startsWith(QLatin1Char('#')))
            ++end;
        // The line is itself blank, a picture or a heading. It must be stepped over here, or the
        // loop would not advance.
        if (end == i) {
            kept << lines[i++];
            continue;
        }
        // The paragraph is lines i to end - 1 and has at least one line. A picture directly below
        // it, with no blank line between, counts too.
        qsizetype next = end;
        while (next < lines.size() && lines[next].trimmed().isEmpty()) ++next;
        const bool caption =
            lines[end - 1].trimmed().endsWith(QLatin1Char(':')) && next < lines.size() && IsPicture(lines[next]);
        if (!caption)
            for (qsizetype k = i; k < end; ++k) kept << lines[k];
        // Going on from end, not next, keeps the blank lines, which Add needs to tell paragraphs
        // apart.
        i = end;
    }
    return kept;
}

class Writer {
public:
    // Handles one section. The heading level, code and table states start afresh here, while
    // paragraph_ and inList_ carry over from the section before.
    void Add(const QString& markdown) {
        const QStringList lines = WithoutPictureCaptions(markdown.split(QLatin1Char('\n')));
        int topLevel = 0;
        bool inCode = false;
        bool tableHeader = false;
        for (const QString& raw : lines) {
            const QString line = raw.trimmed();
            if (line.startsWith(QLatin1String("```"))) {
                if (!inCode)
                    Macro(QStringLiteral(".PP\n.RS\n.EX"));
                else
                    Macro(QStringLiteral(".EE\n.RE"));
                inCode = !inCode;
                continue;
            }
            // Code is taken from the raw line to keep its indentation. This test stands before the
            // others so that blank lines, # and | inside code are not read as Markdown.
            if (inCode) {
                out_ << LineSafe(Literal(raw));
                continue;
            }
            static const QRegularExpression heading(QStringLiteral(R"(^(#{1,6})\s+(.*)$)"));
            static const QRegularExpression bullet(QStringLiteral(R"(^[-*]\s+(.*)$)"));
            static const QRegularExpression numbered(QStringLiteral(R"(^(\d+)\.\s+(.*)$)"));
            // Writes nothing itself: it marks that the next plain text needs .PP and that the next
            // table row is a header.
            if (line.isEmpty()) {
                paragraph_ = true;
                tableHeader = true;
                continue;
            }
            if (line.startsWith(QLatin1String("![")) || line.startsWith(QLatin1String("<!--"))) continue;
            if (const QRegularExpressionMatch h = heading.match(line); h.hasMatch()) {
                const int level = static_cast<int>(h.capturedLength(1));
                // The first heading sets the level that becomes .SH: in a section opening with ##,
                // each ## is .SH and ### is .SS.
                if (topLevel == 0) topLevel = level;
                const QString title = h.captured(2);
                Macro(level == topLevel ? QStringLiteral(".SH \"%1\"").arg(Escaped(title.toUpper()))
                                        : QStringLiteral(".SS \"%1\"").arg(Escaped(title)));
                paragraph_ = false;
                continue;
            }
            if (line.startsWith(QLatin1Char('|'))) {
                const QStringList cells = Cells(line);
                const bool separator = std::all_of(cells.begin(), cells.end(), [](const QString& cell) {
                    return QRegularExpression(QStringLiteral("^:?-+:?$")).match(cell).hasMatch();
                });
                // A separator such as |---|:-:| is known by its cells, the header by the blank
                // line before it. Neither reaches the page.
                if (tableHeader || separator) {
                    tableHeader = false;
                    continue;
                }
                // A row becomes a tagged paragraph: "| size | width | 80 |" gives the tag "size"
                // and the text "width — 80".
                Macro(QStringLiteral(".TP"));
                out_ << LineSafe(Inline(cells.value(0)));
                out_ << LineSafe(Inline(cells.mid(1).join(QStringLiteral(" — "))));
                // Text right after the table then gets its own .PP instead of joining the last
                // row.
                paragraph_ = true;
                continue;
            }
            // The marker needs white space after it, so a line opening with **bold** is no bullet.
            // Nested items come out at the same indent, as the line is already trimmed.
            if (const QRegularExpressionMatch b = bullet.match(line); b.hasMatch()) {
                Macro(QStringLiteral(".IP \\(bu 2"));
                out_ << LineSafe(Inline(b.captured(1)));
                paragraph_ = false;
                inList_ = true;
                continue;
            }
            // The source's own number is kept: "3. Run" gives ".IP 3. 4".
            if (const QRegularExpressionMatch n = numbered.match(line); n.hasMatch()) {
                Macro(QStringLiteral(".IP %1. 4").arg(n.captured(1)));
                out_ << LineSafe(Inline(n.captured(2)));
                paragraph_ = false;
                inList_ = true;
                continue;
            }
            // A line indented under a list item continues it; anything else
            // after a blank line starts a paragraph.
            if (paragraph_ && !(inList_ && raw.startsWith(QLatin1Char(' ')))) {
                Macro(QStringLiteral(".PP"));
                inList_ = false;
            }
            paragraph_ = false;
            out_ << LineSafe(Inline(line));
        }
    }

    QString Text() const { return out_.join(QLatin1Char('\n')) + QLatin1Char('\n'); }
    // Not guarded, for lines that must act as roff requests; Line is for text.
    void Macro(const QString& macro) { out_ << macro; }
    void Line(const QString& text) { out_ << LineSafe(text); }

private:
    QStringList out_;
    bool paragraph_ = false;
    // Set by a list item and cleared only when a .PP is written.
    bool inList_ = false;
};

}  // namespace

QString ManualText(const ManualPage& page, const QStringList& sections) {
    Writer writer;
    // Stays at the very top, where groff's preconv looks for the encoding.
    writer.Macro(QStringLiteral(".\\\" -*- coding: UTF-8 -*-"));
    writer.Macro(QStringLiteral(".TH %1 %2 \"%3\" \"%4\" \"Команды пользователя\"")
                     .arg(page.name.toUpper().replace(QLatin1Char('-'), QLatin1String("\\-")))
                     .arg(page.section)
                     .arg(page.date, page.version));
    writer.Macro(QStringLiteral(".SH \"ИМЯ\""));
    // This "name \- summary" form is what whatis and apropos index.
    writer.Line(Literal(page.name) + QStringLiteral(" \\- ") + Escaped(page.summary));
    for (const QString& section : sections) writer.Add(section);
    if (!page.seeAlso.isEmpty()) {
        writer.Macro(QStringLiteral(".SH \"СМ. ТАКЖЕ\""));
        QStringList references;
        // Takes a single digit as the section: "ls(1)" becomes ".BR ls (1)". Anything else is
        // printed as plain text.
        static const QRegularExpression reference(QStringLiteral(R"(^(.+)\((\d)\)$)"));
        for (const QString& other : page.seeAlso) {
            const QRegularExpressionMatch m = reference.match(other);
            references << (m.hasMatch() ? QStringLiteral(".BR %1 (%2)").arg(Literal(m.captured(1)), m.captured(2))
                                        : LineSafe(Escaped(other)));
        }
        // The comma is one more argument of .BR, which joins its arguments without spaces:
        // "ls(1),". Plain entries and the last one get none. LineSafe has already guarded the
        // plain entries, so a leading .BR can only be the macro.
        for (qsizetype i = 0; i < references.size(); ++i)
            writer.Macro(references[i] + (i + 1 < references.size() && references[i].startsWith(QLatin1String(".BR"))
                                              ? QStringLiteral(" ,")
                                              : QString()));
    }
    return writer.Text();
}

}  // namespace guide
