// guide_document.h — the user's guide, written once in Markdown, made into
// what each reader needs: the help window's document, the installed HTML
// and the manual pages.
//
// The source is plain Markdown with two additions: a heading may end with
// `{#name}`, the name by which the help window opens the guide there and
// the manual pages take that section; and the parts for one system are
// marked (ForSystem). The marks are taken off before the text is shown
// anywhere.
#pragma once

#include <QString>
#include <QStringList>

class QTextDocument;

namespace guide {

// One heading of the guide: its level (1 for "#"), its text without the
// mark, and the mark's name ("" when it has none).
struct Heading {
    int level = 0;
    QString text;
    QString anchor;
};

// The Markdown with the marks taken off, and the headings in their order.
struct Source {
    QString markdown;
    QList<Heading> headings;
};

Source ReadSource(const QString& markdown);

// The guide of one system, "linux" or "windows": the parts marked for the
// other one left out. A part is marked by lines of their own around it,
// «<!-- linux -->» … «<!-- /linux -->» (or windows), which may stand
// between the rows of a table; the marks themselves never show. SYSTEM ""
// keeps every part and takes only the marks off.
QString ForSystem(const QString& markdown, const QString& system);

// Fills DOCUMENT with the guide; each marked heading is an anchor of its
// name, for QTextBrowser::scrollToAnchor and for links "#name".
void FillDocument(QTextDocument& document, const Source& source);

// The guide as one HTML page titled TITLE; pictures keep the paths the
// Markdown gives them, relative to the page.
QString Html(const Source& source, const QString& title);

// The Markdown of the section under the heading named ANCHOR, the heading
// included, up to the next heading of its level or above; "" when no
// heading has that name.
QString Section(const Source& source, const QString& anchor);

}  // namespace guide

namespace guide {

// The position in DOCUMENT of the heading named ANCHOR, or -1.
int AnchorPosition(const QTextDocument& document, const QString& anchor);

}  // namespace guide
