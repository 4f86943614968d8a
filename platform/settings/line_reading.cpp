// How a line of a settings file reads, and finding a key in a file's text.
#include "settings.h"

#include <algorithm>

namespace settings {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// ASCII case only, whatever the locale, and every byte compared: a 00h
// does not end a key here.
char Folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool IsKey(std::string_view key, std::string_view name) {
    return std::equal(key.begin(), key.end(), name.begin(), name.end(),
                      [](char a, char b) { return Folded(a) == Folded(b); });
}

Line ReadLine(std::string_view line) {
    const std::string_view content = Trimmed(line);
    if (content.empty()) return {LineKind::Blank, {}, {}};
    if (content.front() == '#') return {LineKind::Comment, {}, {}};
    const std::size_t equals = content.find('=');
    if (equals == std::string_view::npos) return {LineKind::NoEquals, {}, {}};
    return {LineKind::Entry, Trimmed(content.substr(0, equals)), Trimmed(content.substr(equals + 1))};
}

std::optional<int> ComPortOfKey(std::string_view key) {
    constexpr std::string_view Prefix = "COM";
    if (key.size() <= Prefix.size() || !IsKey(key.substr(0, Prefix.size()), Prefix)) return std::nullopt;
    int number = 0;
    for (const char c : key.substr(Prefix.size())) {
        if (c < '0' || c > '9') return std::nullopt;
        if (number < 1000000) number = number * 10 + (c - '0');  // stays far beyond any port, never overflows
    }
    return number;
}

std::optional<Setting> FindKey(std::string_view text, std::string_view key) {
    std::optional<Setting> found;
    VisitLines(text, [&](int number, std::string_view lineText) {
        const Line line = ReadLine(lineText);
        if (line.kind == LineKind::Entry && IsKey(line.key, key)) found = Setting{line.value, number};
        return !found;
    });
    return found;
}

}  // namespace settings
