// logo_file.h — the prepared logo written to a file, by the window's
// "Сохранить…" and by fplogo-cli preview: the one place both decide where a
// logo may be written and in which format.
#pragma once

#include "printer_logo.h"

#include <QString>

// Why nothing may be written at PATH (Russian, without the path), or empty
// when it may: a path
// that exists must be a regular file (a symbolic link is followed), since a
// FIFO, a device or a folder would take the bytes somewhere else or block.
QString OutputRefusal(const QString& path);

// Writes LOGO to PATH whole or not at all: a 432 x 96 one-bit BMP when the
// name ends in .bmp (in any case), else a PNG of black dots on white.
// Returns why it failed (Russian, the system's reason after it), or empty.
QString WriteLogoFile(const QString& path, const logo::LogoBits& logo);
