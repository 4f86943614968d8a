// manual_page.h — a manual page made of sections of the guide.
//
// Markdown of the kinds the guide uses becomes man(7) macros: headings,
// paragraphs, lists, tables, code blocks and inline code, bold and italics;
// links keep their text and pictures are left out (a terminal has none).
#pragma once

#include <QString>
#include <QStringList>

namespace guide {

struct ManualPage {
    QString name;  // "fplogo-cli"
    int section = 1;
    QString summary;      // the line after the name under "ИМЯ"
    QString version;      // "fplogo 1.0.0", the footer
    QString date;         // YYYY-MM-DD
    QStringList seeAlso;  // "fplogo(1)"
};

// The page: its header, "ИМЯ", then each section's Markdown with its first
// heading as a section (.SH) and deeper headings as subsections (.SS), then
// "СМ. ТАКЖЕ". UTF-8; no line starts with a character roff would take for a
// request.
QString ManualText(const ManualPage& page, const QStringList& sections);

}  // namespace guide
