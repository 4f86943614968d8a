// over_white.h — a picture laid over white paper.
#pragma once

#include <QImage>

namespace logo {

// The picture as it looks on white: every (semi-)transparent pixel blended
// with white by its alpha, so a fully transparent pixel is exactly white
// whatever colour it carries. The result is opaque, Format_RGB32.
QImage LaidOverWhite(const QImage& picture);

}  // namespace logo
