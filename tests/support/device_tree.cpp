/*
 * Builds a small folder tree that stands in for the system's ttys, processes and locks, and hands
 * its three roots out through Roots. The constructor makes the bare folders and an empty lock
 * list; the tty builders all go through AddTty, and the other calls alter nodes or add processes
 * and locks. A tty has to be added before its node can be given an owner or a lock, because those
 * steps need the file to exist. The links the tty builders make are relative, so they stay inside
 * the tree.
 */
#include "device_tree.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Replaces an earlier text at the same path.
void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

}  // namespace

DeviceTree::DeviceTree() : dev_(folder_.file("dev")), sys_(folder_.file("sys")), proc_(folder_.file("proc")) {
    // Open to every user: the permission cases survey it as another user.
    ::chmod(folder_.path().c_str(), 0755);
    for (const std::string& folder : {dev_, sys_ + "/class/tty", sys_ + "/devices", proc_})
        fs::create_directories(folder);
    WriteText(proc_ + "/locks", "");
}

comm::SystemRoots DeviceTree::Roots() const { return {dev_, sys_, proc_}; }

std::string DeviceTree::DevPath(const std::string& name) const { return dev_ + "/" + name; }

// /sys/devices/<deviceFolder>/tty/<name> for the tty, its `device` link to
// the device folder when there is a device, the class link to it, and the
// /dev node.
void DeviceTree::AddTty(const std::string& name, const std::string& deviceFolder, bool behindDevice) {
    const fs::path ttyFolder = fs::path(sys_) / "devices" / deviceFolder / "tty" / name;
    fs::create_directories(ttyFolder);
    WriteText(ttyFolder / "dev", "188:0\n");
    // Two levels up from tty/<name> is the device folder, so the link holds wherever the temporary
    // folder lies.
    if (behindDevice) fs::create_directory_symlink("../..", ttyFolder / "device");
    // For tty1 on "virtual" the link reads ../../devices/virtual/tty/tty1. Adding a name twice
    // throws, since the link is already there.
    fs::create_directory_symlink(fs::relative(ttyFolder, fs::path(sys_) / "class/tty"),
                                 fs::path(sys_) / "class/tty" / name);
    WriteText(DevPath(name), "");
}

void DeviceTree::AddUsbSerial(const std::string& name, const std::string& maker, const std::string& product,
                              const std::string& byId) {
    // The first adapter gets 1-1 and its tty lies under 1-1/1-1:1.0/tty, so the texts below sit
    // one level above the folder its `device` link leads to.
    const std::string usbDevice = "pci0000:00/0000:00:14.0/usb1/1-" + std::to_string(++usbDevices_);
    const fs::path usb = fs::path(sys_) / "devices" / usbDevice;
    fs::create_directories(usb);
    WriteText(usb / "idVendor", "0403\n");
    WriteText(usb / "idProduct", "6001\n");
    if (!maker.empty()) WriteText(usb / "manufacturer", maker + "\n");
    if (!product.empty()) WriteText(usb / "product", product + "\n");
    AddTty(name, usbDevice + "/" + usbDevice.substr(usbDevice.rfind('/') + 1) + ":1.0", true);
    if (!byId.empty()) {
        fs::create_directories(dev_ + "/serial/by-id");
        fs::create_symlink("../../" + name, dev_ + "/serial/by-id/" + byId);
    }
}

void DeviceTree::AddUart(const std::string& name, int type) {
    // ttyS4 gives serial8250:0.4. A name without a digit makes substr throw.
    const std::string port =
        "platform/serial8250/serial8250:0/serial8250:0." + name.substr(name.find_first_of("0123456789"));
    AddTty(name, port, true);
    WriteText(fs::path(sys_) / "devices" / port / "tty" / name / "type", std::to_string(type) + "\n");
}

void DeviceTree::AddConsole(const std::string& name) { AddTty(name, "virtual", false); }

void DeviceTree::PointNodeAt(const std::string& name, const std::string& target) {
    // A link cannot be made over an existing file, so the node goes first; the target need not
    // exist.
    fs::remove(DevPath(name));
    fs::create_symlink(target, DevPath(name));
}

void DeviceTree::RemoveNode(const std::string& name) { fs::remove(DevPath(name)); }

void DeviceTree::SetNodeAccess(const std::string& name, uid_t owner, gid_t group, mode_t mode) {
    // The owner is set before the mode because chown may clear the set-user-ID and set-group-ID
    // bits. Both calls follow a symbolic link to its target.
    ASSERT_EQ(::chown(DevPath(name).c_str(), owner, group), 0) << name;
    ASSERT_EQ(::chmod(DevPath(name).c_str(), mode), 0) << name;
}

void DeviceTree::AddProcess(int pid, const std::string& program) {
    const fs::path process = fs::path(proc_) / std::to_string(pid);
    fs::create_directories(process / "fd");
    WriteText(process / "comm", program + "\n");
}

void DeviceTree::AddProcessWithOpenFile(int pid, const std::string& program, int fd, const std::string& path) {
    AddProcess(pid, program);
    fs::create_symlink(path, fs::path(proc_) / std::to_string(pid) / "fd" / std::to_string(fd));
}

void DeviceTree::AddLock(int pid, const std::string& path, bool waiting) {
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0) << path;
    char line[160];
    // A waiter on device 8:1, inode 1234 could read "2: -> FLOCK  ADVISORY  WRITE 77 08:01:1234 0
    // EOF": device numbers in hex, inode in decimal.
    std::snprintf(line, sizeof line, "%d: %sFLOCK  ADVISORY  WRITE %d %02x:%02x:%llu 0 EOF\n", ++locks_,
                  waiting ? "-> " : "", pid, ::major(info.st_dev), ::minor(info.st_dev),
                  static_cast<unsigned long long>(info.st_ino));
    std::ofstream(proc_ + "/locks", std::ios::app) << line;
}
