// What is wrong with a per-user settings file, in Russian words for the
// terminal.
#include "settings.h"
#include "system_problems.h"

#include <file_errors.h>
#include <whole_file.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace settings {
namespace {

std::string Quoted(std::string_view text) { return "«" + std::string(text) + "»"; }

std::string PortRange() { return "COM" + std::to_string(FirstComPort) + "–COM" + std::to_string(LastComPort); }

// The nearest existing folder on the way to `path`, when it is a file.
std::string FileInTheWay(const std::string& path) {
    std::string part = path;
    // Cuts one name off the end each round: for /a/b/c.conf where /a/b is a plain file, the first
    // round looks at /a/b and returns it. The root itself is not looked at.
    for (std::size_t slash = part.rfind('/'); slash != std::string::npos && slash > 0; slash = part.rfind('/')) {
        part.resize(slash);
        struct stat info {};
        // A folder here means that nothing blocks the way, so the answer is empty; a part that
        // can't be looked up leads on to the next shorter one.
        if (::stat(part.c_str(), &info) == 0) return S_ISDIR(info.st_mode) ? std::string() : part;
    }
    return {};
}

}  // namespace

std::string WhyUnreadable(const std::string& path, int error) {
    switch (error) {
    case ENOTDIR: {
        const std::string file = FileInTheWay(path);
        if (!file.empty()) return "папка настроек " + file + " — это файл, а не папка";
        break;
    }
    case EISDIR: return "это папка, а не файл";
    case EINVAL: return files::KindWords(files::Kind::Other);
    case EFBIG: return "файл больше " + std::to_string(FileLimit) + " байт, слишком велик для файла настроек";
    }
    return files::ErrorText(error);
}

namespace {

bool IsNamedKey(std::string_view key) {
    return std::any_of(std::begin(NamedKeys), std::end(NamedKeys),
                       [&](std::string_view name) { return IsKey(key, name); });
}

// "COM1–COM8, password, filter, port, baud и folder"
std::string KnownKeys() {
    std::string keys = PortRange();
    // The port range already stands in front, so even the first name needs a separator; the last
    // one gets « и » instead of a comma.
    for (std::size_t i = 0; i < std::size(NamedKeys); ++i)
        keys += (i + 1 == std::size(NamedKeys) ? " и " : ", ") + std::string(NamedKeys[i]);
    return keys;
}

std::string WhatIsWrongWithPort(int port, std::string_view device) {
    if (port < FirstComPort || port > LastComPort)
        return "COM" + std::to_string(port) + " — не порт этой программы (" + PortRange() + "); строка пропущена";
    if (device.empty()) return {};
    if (device.find('\0') != std::string_view::npos)
        return "имя устройства для COM" + std::to_string(port) + " содержит байт 00h; строка пропущена";
    return {};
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
        problems.push_back(
            {path, 0, "файл настроек не читается: " + WhyUnreadable(path, error) + "; настройки не прочитаны"});
        return problems;
    }

    VisitLines(text->View(), [&](int number, std::string_view lineText) {
        const Line line = ReadLine(lineText);
        std::string what;
        bool missingDevice = false;
        if (line.kind == LineKind::NoEquals)
            what = "в строке нет «=» (нужно ключ=значение); строка пропущена";
        else if (line.kind != LineKind::Entry)
            return true;
        else if (const std::optional<int> port = ComPortOfKey(line.key)) {
            what = WhatIsWrongWithPort(*port, line.value);
            if (what.empty() && !line.value.empty()) {
                what = WhyDeviceMissing(*port, line.value);
                missingDevice = !what.empty();
            }
        } else if (IsKey(line.key, PasswordKey)) {
            const std::string why = WhyPasswordIgnored(path);
            if (!why.empty()) problems.push_back({path, number, why, true});
            return true;
        } else if (!IsNamedKey(line.key))
            what = "неизвестный ключ " + Quoted(line.key) + " (ключи: " + KnownKeys() + "); строка пропущена";
        if (!what.empty()) problems.push_back({path, number, what, missingDevice});
        return true;
    });
    return problems;
}

std::string Describe(const Problem& problem) {
    // Escaping is done on the finished text, because the file name, a key or a device name may
    // carry control bytes.
    if (problem.line == 0) return EscapeControls(problem.file + ": " + problem.what);
    return EscapeControls(problem.file + ":" + std::to_string(problem.line) + ": " + problem.what);
}

// Gives up to `most` + 1 lines: five problems with a limit of three make three descriptions and
// then «и ещё 2».
std::vector<std::string> DescribeAtMost(const std::vector<Problem>& problems, std::size_t most) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < problems.size() && i < most; ++i) lines.push_back(Describe(problems[i]));
    if (problems.size() > most) lines.push_back("и ещё " + std::to_string(problems.size() - most));
    return lines;
}

std::string EscapeControls(std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        // Without the cast, bytes from 80h up could be negative and fail the test against 20h, and
        // Russian UTF-8 text would come out as escapes.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            escaped += c;
            continue;
        }
        escaped += "\\x";
        // The high half of the byte comes first, so 1Bh becomes \x1B; a backslash already in the
        // text stays single.
        escaped += Hex[byte >> 4];
        escaped += Hex[byte & 0xF];
    }
    return escaped;
}

}  // namespace settings
