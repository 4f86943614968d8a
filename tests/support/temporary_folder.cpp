/*
 * Creates a uniquely named folder for a test and deletes the whole tree in the destructor, with
 * helpers to write files and read back contents and modes. An empty path_ means creation failed.
 */
#include "temporary_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

TemporaryFolder::TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fplogo-test-XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so pattern holds the real name afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "mkdtemp: " << std::strerror(errno);
        return;
    }
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    // Without a folder of its own there is nothing to remove.
    if (path_.empty()) return;
    // The error_code overloads report instead of throwing, and an exception leaving a destructor
    // would end the program.
    std::error_code ignored;
    // Folders a test made unreadable must not stop the clean-up.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(
             path_, std::filesystem::directory_options::skip_permission_denied, ignored))
        if (entry.is_directory(ignored) && !entry.is_symlink(ignored))
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::string TemporaryFolder::write(const std::string& name, const std::string& contents, mode_t mode) const {
    const std::string path = file(name);
    // Makes the folders in a name such as "a/b.txt".
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << contents;
    // Set after writing, so a read-only mode does not hinder it, and by chmod, because the umask
    // does not alter that.
    EXPECT_EQ(::chmod(path.c_str(), mode), 0) << path;
    return path;
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

int ModeOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return -1;
    // Drops the file type and keeps the permission, set-id and sticky bits: 0100644 becomes 0644.
    return static_cast<int>(info.st_mode & 07777);
}
