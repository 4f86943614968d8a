// geometry.h — where a fitted picture goes in the logo area.
#pragma once

#include <QPoint>
#include <QSize>

#include "printer_logo.h"

namespace logo {

// The size of PICTURE scaled to fit inside 432 x 96 with its aspect kept
// (rounded, at least 1 x 1). A picture that fits already keeps its size
// unless ENLARGE. An empty picture stays empty.
QSize FittedSize(QSize picture, bool enlarge);

// The top-left corner, in the area, of a picture of size PLACED.
QPoint Placement(QSize placed, Align align, VAlign valign);

}  // namespace logo
