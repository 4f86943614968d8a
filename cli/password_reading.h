// password_reading.h — reading the password a person gives fplogo-cli, one
// file per system: standard input without echo on a terminal, or a file that
// only its owner can read.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace password_reading {

struct Line {
    std::optional<QByteArray> text;  // nothing: no line could be read
    QString error;                   // why not (Russian)
    bool interrupted = false;        // a signal, or on Windows Ctrl-C or Ctrl-Break, ended the wait at the prompt
};

// The first line of standard input; a terminal or console does not echo it.
Line ReadFromStandardInput();

// The first line of the file at PATH (its bytes as given, arguments.h), when
// only its owner can read it.
Line ReadFromFile(const QByteArray& path);

}  // namespace password_reading
