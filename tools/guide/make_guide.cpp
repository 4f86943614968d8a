// fplogo-guide — makes the guide's HTML page and its manual pages at build
// time, from the one Markdown source.
//
//   fplogo-guide html GUIDE.md OUT.html TITLE [linux|windows]
//   fplogo-guide man GUIDE.md OUT NAME SECTION SUMMARY VERSION DATE SEE-ALSO ANCHOR...
//
// html keeps the parts of the system named (both without one); man the
// Linux parts. SEE-ALSO is a comma-separated list ("fplogo(1),fplogo-cli(1)"); each
// ANCHOR names a section of the guide, and one the guide lacks is an error,
// so that a renamed heading cannot leave a page silently short.
#include "guide_document.h"
#include "manual_page.h"

#include <QGuiApplication>
#include <QFile>
#include <QStringList>

#include <cstdio>

namespace {

int Fail(const QString& why) {
    std::fprintf(stderr, "fplogo-guide: %s\n", qPrintable(why));
    return 1;
}

bool Write(const QString& path, const QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const QByteArray bytes = text.toUtf8();
    return file.write(bytes) == bytes.size() && file.flush();
}

}  // namespace

int main(int argc, char** argv) {
    // The document's spacing is worked out from the font's metrics, which
    // need a GUI application; no display is needed for that.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList args = application.arguments().mid(1);
    if (args.size() < 3) return Fail(QStringLiteral("usage: html GUIDE.md OUT.html TITLE | man GUIDE.md OUT ..."));
    QFile input(args[1]);
    if (!input.open(QIODevice::ReadOnly)) return Fail(args[1] + QStringLiteral(": ") + input.errorString());
    const QString markdown = QString::fromUtf8(input.readAll());

    if (args[0] == QLatin1String("html") && (args.size() == 4 || args.size() == 5)) {
        const guide::Source source = guide::ReadSource(guide::ForSystem(markdown, args.value(4)));
        if (!Write(args[2], guide::Html(source, args[3]))) return Fail(args[2] + QStringLiteral(": not written"));
        return 0;
    }
    if (args[0] == QLatin1String("man") && args.size() >= 10) {
        // Manual pages are read on Linux alone.
        const guide::Source source = guide::ReadSource(guide::ForSystem(markdown, QStringLiteral("linux")));
        guide::ManualPage page;
        page.name = args[3];
        page.section = args[4].toInt();
        page.summary = args[5];
        page.version = args[6];
        page.date = args[7];
        page.seeAlso = args[8].split(QLatin1Char(','), Qt::SkipEmptyParts);
        QStringList sections;
        for (const QString& anchor : args.mid(9)) {
            const QString section = guide::Section(source, anchor);
            if (section.isEmpty()) return Fail(QStringLiteral("the guide has no section {#%1}").arg(anchor));
            sections << section;
        }
        if (!Write(args[2], guide::ManualText(page, sections))) return Fail(args[2] + QStringLiteral(": not written"));
        return 0;
    }
    return Fail(QStringLiteral("unknown command or wrong number of arguments"));
}
