// What is wrong with a settings file: each bad line named by file and line,
// whole-file troubles named by file, and nothing said about good lines.
#include "other_user.h"
#include "settings.h"
#include "temporary_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using testing::HasSubstr;
using testing::Not;

// Settings files with known faults are written to a temporary folder, and the problems found are
// compared with those expected, by line and by a part of the text. The table covers faults tied to
// a line; the tests after it cover faults of the whole file, ownership, the keys the window
// writes, escaping and the limit on how much is said. Line numbers start at 1, and 0 marks a
// problem of the whole file. Paths are known only at run time, so the table writes "{dir}" and the
// test fills it in.
struct Expected {
    int line;
    std::string text;  // a part of what is said; "{dir}" stands for the test's folder
};

struct ProblemCase {
    const char* name;
    std::string contents;  // "{dir}" stands for the test's folder
    mode_t mode;
    std::vector<Expected> problems;
};

void PrintTo(const ProblemCase& c, std::ostream* os) { *os << c.name; }

// Replaces each "{dir}", five characters long, with the folder: "COM2={dir}/gone" in /tmp/a
// becomes "COM2=/tmp/a/gone". The search restarts from the beginning after each replacement, so
// the folder's own path must not contain "{dir}", or the loop would not end.
std::string WithFolder(std::string text, const std::string& folder) {
    for (std::size_t at; (at = text.find("{dir}")) != std::string::npos;) text.replace(at, 5, folder);
    return text;
}

class ProblemFinding : public testing::TestWithParam<ProblemCase> {
protected:
    TemporaryFolder folder;
};

TEST_P(ProblemFinding, NamesFileAndLineOfEachBadLine) {
    const ProblemCase& c = GetParam();
    // An ordinary empty file stands for a device that exists. It is there in every case, so
    // "{dir}/device" draws no complaint and "{dir}/gone" does.
    folder.write("device", "");
    const std::string path = folder.write("fplogo.conf", WithFolder(c.contents, folder.path()), c.mode);

    const std::vector<settings::Problem> problems = settings::FindProblems(path);
    // Stops the test on a mismatch, which keeps the index into the expected list within bounds and
    // also catches a complaint about a good line.
    ASSERT_EQ(problems.size(), c.problems.size());
    for (std::size_t i = 0; i < problems.size(); ++i) {
        SCOPED_TRACE(settings::Describe(problems[i]));
        EXPECT_EQ(problems[i].file, path);
        EXPECT_EQ(problems[i].line, c.problems[i].line);
        EXPECT_THAT(problems[i].what, HasSubstr(WithFolder(c.problems[i].text, folder.path())));
        EXPECT_EQ(settings::Describe(problems[i]),
                  path + ":" + std::to_string(c.problems[i].line) + ": " + problems[i].what);
        EXPECT_THAT(problems[i].what, Not(HasSubstr("secret77")));  // a password is never told
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, ProblemFinding,
    testing::Values(
        ProblemCase{"good", "# mine\n\n  com1 = {dir}/device \nCOM5=\npassword=secret77\n", 0600, {}},
        ProblemCase{"no_equals", "# mine\nCOM1 /dev/ttyUSB0\n", 0600, {{2, "нет «=»"}}},
        ProblemCase{"unknown_key",
                    "colour=blue\n=nothing\n",
                    0600,
                    {{1, "неизвестный ключ «colour»"}, {2, "неизвестный ключ «»"}}},
        ProblemCase{"ports_beyond_the_eight",
                    "COM0=/dev/ttyS0\nCOM9={dir}/device\ncom12=/dev/x\n",
                    0600,
                    {{1, "COM0 — не порт этой программы (COM1–COM8)"}, {2, "COM9 — не порт"}, {3, "COM12 — не порт"}}},
        ProblemCase{"device_missing",
                    "COM2={dir}/gone\n",
                    0600,
                    {{1, "устройства {dir}/gone для COM2 нет: нет такого файла или папки (ENOENT)"}}},
        ProblemCase{"password_others_may_read",
                    "# x\npassword=secret77\n",
                    0644,
                    {{2, "пароль не используется: файл могут читать или менять другие пользователи (права 644); "
                         "выполните: chmod 600 {dir}/fplogo.conf"}}},
        ProblemCase{"password_others_may_change", "password=secret77\n", 0602, {{1, "права 602"}}},
        ProblemCase{"shared_file_without_password", "COM1={dir}/device\n", 0644, {}},
        ProblemCase{"every_kind_at_once",
                    "junk\nCOM1={dir}/device\nCOM9=x\nfoo=bar\nCOM3={dir}/gone\npassword=secret77\nCOM2={dir}/device",
                    0640,
                    {{1, "нет «=»"}, {3, "COM9"}, {4, "неизвестный ключ «foo»"}, {5, "{dir}/gone"}, {6, "права 640"}}}),
    [](const auto& info) { return std::string(info.param.name); });

class FileProblems : public testing::Test {
protected:
    TemporaryFolder folder;
};

TEST_F(FileProblems, AnAbsentFileHasNone) {
    EXPECT_TRUE(settings::FindProblems(folder.file("fplogo/fplogo.conf")).empty());
    EXPECT_TRUE(settings::FindProblems("").empty());
}

TEST_F(FileProblems, ASettingsFolderThatIsAFileIsNamed) {
    folder.write("config/fplogo", "not a folder\n");
    const std::string path = folder.file("config/fplogo/fplogo.conf");
    const std::vector<settings::Problem> problems = settings::FindProblems(path);
    ASSERT_EQ(problems.size(), 1u);
    // No single line is to blame, so the line is 0 and the description goes from the path straight
    // to the text, without a number.
    EXPECT_EQ(problems[0].line, 0);
    EXPECT_EQ(settings::Describe(problems[0]), path + ": файл настроек не читается: папка настроек " +
                                                   folder.file("config/fplogo") +
                                                   " — это файл, а не папка; настройки не прочитаны");
}

TEST_F(FileProblems, AFileTooLargeIsNamed) {
    // One byte over the limit, and all of it a single comment, so the size is the only thing to
    // complain about.
    const std::string path = folder.write("fplogo.conf", std::string(settings::FileLimit + 1, '#'));
    const std::vector<settings::Problem> problems = settings::FindProblems(path);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].line, 0);
    EXPECT_THAT(problems[0].what, HasSubstr("больше 16384 байт"));
}

TEST_F(FileProblems, APasswordInAnotherUsersFileIsIgnored) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
    // Mode 0600 rules out the complaint about permissions, leaving the owner as the only reason to
    // ignore the password.
    const std::string path = folder.write("fplogo.conf", "password=secret77\n", 0600);
    ASSERT_EQ(::chown(path.c_str(), OtherUserId, OtherGroupId), 0);
    const std::vector<settings::Problem> problems = settings::FindProblems(path);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].line, 1);
    EXPECT_THAT(problems[0].what,
                HasSubstr("принадлежит другому пользователю (uid " + std::to_string(OtherUserId) + ")"));
}

// Every key the window writes, written as the window writes it, is one the
// check knows: read back, the file draws no warning.
TEST_F(FileProblems, EveryKeyTheWindowWritesIsKnown) {
    const std::string path = folder.file("fplogo/fplogo.conf");
    const std::pair<std::string_view, std::string_view> written[] = {{settings::PictureFilterKey, "all"},
                                                                     {settings::PortKey, "COM3"},
                                                                     {settings::BaudKey, "9600"},
                                                                     {settings::FolderKey, "/home/кассир/Логотипы"}};
    // A key added to WindowKeys fails here until it gets a sample value in the table above.
    ASSERT_EQ(std::size(written), std::size(settings::WindowKeys));
    for (const auto& [key, value] : written) {
        int error = 0;
        ASSERT_TRUE(settings::WriteKey(path, key, value, error)) << key << ": " << error;
    }
    // Looks for the keys only after all the writes, so a write that dropped an earlier key would
    // show, as would a listed key missing from the table.
    for (const std::string_view key : settings::WindowKeys)
        EXPECT_THAT(ReadWholeFile(path), HasSubstr(std::string(key) + "=")) << key;
    EXPECT_THAT(settings::DescribeAtMost(settings::FindProblems(path)), testing::IsEmpty());
}

TEST_F(FileProblems, AnUnknownKeyNamesEveryKnownOne) {
    const std::string path = folder.write("fplogo.conf", "colour=blue\n", 0600);
    const std::vector<settings::Problem> problems = settings::FindProblems(path);
    ASSERT_EQ(problems.size(), 1u);
    // Compared whole, not in part: a change to the known keys has to change this message too.
    EXPECT_EQ(problems[0].what, "неизвестный ключ «colour» (ключи: COM1–COM8, password, filter, port, baud и folder); "
                                "строка пропущена");
}

// Names from the file come out with their control characters escaped: a key
// or a device cannot ring the bell or move the cursor of the terminal.
TEST_F(FileProblems, ControlCharactersAreShownEscaped) {
    // The first line fails as an unknown key and the second as a missing device, so both kinds of
    // name taken from the file are covered.
    const std::string path = folder.write("fplogo.conf", "col\x07our=1\nCOM2=/dev/\x1b[2Jx\n", 0600);
    const std::vector<std::string> lines = settings::DescribeAtMost(settings::FindProblems(path));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[0], HasSubstr("«col\\x07our»"));
    EXPECT_THAT(lines[1], HasSubstr("/dev/\\x1B[2Jx"));
    // The cast matters where char is signed: the bytes of the Cyrillic text would be negative and
    // pass for control characters.
    for (const std::string& line : lines)
        for (const char c : line) EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7F) << line;
}

// A file of junk is told in twenty lines and a count of the rest.
TEST_F(FileProblems, AtMostTwentyLinesThenTheCountOfTheRest) {
    struct Case {
        int badLines;
        std::size_t linesSaid;
        const char* last;
    };
    // The count takes a line of its own after the first twenty: 20 bad lines give 20 lines, 21
    // give 20 and "и ещё 1", and 500 give 20 and "и ещё 480".
    for (const Case c : {Case{20, 20, ":20: "}, Case{21, 21, "и ещё 1"}, Case{500, 21, "и ещё 480"}}) {
        std::string junk;
        // Each line lacks "=", so it makes exactly one problem.
        for (int i = 0; i < c.badLines; ++i) junk += "junk\n";
        const std::string path = folder.write("fplogo.conf", junk, 0600);
        const std::vector<std::string> lines = settings::DescribeAtMost(settings::FindProblems(path));
        ASSERT_EQ(lines.size(), c.linesSaid) << c.badLines;
        EXPECT_THAT(lines.back(), HasSubstr(c.last)) << c.badLines;
    }
}

}  // namespace
