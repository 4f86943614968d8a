// arguments.h — fplogo-cli's command line as the system gives it. A file or
// device name must reach the file functions exactly as it was typed: on
// Linux that is argv's bytes, whatever their encoding; on Windows the command
// line is UTF-16, and the narrow argv would spell every character outside the
// ANSI code page as '?', so there the bytes are that line's UTF-8.
#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

// The arguments without the program's name, as the bytes the file and device
// functions of this system take. Needs the application object.
QByteArrayList CommandArguments(int argc, char** argv);

// An argument's bytes as text.
QString ArgumentText(const QByteArray& bytes);
