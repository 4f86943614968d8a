// Puts any bytes in the per-user fplogo.conf (on tmpfs) and checks what the
// settings module and the port mapping make of them, and what changing one
// key does to the file.
//
// Checked, besides that nothing crashes:
// - every line's kind, key and value agree with a plain reading written here,
//   and so does the line a key is found on;
// - COM1..COM8 map to the device of their first line, and the password comes
//   from the file only when it is mode 600;
// - a problem is told exactly for the lines that are not used (no '=', an
//   unknown key, a port out of range or a device that is not there, a
//   password others may read), and its description holds no control byte;
// - WriteKey reads back with the new value, every other line kept byte for
//   byte, mode 600; a write it refuses leaves the file as it was.
//
// Input: FLAGS (bit 0: mode 644 instead of 600; bit 1: the text repeated past
// the size limit), KEY (an index into the keys below), VALUE-LENGTH, the
// value's bytes, then the file's bytes.
#include <port_names.h>
#include <settings.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Says which property failed before the fuzzer reports the input.
void Check(bool holds, int line = __builtin_LINE()) {
    if (holds) return;
    std::fprintf(stderr, "%s:%d: check failed\n", __FILE__, line);
    std::abort();
}

// Keys a caller may write: the real ones in other cases and with their edges,
// and some that cannot be written as one line.
const std::string_view Keys[] = {
    "COM1",
    "COM8",
    "com3",
    "COM0",
    "COM9",
    "COM03",
    "password",
    "PASSWORD",
    "filter",
    "port",
    "x",
    "",
    " COM1",
    "COM1 ",
    "a=b",
    "#COM1",
    "COM1\n",
    std::string_view("COM\0"
                     "1",
                     5),
    "ключ",
    "\r",
};

// ---- the plain reading --------------------------------------------------

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && Blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && Blank(text.back())) text.remove_suffix(1);
    return text;
}

bool SameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

struct PlainLine {
    std::string_view text;  // without its '\n'
    settings::LineKind kind;
    std::string_view key, value;
};

std::vector<PlainLine> PlainLines(std::string_view text) {
    std::vector<PlainLine> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        PlainLine line{text.substr(start, end - start), settings::LineKind::Blank, {}, {}};
        const std::string_view content = Trim(line.text);
        const size_t equals = content.find('=');
        if (content.empty())
            line.kind = settings::LineKind::Blank;
        else if (content[0] == '#')
            line.kind = settings::LineKind::Comment;
        else if (equals == std::string_view::npos)
            line.kind = settings::LineKind::NoEquals;
        else
            line = {line.text, settings::LineKind::Entry, Trim(content.substr(0, equals)),
                    Trim(content.substr(equals + 1))};
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// The number (from 1) of the first line of KEY, or 0.
int FirstLineOf(const std::vector<PlainLine>& lines, std::string_view key) {
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].kind == settings::LineKind::Entry && SameKey(lines[i].key, key)) return static_cast<int>(i + 1);
    return 0;
}

// "COM" and digits, in any case.
std::optional<long> PortOf(std::string_view key) {
    if (key.size() < 4 || !SameKey(key.substr(0, 3), "COM")) return std::nullopt;
    long number = 0;
    for (char c : key.substr(3)) {
        if (c < '0' || c > '9') return std::nullopt;
        number = std::min(number * 10 + (c - '0'), 100000L);
    }
    return number;
}

bool Named(std::string_view key) {
    for (std::string_view name : settings::NamedKeys)
        if (SameKey(key, name)) return true;
    return false;
}

// ---- the file ------------------------------------------------------------

std::string folder;  // $XDG_CONFIG_HOME/fplogo
std::string path;

void Put(const std::string& text, mode_t mode) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    Check(fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()));
    Check(::fchmod(fd, mode) == 0 && ::close(fd) == 0);
}

std::string Get() {
    std::string text;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    Check(fd >= 0);
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    ::close(fd);
    return text;
}

mode_t ModeOf() {
    struct stat info {};
    Check(::stat(path.c_str(), &info) == 0);
    return info.st_mode & 07777;
}

// ---- the checks ----------------------------------------------------------

void CheckReading(std::string_view text, const std::vector<PlainLine>& plain) {
    size_t index = 0;
    settings::VisitLines(text, [&](int number, std::string_view lineText) {
        Check(index < plain.size() && number == static_cast<int>(index + 1));
        const PlainLine& expected = plain[index++];
        Check(lineText == expected.text);
        const settings::Line line = settings::ReadLine(lineText);
        Check(line.kind == expected.kind);
        if (line.kind == settings::LineKind::Entry) Check(line.key == expected.key && line.value == expected.value);
        return true;
    });
    Check(index == plain.size());
    for (std::string_view key : Keys) {
        const std::optional<settings::Setting> found = settings::FindKey(text, key);
        const int line = FirstLineOf(plain, key);
        Check(found.has_value() == (line != 0));
        if (found) Check(found->line == line && found->value == plain[line - 1].value);
    }
}

void CheckPortsAndPassword(const std::vector<PlainLine>& plain, bool ownerOnly, bool oversized) {
    for (int port = settings::FirstComPort; port <= settings::LastComPort; ++port) {
        comm::PortMapping mapping{};
        const bool mapped = comm::MapPort(port, mapping);
        if (oversized) {
            Check(!mapped && mapping.settingsError == EFBIG && mapping.device[0] == '\0');
            continue;
        }
        Check(mapping.settingsError == 0);
        const int line = FirstLineOf(plain, "COM" + std::to_string(port));
        const std::string_view value = line ? plain[line - 1].value : std::string_view();
        // A value holding 00h names nothing: as a C string it would name
        // what comes before that byte.
        if (!value.empty() && value.size() < PATH_MAX && value.find('\0') == std::string_view::npos) {
            Check(mapped && mapping.source == comm::MappingSource::SettingsFile && mapping.device == value &&
                  mapping.settingsLine == line && mapping.settingsFile == path);
        } else {
            Check(mapping.source == comm::MappingSource::Default);
        }
    }
    const settings::Password password = settings::LookUpPassword({path, "", ""});
    const int line = FirstLineOf(plain, settings::PasswordKey);
    if (!oversized && ownerOnly && line != 0) {
        Check(password.origin == settings::PasswordOrigin::UserFile && password.value == plain[line - 1].value);
    } else {
        Check(password.origin == settings::PasswordOrigin::BuiltIn && password.value == settings::BuiltInPassword);
    }
}

bool Unused(const PlainLine& line, bool ownerOnly) {
    if (line.kind == settings::LineKind::NoEquals) return true;
    if (line.kind != settings::LineKind::Entry) return false;
    if (const std::optional<long> port = PortOf(line.key)) {
        if (*port < settings::FirstComPort || *port > settings::LastComPort) return true;
        struct stat info {};
        return !line.value.empty() &&
               (line.value.find('\0') != std::string_view::npos || ::stat(std::string(line.value).c_str(), &info) != 0);
    }
    if (SameKey(line.key, settings::PasswordKey)) return !ownerOnly;
    return !Named(line.key);
}

void CheckProblems(const std::vector<PlainLine>& plain, bool ownerOnly, bool oversized) {
    const std::vector<settings::Problem> problems = settings::FindProblems(path);
    for (const std::string& told : settings::DescribeAtMost(problems, problems.size()))
        for (char c : told) Check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
    if (oversized) {
        Check(problems.size() == 1 && problems[0].line == 0);
        return;
    }
    size_t next = 0;
    for (size_t i = 0; i < plain.size(); ++i) {
        const bool told = next < problems.size() && problems[next].line == static_cast<int>(i + 1);
        Check(told == Unused(plain[i], ownerOnly));
        if (told) Check(problems[next++].file == path);
    }
    Check(next == problems.size());
}

// Whether KEY=VALUE can be one line that reads back as the same key and value.
bool Writable(std::string_view key, std::string_view value) {
    const auto breaks = [](std::string_view text) {
        return text.find_first_of(std::string_view("\n\0", 2)) != text.npos;
    };
    return !key.empty() && Trim(key) == key && key.find('=') == key.npos && key[0] != '#' && !breaks(key) &&
           Trim(value) == value && !breaks(value);
}

void CheckWriting(const std::string& old, const std::vector<PlainLine>& plain, mode_t mode, std::string_view key,
                  std::string_view value) {
    int error = 0;
    const bool written = settings::WriteKey(path, key, value, error);
    const std::string now = Get();
    if (!written) {
        Check(error != 0 && now == old && ModeOf() == mode);
        Check(!Writable(key, value) || old.size() > settings::FileLimit ||
              old.size() + key.size() + value.size() + 2 > settings::FileLimit);
        return;
    }
    Check(error == 0 && Writable(key, value) && ModeOf() == 0600);
    // The same lines, the first of KEY now KEY=VALUE ('\r' before its end
    // kept), or KEY=VALUE added as a line of its own.
    const std::string entry = std::string(key) + '=' + std::string(value);
    const int line = FirstLineOf(plain, key);
    std::string expected;
    if (line == 0) {
        expected = old;
        if (!expected.empty() && expected.back() != '\n') expected += '\n';
        expected += entry + '\n';
    } else {
        for (size_t i = 0; i < plain.size(); ++i) {
            if (static_cast<int>(i + 1) == line)
                expected += entry + (plain[i].text.ends_with('\r') ? "\r" : "");
            else
                expected += plain[i].text;
            if (i + 1 < plain.size() || old.ends_with('\n')) expected += '\n';
        }
    }
    Check(now == expected);
    const std::optional<settings::Setting> found = settings::FindKey(now, key);
    Check(found && found->value == value);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char home[] = "/dev/shm/fplogo-fuzz-settings-XXXXXX";
    Check(::mkdtemp(home) != nullptr);
    ::setenv("XDG_CONFIG_HOME", home, 1);
    ::unsetenv("FPLOGO_PASSWORD");
    for (int port = 0; port <= 9; ++port) ::unsetenv(("FPLOGO_COM" + std::to_string(port)).c_str());
    folder = std::string(home) + "/fplogo";
    path = folder + "/fplogo.conf";
    Check(settings::UserFilePath() == path);
    Check(::mkdir(folder.c_str(), 0700) == 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    const bool ownerOnly = (data[0] & 1) == 0;
    const bool oversize = (data[0] & 2) != 0;
    const std::string_view key = Keys[data[1] % std::size(Keys)];
    const size_t valueLength = std::min<size_t>(data[2], size - 3);
    const std::string value(reinterpret_cast<const char*>(data + 3), valueLength);
    std::string text(reinterpret_cast<const char*>(data + 3 + valueLength), size - 3 - valueLength);
    if (oversize) {
        if (text.empty()) text = "#";
        while (text.size() <= settings::FileLimit) text += text;
    }
    const mode_t mode = ownerOnly ? 0600 : 0644;
    Put(text, mode);

    const std::vector<PlainLine> plain = PlainLines(text);
    if (!oversize) CheckReading(text, plain);
    CheckPortsAndPassword(plain, ownerOnly, oversize);
    CheckProblems(plain, ownerOnly, oversize);
    CheckWriting(text, plain, mode, key, value);
    return 0;
}
