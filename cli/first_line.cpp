#include "first_line.h"

namespace password_reading {

QString LineTooLong() { return QStringLiteral("первая строка длиннее %1 байт").arg(MaxLineBytes); }

std::optional<Line> FirstLine::Take(bool got, char byte) {
    if (!got && nothingRead_) return Line{std::nullopt, QStringLiteral("пусто")};
    nothingRead_ = false;
    if (!got || byte == '\n') {
        if (line_.endsWith('\r')) line_.chop(1);
        return Line{line_, {}};
    }
    if (static_cast<std::size_t>(line_.size()) >= MaxLineBytes) return Line{std::nullopt, LineTooLong()};
    line_ += byte;
    return std::nullopt;
}

}  // namespace password_reading
