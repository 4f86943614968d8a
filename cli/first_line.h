// first_line.h — the first line of a password's input, built a byte at a
// time as either system reads it, so that nothing after it is taken from a
// shared standard input.
#pragma once

#include "password_reading.h"

#include <regular_file.h>

#include <cstddef>
#include <optional>

namespace password_reading {

// A password is a few characters; a longer first line is no password file.
inline constexpr std::size_t MaxLineBytes = 1024;

// "первая строка длиннее 1024 байт"
QString LineTooLong();

// Opens the password file at PATH (its bytes as given) into FILE, however
// long: nothing when it is open, else why not.
std::optional<Line> OpenPasswordFile(files::RegularFile& file, const QByteArray& path);

// An empty line is an empty password; nothing at all is no password. The
// line is handed on without its line end ("\n" or "\r\n").
class FirstLine {
public:
    // One byte read, or (GOT false) the end of the input: the line once it is
    // whole or refused, nothing while more is wanted.
    std::optional<Line> Take(bool got, char byte);

private:
    QByteArray line_;
    bool nothingRead_ = true;
};

}  // namespace password_reading
