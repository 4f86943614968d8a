// The one reader of regular files on Windows: what it refuses before a byte
// is read, what it reads, and that a file counts as this user's alone only
// inside the user's profile.
#include <regular_file.h>
#include <wide_text.h>

#include <gtest/gtest.h>
#include <windows.h>

#include <cerrno>
#include <string>

namespace {

using text::Utf8;
using text::Wide;

// GetTempPathW ends the path with a backslash, so callers append a file name directly.
std::string TemporaryFolder() {
    wchar_t folder[MAX_PATH];
    ::GetTempPathW(MAX_PATH, folder);
    return Utf8(folder);
}

// A file of CONTENTS at PATH (UTF-8), removed with the object.
class ScratchFile {
public:
    // CREATE_ALWAYS empties a file left over from an earlier run. The share mode is 0, so the
    // handle has to be closed here before a test can open the same path.
    ScratchFile(std::string path, const std::string& contents) : path_(std::move(path)) {
        const HANDLE file = ::CreateFileW(Wide(path_).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        EXPECT_NE(file, INVALID_HANDLE_VALUE) << path_;
        // gtest's ASSERT macros can't be used in a constructor, so a failed creation is recorded
        // by EXPECT and left by hand.
        if (file == INVALID_HANDLE_VALUE) return;
        DWORD written = 0;
        ::WriteFile(file, contents.data(), static_cast<DWORD>(contents.size()), &written, nullptr);
        ::CloseHandle(file);
    }
    ~ScratchFile() { ::DeleteFileW(Wide(path_).c_str()); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// FOLDER must end with a separator. The process id keeps simultaneous runs from sharing a file and
// comes after the whole name: "own.conf" becomes "own.conf-1234".
std::string Unique(const std::string& folder, const char* name) {
    return folder + name + "-" + std::to_string(::GetCurrentProcessId());
}

TEST(RegularFileOnWindows, RefusesWhatIsNoDiskFileOfItsBound) {
    // 101 bytes, one more than the bound of 100 given to Open below.
    const ScratchFile big(Unique(TemporaryFolder(), "big"), std::string(101, 'x'));
    const std::string pipe = "\\\\.\\pipe\\fplogo-regular-file-" + std::to_string(::GetCurrentProcessId());
    // The pipe's name exists only while an instance is open, so the handle is held until the loop
    // is done.
    const HANDLE server = ::CreateNamedPipeA(pipe.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE, 1, 0, 0, 0, nullptr);
    ASSERT_NE(server, INVALID_HANDLE_VALUE);
    const struct {
        std::string path;
        int error;
        files::Kind kind;
    } cases[] = {
        {TemporaryFolder() + "absent-file", ENOENT, files::Kind::Other},
        {TemporaryFolder() + "absent-folder\\file", ENOENT, files::Kind::Other},
        {TemporaryFolder(), EISDIR, files::Kind::Folder},
        {"NUL", EINVAL, files::Kind::Device},
        {pipe, EINVAL, files::Kind::Pipe},
        {big.path(), EFBIG, files::Kind::Regular},
    };
    for (const auto& c : cases) {
        files::RegularFile file;
        EXPECT_EQ(file.Open(c.path.c_str(), 100), c.error) << c.path;
        EXPECT_FALSE(file.IsOpen()) << c.path;
        // For the two absent paths only the error is compared; the kind in those rows is not
        // checked.
        if (c.error != ENOENT) {
            EXPECT_EQ(file.What(), c.kind) << c.path;
        }
    }
    ::CloseHandle(server);
}

TEST(RegularFileOnWindows, ReadsANameInAnyScriptAtAnOffsetAndWhole) {
    const ScratchFile text(Unique(TemporaryFolder(), "текст 標誌"), "0123456789");
    // Declared after the scratch file, so it is destroyed before that file is deleted.
    files::RegularFile file;
    // The bound is inclusive: a 10-byte file opens with a bound of 10.
    ASSERT_EQ(file.Open(text.path().c_str(), 10), 0);
    char bytes[16] = {};
    int64_t got = 0;
    // Eight bytes are asked for at offset 7 of 10: the three left are a success, and the count
    // tells how many came.
    EXPECT_EQ(file.ReadAt(7, bytes, 8, got), 0);
    EXPECT_EQ(std::string(bytes, got), "789");
    int64_t length = 0;
    EXPECT_EQ(file.ReadAll(bytes, 10, length), 0);
    EXPECT_EQ(std::string(bytes, length), "0123456789");
    // A buffer one byte too small is an error, not a shortened read.
    EXPECT_EQ(file.ReadAll(bytes, 9, length), EFBIG);
}

TEST(RegularFileOnWindows, OnlyAFileInTheProfileIsThisUsersAlone) {
    wchar_t profile[MAX_PATH];
    ASSERT_GT(::GetEnvironmentVariableW(L"USERPROFILE", profile, MAX_PATH), 0u);
    const ScratchFile inside(Unique(Utf8(profile) + "\\", "own.conf"), "password=1");
    const ScratchFile outside(Unique("C:\\", "shared.conf"), "password=1");
    files::RegularFile file;
    ASSERT_EQ(file.Open(inside.path().c_str(), 100), 0);
    EXPECT_EQ(file.WhoMayRead(), files::Privacy::OwnerOnly);
    // The same object is opened again without a close, so the answer must be about the new file,
    // not the one before.
    ASSERT_EQ(file.Open(outside.path().c_str(), 100), 0);
    EXPECT_EQ(file.WhoMayRead(), files::Privacy::OpenToOthers);
}

}  // namespace
