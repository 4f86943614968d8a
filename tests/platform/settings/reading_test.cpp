// Reading settings: where the per-user file is, how a line reads, which line
// of a key counts, and what comes of files that are not plain small files.
#include "settings.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

namespace {

// One environment and the path expected from it, which both forms of UserFilePath must give.
struct LocationCase {
    const char* name;
    const char* configHome;  // nullptr: unset
    const char* home;        // nullptr: unset
    const char* file;        // "" when there is none
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the struct's namespace;
// without it a failing case would be printed as raw bytes.
void PrintTo(const LocationCase& c, std::ostream* os) { *os << c.name; }

class UserFileLocation : public testing::TestWithParam<LocationCase> {};

TEST_P(UserFileLocation, FollowsTheBaseDirectoryRules) {
    const LocationCase& c = GetParam();
    // Both variables are either set or removed in every case, because the environment belongs to
    // the whole process and a value left by the previous case would otherwise decide this one.
    if (c.configHome)
        setenv("XDG_CONFIG_HOME", c.configHome, 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    if (c.home)
        setenv("HOME", c.home, 1);
    else
        unsetenv("HOME");
    // Starts as text that is no valid answer, so the cases without a file pass only if
    // UserFilePath empties the buffer itself.
    char path[PATH_MAX] = "unchanged";
    EXPECT_EQ(settings::UserFilePath(path), c.file[0] != '\0');
    EXPECT_STREQ(path, c.file);
    EXPECT_EQ(settings::UserFilePath(), c.file);
}

// An empty or relative XDG_CONFIG_HOME is passed over in favour of HOME: "cfg" with /home/op gives
// /home/op/.config/fplogo/fplogo.conf. With no HOME to fall back on, "cfg" gives no path at all
// rather than one relative to the working directory.
INSTANTIATE_TEST_SUITE_P(
    Environments, UserFileLocation,
    testing::Values(LocationCase{"absolute_config_home", "/cfg", "/home/op", "/cfg/fplogo/fplogo.conf"},
                    LocationCase{"relative_config_home_ignored", "cfg", "/home/op",
                                 "/home/op/.config/fplogo/fplogo.conf"},
                    LocationCase{"empty_config_home", "", "/home/op", "/home/op/.config/fplogo/fplogo.conf"},
                    LocationCase{"home_only", nullptr, "/home/op", "/home/op/.config/fplogo/fplogo.conf"},
                    LocationCase{"relative_config_home_no_home", "cfg", nullptr, ""},
                    LocationCase{"neither", nullptr, nullptr, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A raw line and what ReadLine must make of it. Kinds other than Entry expect an empty key and
// value, even where the line holds text.
struct LineCase {
    const char* name;
    const char* text;
    settings::LineKind kind;
    const char* key;
    const char* value;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class LineReading : public testing::TestWithParam<LineCase> {};

TEST_P(LineReading, SplitsKeyAndValue) {
    const LineCase& c = GetParam();
    const settings::Line line = settings::ReadLine(c.text);
    EXPECT_EQ(line.kind, c.kind);
    EXPECT_EQ(line.key, c.key);
    EXPECT_EQ(line.value, c.value);
}

using settings::LineKind;
// The first '=' splits, so "password=a=b" gives "password" and "a=b". Blanks, tabs and a '\r' go
// from the ends of both parts, while inner blanks stay. The key keeps its spelling ("com1" stays
// "com1"), as case is ignored later, when keys are compared.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineReading,
    testing::Values(LineCase{"entry", "COM1=/dev/ttyUSB0", LineKind::Entry, "COM1", "/dev/ttyUSB0"},
                    LineCase{"blanks_trimmed", " \tcom1 =  /dev/ttyUSB0 \r", LineKind::Entry, "com1", "/dev/ttyUSB0"},
                    LineCase{"value_with_equals", "password=a=b", LineKind::Entry, "password", "a=b"},
                    LineCase{"empty_value", "COM5=", LineKind::Entry, "COM5", ""},
                    LineCase{"value_with_inner_blanks", "x = a b ", LineKind::Entry, "x", "a b"},
                    LineCase{"empty_key", "=value", LineKind::Entry, "", "value"},
                    LineCase{"comment", "# COM1=/dev/ttyS9", LineKind::Comment, "", ""},
                    LineCase{"indented_comment", "   # note", LineKind::Comment, "", ""},
                    LineCase{"blank", "", LineKind::Blank, "", ""},
                    LineCase{"only_blanks", " \t\r", LineKind::Blank, "", ""},
                    LineCase{"no_equals", "COM1 /dev/ttyUSB0", LineKind::NoEquals, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The line numbers in the cases below count these lines from 1, the comment and the empty line
// included, so a line inserted here shifts every number after it.
const char* const SampleFile = "# fplogo settings\n"
                               "\n"
                               "password = 000000 \n"
                               "COM12=/dev/ttyUSB9\n"
                               "  com3 =  /dev/ttyACM0  \r\n"
                               "COM5=\n"
                               "COM5=/dev/ttyUSB5\n"
                               "COM1=/dev/ttyUSB0";

// For a key that is not found, value and line are fillers: the test returns before it compares
// them.
struct KeyCase {
    const char* key;
    bool found;
    const char* value;
    int line;
};

class KeyFinding : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyFinding, TheFirstLineOfAKeyCounts) {
    const KeyCase& c = GetParam();
    const std::optional<settings::Setting> found = settings::FindKey(SampleFile, c.key);
    // Has to be an ASSERT: after a mere EXPECT the test could go on to compare a setting that
    // should not be there.
    ASSERT_EQ(found.has_value(), c.found);
    if (!found) return;
    EXPECT_EQ(found->value, c.value);
    EXPECT_EQ(found->line, c.line);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyFinding,
                         testing::Values(KeyCase{"password", true, "000000", 3}, KeyCase{"PASSWORD", true, "000000", 3},
                                         KeyCase{"COM3", true, "/dev/ttyACM0", 5},
                                         KeyCase{"COM1", true, "/dev/ttyUSB0", 8},  // the last line, no '\n'
                                         KeyCase{"COM5", true, "", 6},              // empty, yet the first
                                         KeyCase{"COM12", true, "/dev/ttyUSB9", 4}, KeyCase{"COM2", false, "", 0},
                                         KeyCase{"fplogo settings", false, "", 0}));  // a comment is no key

// Keys compare byte by byte, case aside: a 00h in them ends nothing.
TEST(KeyFinding, KeysDifferingAfterAZeroByteAreDifferentKeys) {
    using namespace std::string_view_literals;
    // The literals are split after \0 because "\01" would be read as a single octal escape. The sv
    // suffix keeps all five characters; a view made from a plain char pointer would end at the
    // zero and make both keys "COM".
    EXPECT_FALSE(settings::IsKey("COM\0"
                                 "1"sv,
                                 "COM\0"
                                 "2"sv));
    EXPECT_FALSE(settings::FindKey("COM\0"
                                   "1=/dev/a\n"sv,
                                   "COM\0"
                                   "2"sv));
    // No split is needed here, since neither 'W' nor 'w' is an octal digit.
    EXPECT_TRUE(settings::IsKey("pass\0Word"sv, "PASS\0word"sv));
}

TEST(KeyFinding, NumbersLinesFromOne) {
    int lines = 0;
    settings::VisitLines("a=1\n\nb=2\n", [&](int number, std::string_view) {
        // The counter goes up with each call, so the numbers must arrive as 1, 2, 3: the empty
        // middle line counts, and the final '\n' does not begin a fourth line.
        EXPECT_EQ(number, ++lines);
        return true;
    });
    EXPECT_EQ(lines, 3);
}

TEST(ComPortKeys, ReadTheNumberOfAnyComKey) {
    EXPECT_EQ(settings::ComPortOfKey("COM1"), 1);
    EXPECT_EQ(settings::ComPortOfKey("com8"), 8);
    // COM0 is still read as a COM key with a number; whether that number is a usable port is a
    // separate question.
    EXPECT_EQ(settings::ComPortOfKey("Com0"), 0);
    EXPECT_EQ(settings::ComPortOfKey("COM9"), 9);
    // Twenty digits do not fit an int. The result must still be a number above LastComPort,
    // neither a wrapped small one nor nullopt, which would mean that this is no COM key.
    EXPECT_GT(settings::ComPortOfKey("COM99999999999999999999"), settings::LastComPort);
    EXPECT_EQ(settings::ComPortOfKey("COM"), std::nullopt);
    EXPECT_EQ(settings::ComPortOfKey("COM1a"), std::nullopt);
    EXPECT_EQ(settings::ComPortOfKey("COM-1"), std::nullopt);
    EXPECT_EQ(settings::ComPortOfKey("password"), std::nullopt);
}

class FileReading : public testing::Test {
protected:
    // Each call reuses the same text and error, so a test with several reads also checks that
    // nothing of an earlier read is left over.
    settings::ReadOutcome read(const std::string& path) { return settings::ReadFile(path.c_str(), text, error); }

    TemporaryFolder folder;
    settings::FileText text;
    // Neither success nor an errno value, so a test that expects 0 shows that ReadFile did set it.
    int error = -1;
};

TEST_F(FileReading, ReadsAWholeFile) {
    // Exactly the limit, the largest size that is still accepted; one byte more is refused with
    // EFBIG further down.
    const std::string contents(settings::FileLimit, 'x');
    ASSERT_EQ(read(folder.write("fplogo.conf", contents)), settings::ReadOutcome::Read);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(text.View(), contents);
}

TEST_F(FileReading, AnAbsentFileIsMissing) {
    // No file is an outcome of its own, apart from Failed, which stands for something that is
    // there but cannot be used.
    EXPECT_EQ(read(folder.file("fplogo/fplogo.conf")), settings::ReadOutcome::Missing);
    EXPECT_EQ(text.length, 0u);
}

TEST_F(FileReading, RefusesWhatIsNoSmallRegularFile) {
    folder.write("big.conf", std::string(settings::FileLimit + 1, 'x'));
    // A plain file where the path needs a folder. Opening anything below it gives ENOTDIR, which
    // must count as Failed and not as Missing.
    folder.write("folder-is-file", "");
    // An ordinary open of a FIFO for reading blocks until a writer comes, so a ReadFile that
    // waited would hang the test here instead of failing it.
    ASSERT_EQ(::mkfifo(folder.file("fifo.conf").c_str(), 0600), 0);
    const struct {
        std::string path;
        int error;
    } cases[] = {{folder.file("big.conf"), EFBIG},
                 {folder.path(), EISDIR},
                 {folder.file("folder-is-file/fplogo.conf"), ENOTDIR},
                 {folder.file("fifo.conf"), EINVAL}};  // and no wait for a writer
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(read(c.path), settings::ReadOutcome::Failed);
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(text.length, 0u);
    }
}

// Asked of the file that was read, so that a password is taken only from
// the very file that was judged.
TEST_F(FileReading, OwnerOnlyMeansNoBitsForGroupOrOthers) {
    // The modes are octal. 0400 passes because the owner's own bits do not matter; 0602 fails on a
    // single write bit for others.
    for (const auto& [mode, ownerOnly] :
         {std::pair{0600, true}, std::pair{0400, true}, std::pair{0640, false}, std::pair{0602, false}}) {
        ASSERT_EQ(read(folder.write("mode.conf", "password=1", static_cast<mode_t>(mode))),
                  settings::ReadOutcome::Read);
        EXPECT_EQ(text.ownerOnly, ownerOnly) << std::oct << mode;
    }
}

}  // namespace
