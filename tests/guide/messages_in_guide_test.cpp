// Every text the window and fplogo-cli can show the operator is explained
// by the guide's tables of messages, so that nothing ships unexplained.
//
// The texts are read from the sources that make them: every source file of
// the programs that ship, found by walking the source tree (a new file is
// read without being listed here). Each string literal (adjacent literals
// joined) gives each of its lines that holds a Russian letter: a message,
// its advice, and the details that follow a message's colon (the search's
// result for a port, a usage error of fplogo-cli, a settings file's
// warning, a part a message is built from). The %1-style parts match
// whatever the guide's example puts there.
//
// Left out, each for its reason: the labels, titles and help pages of the
// windows and of the --help texts (the guide describes them where it
// describes the window; a help page is a literal that begins with
// «Использование:»), and the names of the printer's commands (kept for the
// link's result, shown nowhere). Two families are explained by one row
// each, which says so: the reasons the system gives for a failure, and
// what is wrong inside a BMP file.
#include "guide_document.h"
#include "guide_text.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>
#include <iostream>

namespace {

// Top folders of the source tree that hold no program the operator runs:
// the tests, the benchmarks, the tools that make the guide and the
// packages, the English-speaking printer emulator, and build folders.
constexpr const char* NotProgramFolders[] = {"bench",     "cmake",   "docs",    "emulator", "examples", "guide",
                                             "packaging", "samples", "scripts", "tests",    "tools",    "version"};

// Files, by name, whose texts are labels and help pages, not messages.
constexpr const char* LabelFiles[] = {
    "Unit1_form.cpp",  "prepare_dialog.cpp",  "text_logo_dialog.cpp",  "progress_dialog.cpp",
    "help_window.cpp", "picture_filters.cpp", "system_help_posix.cpp", "system_help_win32.cpp",
    "usage.cpp",       "usage_posix.cpp",     "usage_win32.cpp",       "command_catalogue.cpp",
};

// A file of one family of details, and the words of the one row that
// explains them all.
struct Family {
    const char* file;
    const char* row;
};
constexpr Family Families[] = {
    {"os_error_text.cpp", "причина, которую сообщила система"},
    {"bmp_header.cpp", "что именно в файле BMP неверно"},
};

// The program sources under the source folder, as paths relative to it.
QStringList ProgramSources() {
    const QDir root(QStringLiteral(FPLOGO_SOURCE_DIR));
    QStringList files;
    QDirIterator walk(root.path(), {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QString path = root.relativeFilePath(walk.next());
        const QString top = path.section(QLatin1Char('/'), 0, 0);
        if (top.startsWith(QLatin1String("build")) || top.startsWith(QLatin1Char('.')) ||
            std::any_of(std::begin(NotProgramFolders), std::end(NotProgramFolders),
                        [&](const char* folder) { return top == QLatin1String(folder); }))
            continue;
        const QString name = QFileInfo(path).fileName();
        if (std::any_of(std::begin(LabelFiles), std::end(LabelFiles),
                        [&](const char* label) { return name == QLatin1String(label); }))
            continue;
        files << path;
    }
    files.sort();
    return files;
}

const Family* FamilyOf(const QString& file) {
    const QString name = QFileInfo(file).fileName();
    for (const Family& family : Families)
        if (name == QLatin1String(family.file)) return &family;
    return nullptr;
}

struct Message {
    QString file;
    QString text;  // one line, %1-style parts as written
};

QString WithoutComments(const QString& code) {
    QString out;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {  // a string copied whole, a character left out
            const qsizetype start = i++;
            while (i < code.size() && code[i] != c) i += code[i] == QLatin1Char('\\') ? 2 : 1;
            out += c == QLatin1Char('"') ? code.mid(start, i - start + 1) : QStringLiteral("' '");
        } else if (code.mid(i, 2) == QLatin1String("//")) {
            while (i < code.size() && code[i] != QLatin1Char('\n')) ++i;
            out += QLatin1Char('\n');
        } else if (code.mid(i, 2) == QLatin1String("/*")) {
            i = code.indexOf(QLatin1String("*/"), i + 2);
            if (i < 0) break;
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

QString Unescaped(const QString& literal) {
    QString out;
    for (qsizetype i = 0; i < literal.size(); ++i) {
        if (literal[i] != QLatin1Char('\\') || i + 1 == literal.size()) {
            out += literal[i];
            continue;
        }
        const QChar next = literal[++i];
        out += next == QLatin1Char('n') ? QChar(QLatin1Char('\n')) : next;
    }
    return out;
}

// The string literals of CODE, adjacent ones joined as the compiler joins them.
QStringList Literals(const QString& code) {
    static const QRegularExpression run(QStringLiteral(R"re((?:"(?:[^"\\\n]|\\.)*"\s*)+)re"));
    static const QRegularExpression one(QStringLiteral(R"re("((?:[^"\\\n]|\\.)*)")re"));
    QStringList literals;
    for (const QRegularExpressionMatch& joined : run.globalMatch(WithoutComments(code))) {
        QString text;
        for (const QRegularExpressionMatch& part : one.globalMatch(joined.captured(0))) text += part.captured(1);
        literals << Unescaped(text);
    }
    return literals;
}

bool IsReadableLine(const QString& line) {
    static const QRegularExpression russian(QStringLiteral("[А-ЯЁа-яё]"));
    return russian.match(line).hasMatch();
}

bool IsHelpPage(const QString& literal) { return literal.startsWith(QStringLiteral("Использование:")); }

std::vector<Message> MessagesIn(const QString& file, const QString& code) {
    std::vector<Message> messages;
    for (const QString& literal : Literals(code)) {
        if (IsHelpPage(literal)) continue;
        for (const QString& line : literal.split(QLatin1Char('\n')))
            if (IsReadableLine(line)) messages.push_back({file, line.trimmed()});
    }
    return messages;
}

// The guide's cells in the section named ANCHOR, as plain text.
QStringList TableCells(const QString& markdown, const QString& anchor) {
    const QString section = guide::Section(guide::ReadSource(markdown), anchor);
    QStringList cells;
    for (const QString& line : section.split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1Char('|'))) continue;
        for (QString cell : line.split(QRegularExpression(QStringLiteral(R"((?<!\\)\|)")), Qt::SkipEmptyParts)) {
            cell.remove(QStringLiteral("**"))
                .remove(QLatin1Char('`'))
                .replace(QStringLiteral("\\|"), QStringLiteral("|"));
            cells << cell.trimmed();
        }
    }
    return cells;
}

// MESSAGE as a pattern: its %1-style parts stand for any text, also none.
QRegularExpression Pattern(const QString& message) {
    QString pattern;
    static const QRegularExpression part(QStringLiteral(R"(%\d)"));
    qsizetype at = 0;
    for (const QRegularExpressionMatch& m : part.globalMatch(message)) {
        pattern += QRegularExpression::escape(message.mid(at, m.capturedStart() - at)) + QStringLiteral(".*?");
        at = m.capturedEnd();
    }
    return QRegularExpression(pattern + QRegularExpression::escape(message.mid(at)));
}

bool Explained(const QString& message, const QStringList& cells) {
    const QRegularExpression pattern = Pattern(message);
    return std::any_of(cells.begin(), cells.end(), [&](const QString& cell) { return pattern.match(cell).hasMatch(); });
}

std::vector<Message> AllMessages() {
    std::vector<Message> all;
    for (const QString& file : ProgramSources()) {
        const QString code = ReadFile(QStringLiteral(FPLOGO_SOURCE_DIR "/") + file);
        EXPECT_FALSE(code.isEmpty()) << "cannot read " << qPrintable(file);
        for (Message& message : MessagesIn(file, code)) all.push_back(std::move(message));
    }
    return all;
}

}  // namespace

TEST(MessagesInGuide, EveryMessageHasItsRow) {
    const QStringList cells = TableCells(ReadFile(GuidePath()), QStringLiteral("messages"));
    ASSERT_GT(cells.size(), 50) << "the guide's table of messages is not where it should be";
    const std::vector<Message> messages = AllMessages();
    int unexplained = 0;
    for (const Message& message : messages) {
        if (FamilyOf(message.file)) continue;
        const bool explained = Explained(message.text, cells);
        unexplained += explained ? 0 : 1;
        EXPECT_TRUE(explained) << "the guide's table of messages lacks «" << qPrintable(message.text) << "» ("
                               << qPrintable(message.file) << ")";
    }
    std::cout << "texts the operator can read: " << messages.size() << ", unexplained: " << unexplained << "\n";
}

// A family's row says that it stands for the family, and at least one of
// the family's texts is shown in the tables as the operator reads it.
TEST(MessagesInGuide, EachFamilyHasItsRow) {
    const QStringList cells = TableCells(ReadFile(GuidePath()), QStringLiteral("messages"));
    const std::vector<Message> messages = AllMessages();
    for (const Family& family : Families) {
        const QString row = QString::fromUtf8(family.row);
        EXPECT_TRUE(std::any_of(cells.begin(), cells.end(), [&](const QString& cell) { return cell.contains(row); }))
            << "no row of the guide says «" << family.row << "»";
        int members = 0;
        bool shown = false;
        for (const Message& message : messages) {
            if (FamilyOf(message.file) != &family) continue;
            ++members;
            shown = shown || Explained(message.text, cells);
        }
        EXPECT_GT(members, 5) << family.file << " gives no texts any more";
        EXPECT_TRUE(shown) << "no text of " << family.file << " is shown in the tables";
    }
}

// The reading of the sources, on code made to show each case.
TEST(MessagesInGuide, SourcesAreReadAsTheCompilerReadsThem) {
    const QString code = QStringLiteral(
        "// \"Комментарий не сообщение\"\n"
        "ShowMessage(QStringLiteral(\"Первая часть \"\n"
        "                           \"и вторая\"), QStringLiteral(\"%1: %2.\\nПорт занят: закройте его.\"));\n"
        "const char* detail = \"файл обрезан\";  /* \"Тоже комментарий\" */\n"
        "char quote = '\"'; const char* after = \"Сообщение после кавычки\";\n"
        "const char* usage = \"Использование: fplogo [--help]\\n\"\n"
        "                    \"  --help  показать справку\";\n");
    QStringList found;
    for (const Message& message : MessagesIn(QStringLiteral("x.cpp"), code)) found << message.text;
    EXPECT_EQ(found, (QStringList{QStringLiteral("Первая часть и вторая"), QStringLiteral("Порт занят: закройте его."),
                                  QStringLiteral("файл обрезан"), QStringLiteral("Сообщение после кавычки")}));
}

TEST(MessagesInGuide, ExampleInTheGuideMatchesTheMessagesParts) {
    const QStringList cells = {QStringLiteral("Принтер отвечает на COM3 (/dev/ttyUSB0) при 9600 бод"),
                               QStringLiteral("Что значит")};
    EXPECT_TRUE(Explained(QStringLiteral("Принтер отвечает на %1 при %2 бод"), cells));
    EXPECT_FALSE(Explained(QStringLiteral("Принтер не найден: %1"), cells));
    EXPECT_FALSE(Explained(QStringLiteral("Принтер отвечает на %1 при %2 бит"), cells));
}

// The sources give what the operator is known to see; were they not read,
// the first test would pass on nothing.
TEST(MessagesInGuide, KnownMessagesAreCollected) {
    QStringList texts;
    for (const Message& message : AllMessages()) texts << message.text;
    for (const char* known :
         {"Нет бумаги", "Невозможно подключить порт", "Успешно!", "Принтер отвечает на %1 при %2 бод",
          "Нет изображения для программирования", "Порт занят другой программой: закройте её и подключитесь снова.",
          "нет ответа", "неизвестный параметр %1", "в строке нет «=» (нужно ключ=значение); строка пропущена",
          "COM%1 отключён для поиска принтера"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(known))) << known;
}
