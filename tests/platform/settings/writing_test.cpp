// Writing one key: every other line stays as it was, the file ends up its
// owner's alone, and a file that cannot be rewritten is left untouched.
#include "settings.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {

// A file before and after one WriteKey call; `after` is the complete expected content, line ends
// included.
struct WriteCase {
    const char* name;
    const char* before;  // nullptr: no file
    const char* key;
    const char* value;
    const char* after;
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class KeyWriting : public testing::TestWithParam<WriteCase> {
protected:
    TemporaryFolder folder;
};

TEST_P(KeyWriting, ChangesOneLineAndKeepsTheRest) {
    const WriteCase& c = GetParam();
    const std::string path = folder.file("fplogo/fplogo.conf");
    if (c.before != nullptr) folder.write("fplogo/fplogo.conf", c.before, 0600);
    // Neither 0 nor an errno value, so the check below proves that success sets error to 0.
    int error = -1;
    ASSERT_TRUE(settings::WriteKey(path, c.key, c.value, error)) << std::strerror(error);
    EXPECT_EQ(error, 0);
    // Comparing the whole content also catches a changed neighbour or a lost line end, which
    // looking up the key alone would miss.
    EXPECT_EQ(ReadWholeFile(path), c.after);
}

// A new key goes to the end, after a '\n' if the last line lacks one. A replaced line is written
// afresh with the key as the caller spells it, so "  com1 = /dev/ttyS0  " becomes
// "COM1=/dev/ttyUSB0", but it keeps its own ending: "\n", "\r\n" or none. Of two equal keys the
// first is changed, as that is the one a reader takes.
INSTANTIATE_TEST_SUITE_P(
    Files, KeyWriting,
    testing::Values(
        WriteCase{"no_file", nullptr, "COM1", "/dev/ttyUSB0", "COM1=/dev/ttyUSB0\n"},
        WriteCase{"empty_file", "", "COM1", "/dev/ttyUSB0", "COM1=/dev/ttyUSB0\n"},
        WriteCase{"added_after_comments", "# mine\n\npassword=1234\n", "COM2", "/dev/ttyACM0",
                  "# mine\n\npassword=1234\nCOM2=/dev/ttyACM0\n"},
        WriteCase{"added_after_a_last_line_without_end", "# mine\nCOM1=/dev/ttyS0", "COM2", "/dev/ttyACM0",
                  "# mine\nCOM1=/dev/ttyS0\nCOM2=/dev/ttyACM0\n"},
        WriteCase{"replaced_in_place", "# before\n  com1 = /dev/ttyS0  \n# after\nCOM2=/dev/ttyS1\n", "COM1",
                  "/dev/ttyUSB0", "# before\nCOM1=/dev/ttyUSB0\n# after\nCOM2=/dev/ttyS1\n"},
        WriteCase{"replaced_last_line_without_end", "a=1\nCOM1=/dev/ttyS0", "COM1", "/dev/ttyUSB0",
                  "a=1\nCOM1=/dev/ttyUSB0"},
        WriteCase{"crlf_kept", "# dos\r\nCOM1=/dev/ttyS0\r\nCOM2=x\r\n", "COM1", "/dev/ttyUSB0",
                  "# dos\r\nCOM1=/dev/ttyUSB0\r\nCOM2=x\r\n"},
        WriteCase{"only_the_first_of_two", "COM1=/dev/a\nCOM1=/dev/b\n", "COM1", "/dev/c",
                  "COM1=/dev/c\nCOM1=/dev/b\n"},
        WriteCase{"commented_key_untouched", "# COM1=/dev/old\n", "COM1", "/dev/new",
                  "# COM1=/dev/old\nCOM1=/dev/new\n"},
        WriteCase{"bad_lines_kept", "what is this\nCOM9=/dev/x\ncolour=blue\nCOM1=/dev/ttyS0\n", "COM1",
                  "/dev/serial/by-id/usb-Maker_Adapter-if00-port0",
                  "what is this\nCOM9=/dev/x\ncolour=blue\nCOM1=/dev/serial/by-id/usb-Maker_Adapter-if00-port0\n"},
        WriteCase{"empty_value", "COM1=/dev/ttyS0\n", "COM1", "", "COM1=\n"}),
    [](const auto& info) { return std::string(info.param.name); });

class KeyWritingFile : public testing::Test {
protected:
    bool writeKey(const std::string& path, const char* key = "COM1", const char* value = "/dev/ttyUSB0") {
        return settings::WriteKey(path, key, value, error);
    }
    // Everything in the folder: a failed or finished write leaves no
    // temporary file behind.
    std::vector<std::string> namesIn(const std::string& path) {
        // The iterator gives names in no particular order, so callers compare the list when one
        // name is expected and otherwise just its size.
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path)) names.push_back(entry.path().filename());
        return names;
    }

    TemporaryFolder folder;
    int error = -1;
};

TEST_F(KeyWritingFile, LeavesTheFileOwnerOnlyWhateverItWas) {
    // Starts readable by group and others and without the key, so the write has to add a line and
    // tighten the mode at once.
    const std::string path = folder.write("fplogo.conf", "# shared\nCOM2=/dev/ttyS1\n", 0644);
    ASSERT_TRUE(writeKey(path));
    EXPECT_EQ(ModeOf(path), 0600);
    EXPECT_EQ(ReadWholeFile(path), "# shared\nCOM2=/dev/ttyS1\nCOM1=/dev/ttyUSB0\n");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"fplogo.conf"});
}

TEST_F(KeyWritingFile, MakesTheMissingFoldersOwnerOnly) {
    const std::string path = folder.file("config/fplogo/fplogo.conf");
    ::umask(0);  // a lax umask must not open the new folders or file to others
    ASSERT_TRUE(writeKey(path)) << std::strerror(error);
    // Folders need the owner's execute bit to be entered, hence 0700 here against 0600 for the
    // file.
    EXPECT_EQ(ModeOf(folder.file("config")), 0700);
    EXPECT_EQ(ModeOf(folder.file("config/fplogo")), 0700);
    EXPECT_EQ(ModeOf(path), 0600);
}

TEST_F(KeyWritingFile, ASettingsFolderThatIsAFileIsLeftAsItWas) {
    const std::string inTheWay = folder.write("fplogo", "notes of mine\n");
    EXPECT_FALSE(writeKey(folder.file("fplogo/fplogo.conf")));
    EXPECT_EQ(error, ENOTDIR);
    EXPECT_EQ(ReadWholeFile(inTheWay), "notes of mine\n");
    // The mode is checked besides the text, since tightening whatever stands at the folder's path
    // would also change a file that is not ours.
    EXPECT_EQ(ModeOf(inTheWay), 0644);
}

TEST_F(KeyWritingFile, AFileThatCannotBeReadIsNotReplaced) {
    // One byte more than ReadFile accepts. If WriteKey took the failed read for an empty file, it
    // would replace all of this with a single line, so the read error has to stop the write and
    // reach the caller.
    const std::string big = folder.write("big.conf", std::string(settings::FileLimit + 1, '#'));
    EXPECT_FALSE(writeKey(big));
    EXPECT_EQ(error, EFBIG);
    EXPECT_EQ(ReadWholeFile(big).size(), settings::FileLimit + 1);

    std::filesystem::create_directory(folder.file("folder.conf"));
    EXPECT_FALSE(writeKey(folder.file("folder.conf")));
    EXPECT_EQ(error, EISDIR);
    // The two names are big.conf and folder.conf; a third would be a temporary file left by a
    // failed write.
    EXPECT_EQ(namesIn(folder.path()).size(), 2u);
}

// Each pair would come back changed. A newline starts another line, outer blanks are trimmed,
// "CO=M1" would split into the key "CO", and "#COM1" would turn into a comment.
TEST_F(KeyWritingFile, RefusesWhatWouldNotReadBackAsTheSameKeyAndValue) {
    const std::string path = folder.write("fplogo.conf", "COM1=/dev/ttyS0\n", 0600);
    const struct {
        const char* key;
        // A std::string, because one value holds a zero byte: "/dev/a", the zero and "b" make the
        // 8 characters given below, where a char pointer would end after six.
        std::string value;
    } cases[] = {{"COM1", "/dev/a\nCOM2=/dev/b"},
                 {"COM1", std::string("/dev/a\0b", 8)},
                 {"COM1", " /dev/a"},
                 {"COM1", "/dev/a "},
                 {"", "/dev/a"},
                 {"CO=M1", "/dev/a"},
                 {"#COM1", "/dev/a"},
                 {" COM1", "/dev/a"},
                 // A key that would split into lines, even with nothing after it.
                 {"COM2\nCOM1", "/dev/a"},
                 {"COM1\n", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "key '" << c.key << "' value '" << c.value << "'");
        EXPECT_FALSE(settings::WriteKey(path, c.key, c.value, error));
        EXPECT_EQ(error, EINVAL);
    }
    // Checked once after all the cases, which share this file: a single write that got through
    // would show here.
    EXPECT_EQ(ReadWholeFile(path), "COM1=/dev/ttyS0\n");
}

}  // namespace
