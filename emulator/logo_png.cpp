/*
 * Draws the printer's stored dots into a grayscale image, adds the print option as text, and saves
 * it under a temporary name before renaming.
 */
#include "logo_png.h"

#include <unistd.h>

#include <QImage>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace emulator {

bool WriteLogoPng(const Printer& printer, const std::string& path, std::string& error) {
    QImage image(LogoWidth, LogoHeight, QImage::Format_Grayscale8);
    for (int y = 0; y < LogoHeight; ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < LogoWidth; ++x) line[x] = printer.Dot(x, y) ? 0 : 255;
    }
    std::optional<bool> printing = printer.LogoPrinting();
    image.setText("LogoPrinting", !printing ? "unknown" : *printing ? "on" : "off");

    // The process number keeps two emulators writing the same path from sharing a temporary file.
    std::string temporary = path + ".tmp" + std::to_string(getpid());
    // The format is named because the temporary name has no picture suffix to tell it by.
    if (!image.save(QString::fromStdString(temporary), "PNG")) {
        error = "cannot write " + temporary;
        std::remove(temporary.c_str());
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot rename " + temporary + " to " + path + ": " + std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace emulator
