// Who holds a device: by the locks in /proc/locks and by the open files in
// /proc/<pid>/fd, in a made-up /proc and in this machine's own.
#include "device_tree.h"
#include "other_user.h"
#include "port_survey.h"
#include "temporary_folder.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

TEST(DeviceHolders, AreFoundByTheirLocksAndTheirOpenFiles) {
    DeviceTree tree;
    tree.AddUsbSerial("ttyUSB0", "Acme Serial", "Cable", "");
    tree.AddUsbSerial("ttyUSB1", "Acme Serial", "Cable", "");
    tree.AddUart("ttyS0", 4);
    tree.AddProcessWithOpenFile(100, "minicom", 5, tree.DevPath("ttyUSB0"));
    tree.AddProcessWithOpenFile(200, "fplogo", 7, tree.DevPath("ttyUSB1"));
    tree.AddLock(200, tree.DevPath("ttyUSB1"));  // the same program once
    tree.AddLock(300, tree.DevPath("ttyUSB1"));  // a process this user may not look into
    tree.AddProcess(400, "cat");
    tree.AddLock(400, tree.DevPath("ttyS0"), /*waiting=*/true);  // waits for a lock, holds none
    tree.AddProcessWithOpenFile(500, "editor", 3, tree.DevPath("serial-notes"));

    const std::vector<comm::SerialDevice> devices = comm::FindSerialDevices(tree.Roots());
    ASSERT_EQ(devices.size(), 3u);
    EXPECT_THAT(devices[0].holders, IsEmpty()) << devices[0].path;  // ttyS0
    EXPECT_FALSE(devices[0].Held());
    EXPECT_THAT(devices[1].holders, ElementsAre(FieldsAre(100, "minicom")));
    EXPECT_TRUE(devices[1].Held());
    EXPECT_THAT(devices[2].holders, UnorderedElementsAre(FieldsAre(200, "fplogo"), FieldsAre(300, "")));
}

TEST(DeviceHolders, PathsNotThereHaveNone) {
    DeviceTree tree;
    EXPECT_THAT(comm::FindHolders(tree.Roots().proc, {"/nonexistent/ttyUSB9", ""}), ElementsAre(IsEmpty(), IsEmpty()));
    EXPECT_THAT(comm::FindHolders(tree.Roots().proc, {}), IsEmpty());
}

std::string OwnProgramName() {
    std::string name = ReadWholeFile("/proc/self/comm");
    if (!name.empty() && name.back() == '\n') name.pop_back();
    return name;
}

// This machine's kernel: what the port layer's flock and an open descriptor
// look like in the real /proc.
class RealProcHolders : public testing::Test {
protected:
    void SetUp() override {
        ::chmod(folder.path().c_str(), 0755);  // another user must reach the files
        locked = folder.write("locked", "", 0666);
        opened = folder.write("opened", "", 0666);
        lockedFd = ::open(locked.c_str(), O_RDWR | O_CLOEXEC);
        openedFd = ::open(opened.c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(lockedFd, 0);
        ASSERT_GE(openedFd, 0);
        ASSERT_EQ(::flock(lockedFd, LOCK_EX | LOCK_NB), 0);
    }
    void TearDown() override {
        ::close(lockedFd);
        ::close(openedFd);
    }

    TemporaryFolder folder;
    std::string locked, opened;
    int lockedFd = -1, openedFd = -1;
};

TEST_F(RealProcHolders, FindThisProcessByItsLockAndByItsOpenFile) {
    EXPECT_THAT(comm::FindHolders("/proc", {locked, opened}),
                ElementsAre(ElementsAre(FieldsAre(::getpid(), OwnProgramName())),
                            ElementsAre(FieldsAre(::getpid(), OwnProgramName()))));
}

TEST_F(RealProcHolders, TheLockAloneNamesTheHolder) {
    // A /proc with the kernel's lock list and the holder's name, but no fd
    // folders: what a user sees of another user's process.
    TemporaryFolder proc;
    proc.write("locks", ReadWholeFile("/proc/locks"));
    proc.write(std::to_string(::getpid()) + "/comm", OwnProgramName() + "\n");
    EXPECT_THAT(comm::FindHolders(proc.path(), {locked, opened}),
                ElementsAre(ElementsAre(FieldsAre(::getpid(), OwnProgramName())), IsEmpty()));
}

TEST_F(RealProcHolders, AnotherUserSeesTheLockButNotTheOpenFile) {
    const std::optional<std::string> seen = RunAsOtherUser([&] {
        // The child's own copies would show it as a holder; the lock stays
        // with the parent's.
        ::close(lockedFd);
        ::close(openedFd);
        std::string text;
        for (const std::vector<comm::DeviceHolder>& holders : comm::FindHolders("/proc", {locked, opened})) {
            for (const comm::DeviceHolder& holder : holders) text += std::to_string(holder.pid) + " " + holder.program;
            text += ";";
        }
        return text;
    });
    if (!seen) GTEST_SKIP() << "needs root: to look at this process as another user";
    EXPECT_EQ(*seen, std::to_string(::getpid()) + " " + OwnProgramName() + ";;");
}

}  // namespace
