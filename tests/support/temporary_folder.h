// temporary_folder.h — a fresh folder for one test, removed with everything
// in it when the test is done.
#pragma once

#include <string>
#include <sys/types.h>

class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& path() const { return path_; }
    // The path of `name` in the folder (which may hold slashes).
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    // Writes a file, making its folders, and gives it `mode`; returns its path.
    std::string write(const std::string& name, const std::string& contents, mode_t mode = 0644) const;

private:
    std::string path_;
};

// The whole contents of a file ("" when it cannot be read).
std::string ReadWholeFile(const std::string& path);

// The permission bits of a file, or -1 when it is not there.
int ModeOf(const std::string& path);
