// trim.h — the part of a picture that is not margin.
#pragma once

#include <QImage>
#include <QRect>

namespace logo {

// The smallest rectangle of PICTURE holding every pixel that is neither
// exactly white (FFFFFFh) nor fully transparent: what lies outside it prints
// nothing. A picture with no such pixel keeps its whole rectangle, so an
// all-white picture stays all white (and inverts whole).
QRect ContentRect(const QImage& picture);

}  // namespace logo
