// device_tree.h — a made-up /dev, /sys and /proc for the port survey, laid
// out as the kernel and udev lay out the real ones, in a temporary folder
// that every user may look into.
#pragma once

#include "port_survey.h"
#include "temporary_folder.h"

#include <string>

class DeviceTree {
public:
    DeviceTree();

    comm::SystemRoots Roots() const;
    // The path of a device node in the made-up /dev.
    std::string DevPath(const std::string& name) const;

    // A USB serial adapter: the USB device with its maker and product texts,
    // the tty on its interface, the /dev node, and a /dev/serial/by-id link
    // when `byId` is not empty.
    void AddUsbSerial(const std::string& name, const std::string& maker, const std::string& product,
                      const std::string& byId);
    // A port of the serial core with the type the kernel reports (0: unknown).
    void AddUart(const std::string& name, int type);
    // A tty with nothing behind it, as a virtual console is.
    void AddConsole(const std::string& name);
    // Makes the /dev node of `name` a symbolic link to `target`.
    void PointNodeAt(const std::string& name, const std::string& target);
    // Takes the /dev node of `name` away, leaving /sys as it is.
    void RemoveNode(const std::string& name);
    // Gives the /dev node of `name` an owner, a group and a mode (needs root
    // for owners other than this user).
    void SetNodeAccess(const std::string& name, uid_t owner, gid_t group, mode_t mode);

    // A process with its name, whose descriptor `fd` is open on `path`.
    void AddProcessWithOpenFile(int pid, const std::string& program, int fd, const std::string& path);
    // A process with its name only.
    void AddProcess(int pid, const std::string& program);
    // A line of /proc/locks for a lock of `pid` on `path` ("->" for a waiter).
    void AddLock(int pid, const std::string& path, bool waiting = false);

private:
    void AddTty(const std::string& name, const std::string& deviceFolder, bool behindDevice);

    TemporaryFolder folder_;
    std::string dev_, sys_, proc_;
    int locks_ = 0;
    int usbDevices_ = 0;
};
