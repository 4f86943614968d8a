// The one writer of a file whole: the new bytes in place at once or not at
// all, the mode the caller asks for or the replaced file's own, and, when
// asked, nothing replaced but the regular file found when writing began.
#include "temporary_folder.h"

#include <whole_file.h>

#include <gtest/gtest.h>

#include <dirent.h>

#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Tests files::WriteWhole, which replaces a file as a whole, under two sets of options, and the
// Russian words for kinds of file. SettingsWay imposes mode 0600 on the result; OutputWay keeps
// the mode of the file it replaces and refuses to replace a FIFO. After a write the tests look at
// contents and mode and list the folder, so a forgotten temporary file would show up as an extra
// name.
const files::Replacing SettingsWay{".fplogo.conf.", 0600, false, false};
const files::Replacing OutputWay{".fplogo-preview-", 0640, true, true};

// Names come in readdir order, unsorted, so compare them directly with lists of at most one name.
// A folder that cannot be opened gives an empty list, the same as an empty folder.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return names;
    while (const dirent* entry = ::readdir(dir))
        if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..") names.push_back(entry->d_name);
    ::closedir(dir);
    return names;
}

TEST(WholeFile, ANewFileGetsTheBytesAndTheModeAsked) {
    const TemporaryFolder folder;
    EXPECT_EQ(files::WriteWhole(folder.path(), folder.file("new"), "first\n", SettingsWay), 0);
    EXPECT_EQ(ReadWholeFile(folder.file("new")), "first\n");
    EXPECT_EQ(ModeOf(folder.file("new")), 0600);
    EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"new"});  // no temporary left
}

TEST(WholeFile, AReplacedFileIsNewWholeWithItsOwnModeWhenKept) {
    const TemporaryFolder folder;
    // The old contents are far longer than the new, so leftover bytes would show. Mode 0604
    // matches neither 0600 nor 0640, so finding it afterwards proves it was kept.
    const std::string path = folder.write("old", std::string(100000, 'x'), 0604);
    ASSERT_EQ(files::WriteWhole(folder.path(), path, "short", OutputWay), 0);
    EXPECT_EQ(ReadWholeFile(path), "short");
    EXPECT_EQ(ModeOf(path), 0604);

    ASSERT_EQ(files::WriteWhole(folder.path(), path, "settings", SettingsWay), 0);
    EXPECT_EQ(ModeOf(path), 0600);  // not kept: the owner's alone
    EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"old"});
}

TEST(WholeFile, OnlyTheFileFoundIsReplaced) {
    const TemporaryFolder folder;
    ASSERT_EQ(::mkfifo(folder.file("fifo").c_str(), 0600), 0);
    EXPECT_EQ(files::WriteWhole(folder.path(), folder.file("fifo"), "x", OutputWay), EEXIST);
    struct stat fifo {};
    // The refusal must also leave the FIFO in place; lstat looks at the entry itself.
    ASSERT_EQ(::lstat(folder.file("fifo").c_str(), &fifo), 0);
    EXPECT_TRUE(S_ISFIFO(fifo.st_mode));
    EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"fifo"});
}

TEST(WholeFile, AFailureLeavesNothingBehind) {
    const TemporaryFolder folder;
    // The target's folder does not exist: the write must fail with ENOENT and not create the
    // folder, which the empty listing of its parent confirms.
    const std::string missing = folder.file("no-such-folder");
    EXPECT_EQ(files::WriteWhole(missing, missing + "/file", "x", SettingsWay), ENOENT);
    EXPECT_TRUE(Names(folder.path()).empty());
}

TEST(WholeFile, EachKindHasOneWord) {
    EXPECT_STREQ(files::KindWords(files::Kind::Folder), "это папка");
    EXPECT_STREQ(files::KindWords(files::Kind::Fifo), "это именованный канал (FIFO)");
    EXPECT_STREQ(files::KindWords(files::Kind::Pipe), "это именованный канал");
    EXPECT_STREQ(files::KindWords(files::Kind::Device), "это устройство");
    EXPECT_STREQ(files::KindWords(files::Kind::Socket), "это сокет");
    EXPECT_STREQ(files::KindWords(files::Kind::Other), "это не обычный файл");
}

}  // namespace
