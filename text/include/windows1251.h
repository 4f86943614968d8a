// windows1251.h — the tool's edge between Qt's Unicode texts and the
// Windows-1251 bytes that go on the line.
#pragma once

#include <QString>
#include <optional>
#include <string>

namespace text {

// The Windows-1251 bytes of a text, or nothing when one of its characters
// has no place in that code page.
std::optional<std::string> ToWindows1251(const QString& text);

}  // namespace text
