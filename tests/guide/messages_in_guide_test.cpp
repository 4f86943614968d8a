// Every message the window and fplogo-cli can show the operator has its
// row in the guide's table of messages, so that no message ships
// unexplained.
//
// The messages are read from the sources that make them: each string
// literal (adjacent literals joined), each of its lines that begins, after
// any %1-style parts, with a capital Russian letter: a message or its
// advice. Lines that begin in lower case are the details that follow a
// message's colon (a system's reason, a BMP's fault) and are explained by
// the message's row. The %1-style parts match whatever the guide's example
// puts there. Labels and titles of the dialogs are not messages; their
// files are not read.
#include "guide_document.h"
#include "guide_text.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The files that make messages for the operator, from the source folder.
constexpr const char* MessageSources[] = {
    "app/Unit1.cpp",
    "app/PrinterResultsx.cpp",
    "app/find_printer.cpp",
    "app/row_progress.cpp",
    "app/logo_texts.cpp",
    "logo/picture_words.cpp",
    "app/port_choice.cpp",
    "app/default_password.cpp",
    "app/owner_only_hint_posix.cpp",
    "app/owner_only_hint_win32.cpp",
    "app/window_guard.cpp",
    "messages/status_messages.cpp",
    "messages/failure_hints.cpp",
    "messages/port_failure.cpp",
    "messages/port_failure_posix.cpp",
    "messages/port_failure_win32.cpp",
    "printing/printer_search.cpp",
    "pictures/picture_file.cpp",
    "pictures/any_picture.cpp",
    "vcl/vcl_graphics.cpp",
    "cli/command_outcome.cpp",
    "cli/find_command.cpp",
    "cli/logo_for_command.cpp",
    "cli/option_command.cpp",
    "cli/password_reading_posix.cpp",
    "cli/password_choice.cpp",
    "cli/password_reading_win32.cpp",
    "cli/ports_command.cpp",
    "cli/printer_port.cpp",
    "cli/program_command.cpp",
    "cli/progress.cpp",
};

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

bool IsMessageLine(const QString& line) {
    static const QRegularExpression start(QStringLiteral(R"(^(?:%\d|[\s:.,;()])*([А-ЯЁ]))"));
    return start.match(line).hasMatch();
}

std::vector<Message> MessagesIn(const QString& file, const QString& code) {
    std::vector<Message> messages;
    for (const QString& literal : Literals(code))
        for (const QString& line : literal.split(QLatin1Char('\n')))
            if (IsMessageLine(line)) messages.push_back({file, line.trimmed()});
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
    for (const char* file : MessageSources) {
        const QString code = ReadFile(QStringLiteral(FPLOGO_SOURCE_DIR "/") + QString::fromLatin1(file));
        EXPECT_FALSE(code.isEmpty()) << "cannot read " << file;
        for (Message& message : MessagesIn(QString::fromLatin1(file), code)) all.push_back(std::move(message));
    }
    return all;
}

}  // namespace

TEST(MessagesInGuide, EveryMessageHasItsRow) {
    const QStringList cells = TableCells(ReadFile(GuidePath()), QStringLiteral("messages"));
    ASSERT_GT(cells.size(), 50) << "the guide's table of messages is not where it should be";
    const std::vector<Message> messages = AllMessages();
    for (const Message& message : messages)
        EXPECT_TRUE(Explained(message.text, cells))
            << "the guide's table of messages lacks «" << qPrintable(message.text) << "» (" << qPrintable(message.file)
            << ")";
}

// The reading of the sources, on code made to show each case.
TEST(MessagesInGuide, SourcesAreReadAsTheCompilerReadsThem) {
    const QString code = QStringLiteral(
        "// \"Комментарий не сообщение\"\n"
        "ShowMessage(QStringLiteral(\"Первая часть \"\n"
        "                           \"и вторая\"), QStringLiteral(\"%1: %2.\\nПорт занят: закройте его.\"));\n"
        "const char* detail = \"файл обрезан\";  /* \"Тоже комментарий\" */\n"
        "char quote = '\"'; const char* after = \"Сообщение после кавычки\";\n");
    QStringList found;
    for (const Message& message : MessagesIn(QStringLiteral("x.cpp"), code)) found << message.text;
    EXPECT_EQ(found, (QStringList{QStringLiteral("Первая часть и вторая"), QStringLiteral("Порт занят: закройте его."),
                                  QStringLiteral("Сообщение после кавычки")}));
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
          "Нет изображения для программирования", "Порт занят другой программой: закройте её и подключитесь снова."})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(known))) << known;
}
