// Changing one key of a settings file: every other line kept, the new text
// renamed into place, the file its owner's alone.
#include "file_replacing.h"
#include "settings.h"

#include <whole_file.h>

#include <cerrno>
#include <memory>

namespace settings {
namespace {

// A key or value that would split into lines, or read back as another key,
// cannot be written.
bool Writable(std::string_view key, std::string_view value) {
    const std::string written = std::string(key) + '=' + std::string(value);
    const Line line = ReadLine(written);
    const auto splits = [](std::string_view text) {
        return text.find_first_of(std::string_view("\n\0", 2)) != text.npos;
    };
    return !key.empty() && line.kind == LineKind::Entry && line.key == key && line.value == value && !splits(key) &&
           !splits(value);
}

// `text` with the first line of `key` replaced by `entry` (a '\r' before its
// end kept), or with `entry` added as a last line.
std::string Rewritten(std::string_view text, std::string_view key, const std::string& entry) {
    const std::optional<Setting> found = FindKey(text, key);
    std::string out;
    if (!found) {
        out.assign(text);
        if (!out.empty() && out.back() != '\n') out += '\n';
        return out + entry + '\n';
    }
    VisitLines(text, [&](int number, std::string_view line) {
        const bool lastWithoutEnd = line.data() + line.size() == text.data() + text.size();
        if (number == found->line)
            out += entry + (line.ends_with('\r') ? "\r" : "");
        else
            out += line;
        if (!lastWithoutEnd) out += '\n';
        return true;
    });
    return out;
}

}  // namespace

bool WriteKey(const std::string& path, std::string_view key, std::string_view value, int& error) {
    error = 0;
    if (path.empty() || !Writable(key, value)) {
        error = EINVAL;
        return false;
    }
    const std::string folder = FolderOf(path);
    if (!MakeFolders(folder, error)) return false;

    const auto old = std::make_unique<FileText>();
    const ReadOutcome outcome = ReadFile(path.c_str(), *old, error);
    if (outcome == ReadOutcome::Failed) return false;  // what is there stays untouched

    const std::string text = Rewritten(old->View(), key, std::string(key) + '=' + std::string(value));
    if (text.size() > FileLimit) {  // it could not be read back
        error = EFBIG;
        return false;
    }
    // A reader sees the old file or the new one, never half of one; the new
    // one is its owner's alone whatever the old one's mode was.
    error = files::WriteWhole(folder, path, text, {".fplogo.conf.", 0600, false, false});
    return error == 0;
}

}  // namespace settings
