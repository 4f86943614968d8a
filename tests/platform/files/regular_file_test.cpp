// The one reader of a file that must be a regular file: what it refuses, on
// the open descriptor and without waiting; what it reads; whose file it is.
#include "other_user.h"
#include "temporary_folder.h"

#include <regular_file.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Exercises files::RegularFile on real files in a temporary folder. A table of refusals drives one
// parameterised test: a row's make function puts something at a path, and Open with a bound of 100
// bytes must return that row's errno and stay closed. The other tests open a regular file first
// and then ask about contents, mode and owner, which have to describe the opened file even after
// its name has passed to another one.
struct Refusal {
    const char* name;
    std::string (*make)(const TemporaryFolder& folder);
    int error;
    files::Kind kind;
};

// GoogleTest finds this overload by argument type; without it a failing parameter would be printed
// as raw bytes.
void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class WhatStandsThere : public testing::TestWithParam<Refusal> {};

// A FIFO with no writer would hold a blocking open until the test's time-out.
TEST_P(WhatStandsThere, IsRefusedWithItsErrorAndNothingStaysOpen) {
    const TemporaryFolder folder;
    const std::string path = GetParam().make(folder);
    files::RegularFile file;
    EXPECT_EQ(file.Open(path.c_str(), 100), GetParam().error);
    EXPECT_FALSE(file.IsOpen());
    // The kind is compared just for EINVAL and EISDIR, where the kind is the reason for refusal.
    // In the rows with ENOENT, ENOTDIR or EFBIG the kind column is not checked.
    if (GetParam().error == EINVAL || GetParam().error == EISDIR) {
        EXPECT_EQ(file.What(), GetParam().kind);
    }
}

// The last argument turns a row's name into the test's name, so names must be unique and made of
// characters GoogleTest accepts there. The lambdas capture nothing, which lets them convert to the
// plain function pointer in the table. OverTheBound writes 101 bytes against the bound of 100, the
// smallest size that is too big.
INSTANTIATE_TEST_SUITE_P(
    Names, WhatStandsThere,
    testing::Values(
        Refusal{"Missing", [](const TemporaryFolder& f) { return f.file("absent"); }, ENOENT, files::Kind::Other},
        Refusal{"FileOnTheWay", [](const TemporaryFolder& f) { return f.write("file", "x") + "/inside"; }, ENOTDIR,
                files::Kind::Other},
        Refusal{"Folder", [](const TemporaryFolder& f) { return f.path(); }, EISDIR, files::Kind::Folder},
        Refusal{"FifoWithoutWriter",
                [](const TemporaryFolder& f) {
                    const std::string path = f.file("fifo");
                    // EXPECT rather than ASSERT, since ASSERT returns without a value and this
                    // lambda has to return a path.
                    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
                    return path;
                },
                EINVAL, files::Kind::Fifo},
        Refusal{"Device", [](const TemporaryFolder&) { return std::string("/dev/null"); }, EINVAL, files::Kind::Device},
        Refusal{"LinkToDevice",
                [](const TemporaryFolder& f) {
                    const std::string path = f.file("zero");
                    EXPECT_EQ(::symlink("/dev/zero", path.c_str()), 0);
                    return path;
                },
                EINVAL, files::Kind::Device},
        Refusal{"OverTheBound", [](const TemporaryFolder& f) { return f.write("big", std::string(101, 'x')); }, EFBIG,
                files::Kind::Regular}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RegularFile, ReadsAtAnOffsetAndWholeWithinItsBound) {
    const TemporaryFolder folder;
    const std::string path = folder.write("text", "0123456789");
    files::RegularFile file;
    // The file is exactly as long as the bound, 10 bytes, and is accepted: the bound is inclusive.
    ASSERT_EQ(file.Open(path.c_str(), 10), 0);
    EXPECT_EQ(file.What(), files::Kind::Regular);
    EXPECT_EQ(file.Size(), 10);

    char bytes[16] = {};
    int64_t got = 0;
    // Eight bytes are asked for at offset 7 of 10, so three come back; a short read at the end is
    // success, with the count in got.
    EXPECT_EQ(file.ReadAt(7, bytes, 8, got), 0);
    EXPECT_EQ(std::string(bytes, got), "789");

    int64_t length = 0;
    EXPECT_EQ(file.ReadAll(bytes, 10, length), 0);
    EXPECT_EQ(std::string(bytes, length), "0123456789");
    // A file that holds more than the caller has room for (grown since it
    // was opened, say) is refused, not cut.
    EXPECT_EQ(file.ReadAll(bytes, 9, length), EFBIG);
    // The length was 10 after the previous call, so zero here shows that a refusal resets it.
    EXPECT_EQ(length, 0);
}

TEST(RegularFile, WhoMayReadIsAskedOfTheOpenFileNotOfItsName) {
    const TemporaryFolder folder;
    struct Case {
        mode_t mode;
        files::Privacy privacy;
    };
    // Any bit for group or others counts as open, even 0602, which lets others write but not read.
    for (const Case c : {Case{0600, files::Privacy::OwnerOnly}, Case{0400, files::Privacy::OwnerOnly},
                         Case{0640, files::Privacy::OpenToOthers}, Case{0602, files::Privacy::OpenToOthers}}) {
        files::RegularFile file;
        ASSERT_EQ(file.Open(folder.write("mode", "", c.mode).c_str(), 100), 0);
        EXPECT_EQ(file.WhoMayRead(), c.privacy) << std::oct << c.mode;
        EXPECT_EQ(file.Mode(), c.mode) << std::oct << c.mode;
    }

    // Another file renamed over the name after the open changes nothing.
    const std::string path = folder.write("password", "secret", 0600);
    files::RegularFile file;
    ASSERT_EQ(file.Open(path.c_str(), 100), 0);
    // The rename gives the name to a file with mode 0644 and other contents, while the descriptor
    // still refers to the first one. A check made by path would see 0644 and "other".
    ASSERT_EQ(std::rename(folder.write("open", "other", 0644).c_str(), path.c_str()), 0);
    EXPECT_EQ(file.WhoMayRead(), files::Privacy::OwnerOnly);
    char bytes[16];
    int64_t length = 0;
    EXPECT_EQ(file.ReadAll(bytes, sizeof bytes, length), 0);
    EXPECT_EQ(std::string(bytes, length), "secret");
}

TEST(RegularFile, AnotherUsersFileIsNotThisUsersAlone) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    const TemporaryFolder folder;
    const std::string path = folder.write("theirs", "", 0600);
    // Mode 0600 counts as the owner's alone in the test above; here nothing but the owner differs,
    // so the owner must be checked as well as the bits.
    ASSERT_EQ(::chown(path.c_str(), OtherUserId, OtherGroupId), 0);
    files::RegularFile file;
    ASSERT_EQ(file.Open(path.c_str(), 100), 0);
    EXPECT_EQ(file.WhoMayRead(), files::Privacy::OtherOwner);
}

}  // namespace
