// settings.h — fplogo's settings files: where they are, how they read, what
// is wrong with one, how one key is changed, and the password setting.
//
// Principles of operation
// - The per-user file is $XDG_CONFIG_HOME/fplogo/fplogo.conf when
//   XDG_CONFIG_HOME is an absolute path, else ~/.config/fplogo/fplogo.conf
//   (a relative XDG_CONFIG_HOME would move with the current folder, so it
//   counts as unset).
// - A line is "key=value": the key is case-blind, blanks around key and value
//   are dropped, and the value may itself hold '='. A line whose first
//   non-blank character is '#' is a comment. The first line of a key counts.
// - The keys: COM1 … COM8 (the device of that port), password, and the
//   window's own: filter, port, baud and folder (WindowKeys).
// - Reading allocates nothing and says nothing: the text comes into the
//   caller's fixed buffer, so the serial layer can read its port mapping on
//   its way to opening a port. What is wrong with a file is told by
//   FindProblems, for a program to report once when it starts.
// - Writing changes one key and keeps every other line byte for byte. The new
//   text goes to a temporary file beside the old one, which is then renamed
//   over it, so a reader sees the old file or the new one, never half of one.
//   A missing folder is made; the file is readable by its owner alone.
#pragma once

#include <array>
#include <climits>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace settings {

// A settings file is a few lines; a larger one is refused, never read in part.
constexpr std::size_t FileLimit = 16 * 1024;

constexpr int FirstComPort = 1;
constexpr int LastComPort = 8;
constexpr std::string_view PasswordKey = "password";
// What the window keeps of its last session, each read back at its next
// start: the file dialog's filter last used ("bmp" or "all"), the port and
// the rate of the last successful connection ("COM3", "9600"), and the folder
// of the last picture opened.
constexpr std::string_view PictureFilterKey = "filter";
constexpr std::string_view PortKey = "port";
constexpr std::string_view BaudKey = "baud";
constexpr std::string_view FolderKey = "folder";
constexpr std::string_view WindowKeys[] = {PictureFilterKey, PortKey, BaudKey, FolderKey};

// The keys besides COM<n> that the settings check knows, the password's and
// the window's; any other key is reported as unknown.
constexpr auto NamedKeys = [] {
    std::array<std::string_view, 1 + std::size(WindowKeys)> keys{PasswordKey};
    for (std::size_t i = 0; i < std::size(WindowKeys); ++i) keys[i + 1] = WindowKeys[i];
    return keys;
}();

// The programming password printers leave the factory with: the password
// setting's last fallback.
constexpr std::string_view BuiltInPassword = "5281";

// The longest programming password, in characters: the window's field takes
// no more, and fplogo-cli refuses a longer one.
constexpr int MaxPasswordLength = 6;

// ---- where --------------------------------------------------------------

// The per-user file's path. False (and "") when there is none: no absolute
// XDG_CONFIG_HOME and no HOME, or a path longer than PATH_MAX.
bool UserFilePath(char (&path)[PATH_MAX]);
std::string UserFilePath();

// The per-user file's place as help and hint texts write it for a person, the
// same on every machine of the system: "~/.config/fplogo/fplogo.conf",
// "%APPDATA%\fplogo\fplogo.conf". UserFilePath is where it is on this one.
std::string UserFileAsWritten();

// ---- reading ------------------------------------------------------------

enum class LineKind { Blank, Comment, Entry, NoEquals };

struct Line {
    LineKind kind;
    std::string_view key;    // Entry only: trimmed, as written
    std::string_view value;  // Entry only: trimmed, may be empty
};

// Reads one line, given without its '\n'.
Line ReadLine(std::string_view line);

// True when `key` names `name`: keys are case-blind.
bool IsKey(std::string_view key, std::string_view name);

// Calls visit(number, line) for every line of text, numbered from 1, each
// without its '\n'; stops early when visit returns false.
template <typename Visit>
void VisitLines(std::string_view text, Visit visit) {
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        if (!visit(++number, line)) return;
        if (end == std::string_view::npos) return;
        text.remove_prefix(end + 1);
    }
}

// The port number of a key "COM<n>" in any case, or nothing for another key.
// Any number: whether it names one of this tool's ports is the caller's rule.
std::optional<int> ComPortOfKey(std::string_view key);

// A file's text, in fixed storage.
struct FileText {
    char bytes[FileLimit];
    std::size_t length = 0;
    // The file belongs to this user and nobody else may read or change it,
    // as the file read said (not its name, which may point elsewhere since).
    bool ownerOnly = false;
    std::string_view View() const { return {bytes, length}; }
};

enum class ReadOutcome { Read, Missing, Failed };

// Reads the file at `path` into `text` without blocking. Missing when there
// is no such file; Failed with the errno in `error` when it cannot be read:
// ENOTDIR when a folder on the way is a file, EINVAL for something that is
// not a regular file, EFBIG for a file over FileLimit.
ReadOutcome ReadFile(const char* path, FileText& text, int& error);

struct Setting {
    std::string_view value;
    int line;  // from 1
};

// The first line of `key` (case-blind) in `text`, or nothing.
std::optional<Setting> FindKey(std::string_view text, std::string_view key);

// ---- writing ------------------------------------------------------------

// Sets `key` to `value` in the file at `path`: its first line of that key
// becomes "key=value", or the line is added at the end; every other line
// stays as it was. Makes the missing folders (owner-only) and leaves the file
// with mode 600. False with the errno in `error` when it cannot, and then the
// file is as it was: ENOTDIR when a folder on the way is a file, EINVAL for a
// key or value that cannot be written as one line, and the errors of
// ReadFile for a file that is there but cannot be read.
bool WriteKey(const std::string& path, std::string_view key, std::string_view value, int& error);

// ---- what is wrong ------------------------------------------------------

struct Problem {
    std::string file;
    int line;          // from 1; 0 for the file as a whole
    std::string what;  // Russian, for the terminal
    // The password's problem and a missing device's, which the window says
    // in its own words (at start, and when the port does not open).
    bool toldByTheWindow = false;
};

// What is wrong with the per-user file at `path`: a file that cannot be read
// (a folder on the way that is a file included), a line without '=', an
// unknown key, a port other than COM1 … COM8, a device that does not exist, a
// password in a file that others may read. An absent file has no problems.
// Every line but the bad ones is still used by the readers.
std::vector<Problem> FindProblems(const std::string& path);

// "file:line: what", or "file: what" for the file as a whole, its control
// characters escaped.
std::string Describe(const Problem& problem);

// The first `most` problems described, then "и ещё N" for the rest: a file
// of junk must not bury the terminal.
constexpr std::size_t ProblemsToTell = 20;
std::vector<std::string> DescribeAtMost(const std::vector<Problem>& problems, std::size_t most = ProblemsToTell);

// Why the file at `path` cannot be read, given the error of ReadFile, in
// Russian: what is in the way (a folder, not a regular file, too large) or
// the system's reason.
std::string WhyUnreadable(const std::string& path, int error);

// `text` with every control character (bytes below 20h, and 7Fh) written as
// \xNN, so that a name from a file cannot move the terminal's cursor.
std::string EscapeControls(std::string_view text);

// ---- the programming password -------------------------------------------

// The files the password may come from; "" for none.
struct PasswordSources {
    std::string userFile;        // the per-user file
    std::string besideProgram;   // fplogo-defaults.conf beside the executable
    std::string systemDefaults;  // the installed fplogo-defaults.conf
    // The defaults an installer left in the program folder for when there are
    // no system-wide ones: the MSI's, which must never write or remove the
    // administrator's file (Windows only).
    std::string shippedDefaults;
};

// The per-user file, `programFolder`/fplogo-defaults.conf, the system-wide
// fplogo-defaults.conf and, on Windows,
// `programFolder`\defaults\fplogo-defaults.conf.
PasswordSources StandardPasswordSources(const std::string& programFolder);

enum class PasswordOrigin { Environment, UserFile, BesideProgram, SystemDefaults, ShippedDefaults, BuiltIn };

struct Password {
    std::string value;
    PasswordOrigin origin;
};

// The first of: FPLOGO_PASSWORD; password= of the user file when it is owner
// only; password= of the defaults beside the program, then of the system's
// defaults; BuiltInPassword.
Password LookUpPassword(const PasswordSources& sources);

}  // namespace settings
