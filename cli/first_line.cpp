/*
 * Builds the first line of a password's input from single bytes: Take is fed until it returns a
 * Line, holding either the text or an error.
 */
#include "first_line.h"

#include <file_errors.h>
#include <whole_file.h>

#include <cerrno>
#include <cstdint>
#include <limits>

namespace password_reading {

QString LineTooLong() { return QStringLiteral("первая строка длиннее %1 байт").arg(MaxLineBytes); }

std::optional<Line> OpenPasswordFile(files::RegularFile& file, const QByteArray& path) {
    const int error = file.Open(path.constData(), std::numeric_limits<int64_t>::max());
    if (error == EISDIR || error == EINVAL)
        return Line{std::nullopt, QString::fromUtf8(files::KindWords(files::Kind::Other))};
    if (error != 0) return Line{std::nullopt, QString::fromStdString(files::ErrorText(error))};
    return std::nullopt;
}

std::optional<Line> FirstLine::Take(bool got, char byte) {
    // End of input before any byte is an error, while a lone "\n" gives an empty line.
    if (!got && nothingRead_) return Line{std::nullopt, QStringLiteral("пусто")};
    nothingRead_ = false;
    if (!got || byte == '\n') {
        if (line_.endsWith('\r')) line_.chop(1);
        return Line{line_, {}};
    }
    // Tested before appending: byte 1024 is kept, the next refused. A '\r' counts too, so a "\r\n"
    // line holds at most 1023 bytes of text.
    if (static_cast<std::size_t>(line_.size()) >= MaxLineBytes) return Line{std::nullopt, LineTooLong()};
    line_ += byte;
    return std::nullopt;
}

}  // namespace password_reading
