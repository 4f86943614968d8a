#include "windows1251.h"

#include "cp1251.h"

#include <QList>

namespace text {

std::optional<std::string> ToWindows1251(const QString& text) {
    std::string bytes;
    for (char32_t codePoint : text.toUcs4()) {
        const int byte = cp1251::FromCodePoint(codePoint);
        // A NUL would end the text on the line early: refused like a missing character.
        if (byte <= 0) return std::nullopt;
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

}  // namespace text
