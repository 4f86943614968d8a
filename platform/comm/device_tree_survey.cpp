// Finding the serial devices and their facts in the /dev and /sys trees.
#include "port_survey.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace comm {
namespace {

bool Exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

// The first line of a small text file (a sysfs attribute), without trailing
// blanks; "" when it cannot be read.
std::string FirstLine(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return {};
    char text[256];
    ssize_t got;
    do {
        got = ::read(fd, text, sizeof text);
    } while (got < 0 && errno == EINTR);
    ::close(fd);
    if (got <= 0) return {};
    std::string line(text, static_cast<std::size_t>(got));
    line.resize(std::min(line.find('\n'), line.size()));
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.pop_back();
    return line;
}

std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return names;
    while (const dirent* entry = ::readdir(dir))
        if (entry->d_name[0] != '.') names.emplace_back(entry->d_name);
    ::closedir(dir);
    return names;
}

std::string Canonical(const std::string& path) {
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) != nullptr ? resolved : std::string();
}

// Names in the order people count: ttyS2 before ttyS10, by the trailing number.
bool NameOrder(const std::string& a, const std::string& b) {
    const std::size_t aDigits = a.find_last_not_of("0123456789") + 1;
    const std::size_t bDigits = b.find_last_not_of("0123456789") + 1;
    const int stem = a.compare(0, aDigits, b, 0, bDigits);
    if (stem != 0) return stem < 0;
    if (a.size() - aDigits != b.size() - bDigits) return a.size() - aDigits < b.size() - bDigits;
    return a.compare(aDigits, std::string::npos, b, bDigits, std::string::npos) < 0;
}

// A tty with hardware behind it; for the serial core, a port whose type the
// kernel knows.
bool IsSerialDevice(const std::string& classEntry) {
    if (!Exists(classEntry + "/device")) return false;  // a console, a pseudo-terminal
    constexpr char UnknownPortType[] = "0";
    return !Exists(classEntry + "/type") || FirstLine(classEntry + "/type") != UnknownPortType;
}

// The device's link in <dev>/serial/by-id, made by udev from the hardware's
// own names, or "".
std::string StableName(const std::string& devRoot, const std::string& devicePath) {
    const std::string target = Canonical(devicePath);
    const std::string byId = devRoot + "/serial/by-id";
    std::vector<std::string> links = Entries(byId);
    std::sort(links.begin(), links.end());
    for (const std::string& link : links)
        if (!target.empty() && Canonical(byId + "/" + link) == target) return byId + "/" + link;
    return {};
}

// The manufacturer and product texts of the USB device the tty sits on:
// the nearest folder above the tty's device that has an idVendor.
void ReadUsbTexts(const std::string& sysRoot, const std::string& classEntry, SerialDevice& device) {
    const std::string root = Canonical(sysRoot);
    std::string at = Canonical(classEntry + "/device");
    while (!root.empty() && at.size() > root.size() && at.starts_with(root + "/")) {
        if (Exists(at + "/idVendor")) {
            device.maker = FirstLine(at + "/manufacturer");
            device.product = FirstLine(at + "/product");
            return;
        }
        at.resize(at.rfind('/'));
    }
}

bool InGroup(gid_t group) {
    if (::getegid() == group) return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0) return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int got = ::getgroups(count, groups.data());
    return got > 0 && std::find(groups.begin(), groups.begin() + got, group) != groups.begin() + got;
}

std::string GroupName(gid_t group) {
    std::vector<char> buffer(16384);
    struct group entry {};
    struct group* found = nullptr;
    if (::getgrgid_r(group, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr)
        return found->gr_name;
    return std::to_string(group);
}

// The group that would let this process read and write the device, when
// joining it would: the group may, and this process is not in it.
std::string GroupThatWouldAllow(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return {};
    const bool groupMay = (info.st_mode & S_IRGRP) && (info.st_mode & S_IWGRP);
    if (!groupMay || InGroup(info.st_gid)) return {};
    return GroupName(info.st_gid);
}

}  // namespace

std::vector<SerialDevice> FindSerialDevices(const SystemRoots& roots) {
    const std::string classFolder = roots.sys + "/class/tty";
    std::vector<std::string> names = Entries(classFolder);
    std::sort(names.begin(), names.end(), NameOrder);

    std::vector<SerialDevice> devices;
    for (const std::string& name : names) {
        const std::string classEntry = classFolder + "/" + name;
        SerialDevice device;
        device.path = roots.dev + "/" + name;
        if (!IsSerialDevice(classEntry) || !Exists(device.path)) continue;
        device.stableName = StableName(roots.dev, device.path);
        ReadUsbTexts(roots.sys, classEntry, device);
        device.mayOpen = ::faccessat(AT_FDCWD, device.path.c_str(), R_OK | W_OK, AT_EACCESS) == 0;
        if (!device.mayOpen) device.missingGroup = GroupThatWouldAllow(device.path);
        devices.push_back(std::move(device));
    }

    std::vector<std::string> paths;
    for (const SerialDevice& device : devices) paths.push_back(device.path);
    std::vector<std::vector<DeviceHolder>> holders = FindHolders(roots.proc, paths);
    for (std::size_t i = 0; i < devices.size(); ++i) devices[i].holders = std::move(holders[i]);
    return devices;
}

}  // namespace comm
