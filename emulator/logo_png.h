// logo_png.h — the stored logo as a PNG picture: 432 x 96, black dots on
// white, the print option in the text chunk "LogoPrinting" (on, off, unknown).
#pragma once

#include <string>

#include "printer.h"

namespace emulator {

// Writes the picture to a temporary file beside PATH and renames it into
// place, so that a reader sees the old picture or the new one, never half of
// one. Returns false and says why on failure.
bool WriteLogoPng(const Printer& printer, const std::string& path, std::string& error);

}  // namespace emulator
