// logo_file.h — the prepared logo written to a file, by the window's
// "Сохранить…" and by fplogo-cli preview: the one place both decide where a
// logo may be written and in which format.
#pragma once

#include "printer_logo.h"

#include <QByteArray>
#include <QString>

namespace pictures {

// Writes LOGO under NAME (the file system's bytes of the name, UTF-8 or not)
// whole or not at all, as WriteOutputFile does (output_file.h): a 432 x 96
// one-bit BMP when the name ends in .bmp (in any case), else a PNG of black
// dots on white. Returns why it was not written (Russian, naming the file),
// or empty.
QString WriteLogoFile(const QByteArray& name, const logo::LogoBits& logo);
// The same under a name the operator chose in a dialog: every character of
// PATH kept, on Windows too (where a name's 8-bit form is the ANSI code page,
// which cannot spell most names).
QString WriteLogoFile(const QString& path, const logo::LogoBits& logo);

}  // namespace pictures
