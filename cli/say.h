// say.h — what fplogo-cli tells the person at the terminal: UTF-8 lines on
// stderr, whatever the locale, so that stdout carries only what a script
// reads (the --json object, the version).
#pragma once

#include <QString>

// "fplogo-cli: TEXT" and a line end; a text of several lines keeps them.
void Say(const QString& text);

// TEXT exactly as it is: no name before it, no line end after it.
void SayRaw(const QString& text);

// BYTES (UTF-8) on standard output: what a script reads.
void WriteOut(const QByteArray& bytes);
