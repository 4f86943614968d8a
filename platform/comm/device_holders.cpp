// Who has a device: the locks the kernel lists in /proc/locks, and the open
// files of every process this user may look into.
#include "port_survey.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace comm {
namespace {

struct Identity {
    dev_t device;
    ino_t inode;
    bool known;
};

Identity IdentityOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return {0, 0, false};
    return {info.st_dev, info.st_ino, true};
}

// A process's name as the kernel keeps it (at most 15 bytes), or "" when hidden.
std::string ProgramName(const std::string& procRoot, int pid) {
    std::FILE* file = std::fopen((procRoot + "/" + std::to_string(pid) + "/comm").c_str(), "re");
    if (file == nullptr) return {};
    char name[64] = "";
    const bool read = std::fgets(name, sizeof name, file) != nullptr;
    std::fclose(file);
    if (!read) return {};
    name[std::strcspn(name, "\n")] = '\0';
    return name;
}

void AddHolder(std::vector<DeviceHolder>& holders, const std::string& procRoot, int pid) {
    const bool known = std::any_of(holders.begin(), holders.end(), [&](const DeviceHolder& h) { return h.pid == pid; });
    if (!known) holders.push_back({pid, ProgramName(procRoot, pid)});
}

std::vector<int> ProcessIds(const std::string& procRoot) {
    std::vector<int> pids;
    DIR* dir = ::opendir(procRoot.c_str());
    if (dir == nullptr) return pids;
    while (const dirent* entry = ::readdir(dir)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (end != entry->d_name && *end == '\0' && pid > 0) pids.push_back(static_cast<int>(pid));
    }
    ::closedir(dir);
    std::sort(pids.begin(), pids.end());
    return pids;
}

// A line of /proc/locks: "1: FLOCK  ADVISORY  WRITE 1234 fe:00:10953908 0 EOF",
// the file given as the hexadecimal major and minor of its file system's
// device and its inode. Lines of waiters ("1: -> FLOCK ...") hold nothing.
void FindLockHolders(const std::string& procRoot, const std::vector<Identity>& files,
                     std::vector<std::vector<DeviceHolder>>& holders) {
    std::FILE* locks = std::fopen((procRoot + "/locks").c_str(), "re");
    if (locks == nullptr) return;
    char* line = nullptr;
    std::size_t capacity = 0;
    while (::getline(&line, &capacity, locks) > 0) {
        char kind[16] = "";
        int pid = 0;
        unsigned major = 0, minor = 0;
        unsigned long long inode = 0;
        if (std::sscanf(line, "%*d: %15s", kind) != 1 || std::strcmp(kind, "->") == 0) continue;
        if (std::sscanf(line, "%*d: %*s %*s %*s %d %x:%x:%llu", &pid, &major, &minor, &inode) != 4 || pid <= 0)
            continue;
        for (std::size_t i = 0; i < files.size(); ++i)
            if (files[i].known && ::major(files[i].device) == major && ::minor(files[i].device) == minor &&
                files[i].inode == inode)
                AddHolder(holders[i], procRoot, pid);
    }
    std::free(line);
    std::fclose(locks);
}

// Every open file of every process whose fd folder this user may read; only
// links to paths are looked at (not sockets, pipes and the like).
void FindOpenFileHolders(const std::string& procRoot, const std::vector<Identity>& files,
                         std::vector<std::vector<DeviceHolder>>& holders) {
    for (const int pid : ProcessIds(procRoot)) {
        const std::string fdFolder = procRoot + "/" + std::to_string(pid) + "/fd";
        DIR* dir = ::opendir(fdFolder.c_str());
        if (dir == nullptr) continue;  // another user's process, or gone
        while (const dirent* entry = ::readdir(dir)) {
            if (entry->d_name[0] == '.') continue;
            const std::string link = fdFolder + "/" + entry->d_name;
            char target[8];  // enough to tell a path from "socket:[...]" and the like
            if (::readlink(link.c_str(), target, sizeof target) <= 0 || target[0] != '/') continue;
            const Identity open = IdentityOf(link);
            for (std::size_t i = 0; i < files.size(); ++i)
                if (open.known && files[i].known && open.device == files[i].device && open.inode == files[i].inode)
                    AddHolder(holders[i], procRoot, pid);
        }
        ::closedir(dir);
    }
}

}  // namespace

std::vector<std::vector<DeviceHolder>> FindHolders(const std::string& procRoot, const std::vector<std::string>& paths) {
    std::vector<std::vector<DeviceHolder>> holders(paths.size());
    if (paths.empty()) return holders;
    std::vector<Identity> files;
    for (const std::string& path : paths) files.push_back(IdentityOf(path));
    FindLockHolders(procRoot, files, holders);
    FindOpenFileHolders(procRoot, files, holders);
    return holders;
}

}  // namespace comm
