// What is wrong with a per-user settings file, in words for the terminal.
#include "settings.h"
#include "system_problems.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace settings {
namespace {

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// The nearest existing folder on the way to `path`, when it is a file.
std::string FileInTheWay(const std::string& path) {
    std::string part = path;
    for (std::size_t slash = part.rfind('/'); slash != std::string::npos && slash > 0; slash = part.rfind('/')) {
        part.resize(slash);
        struct stat info {};
        if (::stat(part.c_str(), &info) == 0) return S_ISDIR(info.st_mode) ? std::string() : part;
    }
    return {};
}

std::string WhyUnreadable(const std::string& path, int error) {
    switch (error) {
    case ENOTDIR: {
        const std::string file = FileInTheWay(path);
        if (!file.empty()) return "the settings folder " + file + " is a file, not a folder; no settings are read";
        break;
    }
    case EISDIR: return "is a folder, not a file; no settings are read";
    case EINVAL: return "is not a regular file; no settings are read";
    case EFBIG:
        return "is larger than " + std::to_string(FileLimit) + " bytes, too large for a settings file; no settings are read";
    }
    return std::string("cannot be read (") + std::strerror(error) + "); no settings are read";
}

std::string WhatIsWrongWithPort(int port, std::string_view device) {
    if (port < FirstComPort || port > LastComPort)
        return "COM" + std::to_string(port) + " is not a port of this tool (COM" + std::to_string(FirstComPort) +
               " to COM" + std::to_string(LastComPort) + "); the line is ignored";
    if (device.empty()) return {};
    return WhyDeviceMissing(port, device);
}

}  // namespace

std::vector<Problem> FindProblems(const std::string& path) {
    std::vector<Problem> problems;
    if (path.empty()) return problems;
    const auto text = std::make_unique<FileText>();
    int error = 0;
    const ReadOutcome outcome = ReadFile(path.c_str(), *text, error);
    if (outcome == ReadOutcome::Missing) return problems;
    if (outcome == ReadOutcome::Failed) {
        problems.push_back({path, 0, WhyUnreadable(path, error)});
        return problems;
    }

    VisitLines(text->View(), [&](int number, std::string_view lineText) {
        const Line line = ReadLine(lineText);
        std::string what;
        if (line.kind == LineKind::NoEquals)
            what = "no '=' in this line (expected key=value); the line is ignored";
        else if (line.kind != LineKind::Entry)
            return true;
        else if (const std::optional<int> port = ComPortOfKey(line.key))
            what = WhatIsWrongWithPort(*port, line.value);
        else if (IsKey(line.key, PasswordKey))
            what = WhyPasswordIgnored(path);
        else
            what = "unknown key " + Quoted(line.key) + " (the keys are COM" + std::to_string(FirstComPort) +
                   " to COM" + std::to_string(LastComPort) + " and " + std::string(PasswordKey) +
                   "); the line is ignored";
        if (!what.empty()) problems.push_back({path, number, what});
        return true;
    });
    return problems;
}

std::string Describe(const Problem& problem) {
    if (problem.line == 0) return problem.file + ": " + problem.what;
    return problem.file + ":" + std::to_string(problem.line) + ": " + problem.what;
}

}  // namespace settings
