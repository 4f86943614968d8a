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
    folder.write("device", "");
    const std::string path = folder.write("fplogo.conf", WithFolder(c.contents, folder.path()), c.mode);

    const std::vector<settings::Problem> problems = settings::FindProblems(path);
    ASSERT_EQ(problems.size(), c.problems.size());
    for (std::size_t i = 0; i < problems.size(); ++i) {
        SCOPED_TRACE(settings::Describe(problems[i]));
        EXPECT_EQ(problems[i].file, path);
        EXPECT_EQ(problems[i].line, c.problems[i].line);
        EXPECT_THAT(problems[i].what, HasSubstr(WithFolder(c.problems[i].text, folder.path())));
        EXPECT_EQ(settings::Describe(problems[i]), path + ":" + std::to_string(c.problems[i].line) + ": " + problems[i].what);
        EXPECT_THAT(problems[i].what, Not(HasSubstr("secret77")));  // a password is never told
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, ProblemFinding,
    testing::Values(
        ProblemCase{"good", "# mine\n\n  com1 = {dir}/device \nCOM5=\npassword=secret77\n", 0600, {}},
        ProblemCase{"no_equals", "# mine\nCOM1 /dev/ttyUSB0\n", 0600, {{2, "no '='"}}},
        ProblemCase{"unknown_key", "colour=blue\n=nothing\n", 0600,
                    {{1, "unknown key 'colour'"}, {2, "unknown key ''"}}},
        ProblemCase{"ports_beyond_the_eight", "COM0=/dev/ttyS0\nCOM9={dir}/device\ncom12=/dev/x\n", 0600,
                    {{1, "COM0 is not a port of this tool (COM1 to COM8)"},
                     {2, "COM9 is not a port"},
                     {3, "COM12 is not a port"}}},
        ProblemCase{"device_missing", "COM2={dir}/gone\n", 0600, {{1, "the device {dir}/gone of COM2 does not exist"}}},
        ProblemCase{"password_others_may_read", "# x\npassword=secret77\n", 0644,
                    {{2, "the password is ignored: other users can read or change this file (mode 644); "
                         "run: chmod 600 {dir}/fplogo.conf"}}},
        ProblemCase{"password_others_may_change", "password=secret77\n", 0602, {{1, "mode 602"}}},
        ProblemCase{"shared_file_without_password", "COM1={dir}/device\n", 0644, {}},
        ProblemCase{"every_kind_at_once",
                    "junk\nCOM1={dir}/device\nCOM9=x\nfoo=bar\nCOM3={dir}/gone\npassword=secret77\nCOM2={dir}/device",
                    0640,
                    {{1, "no '='"}, {3, "COM9"}, {4, "unknown key 'foo'"}, {5, "{dir}/gone"}, {6, "mode 640"}}}),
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
    EXPECT_EQ(problems[0].line, 0);
    EXPECT_EQ(settings::Describe(problems[0]),
              path + ": the settings folder " + folder.file("config/fplogo") + " is a file, not a folder; "
                     "no settings are read");
}

TEST_F(FileProblems, AFileTooLargeIsNamed) {
    const std::string path = folder.write("fplogo.conf", std::string(settings::FileLimit + 1, '#'));
    const std::vector<settings::Problem> problems = settings::FindProblems(path);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].line, 0);
    EXPECT_THAT(problems[0].what, HasSubstr("larger than 16384 bytes"));
}

TEST_F(FileProblems, APasswordInAnotherUsersFileIsIgnored) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
    const std::string path = folder.write("fplogo.conf", "password=secret77\n", 0600);
    ASSERT_EQ(::chown(path.c_str(), OtherUserId, OtherGroupId), 0);
    const std::vector<settings::Problem> problems = settings::FindProblems(path);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].line, 1);
    EXPECT_THAT(problems[0].what, HasSubstr("belongs to another user (uid " + std::to_string(OtherUserId) + ")"));
}

}  // namespace
