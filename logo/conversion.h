// conversion.h — a picture's colours turned into the logo's dots.
#pragma once

#include <QImage>
#include <QPoint>

#include "printer_logo.h"

namespace logo {

// Sets the dots of PICTURE (opaque, Format_RGB32, laid over white already)
// into LOGO with the picture's top-left at AT, by OPTIONS' method, level and
// invert. Dots of the picture that fall outside the area are left out.
void DrawDots(const QImage& picture, const PrepareOptions& options, QPoint at, LogoBits& logo);

}  // namespace logo
