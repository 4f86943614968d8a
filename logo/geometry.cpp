#include "geometry.h"

#include <algorithm>
#include <cstdint>

namespace logo {

namespace {

// NUMERATOR / DENOMINATOR rounded to the nearest whole number (halves up).
int RoundedRatio(int64_t numerator, int64_t denominator) {
    return static_cast<int>((2 * numerator + denominator) / (2 * denominator));
}

// The free space before the picture, in halves of all free space, for each
// alignment in the order of its enum.
constexpr int HalvesBefore[] = {0, 1, 2};

}  // namespace

QSize FittedSize(QSize picture, bool enlarge) {
    const int64_t w = picture.width();
    const int64_t h = picture.height();
    if (w <= 0 || h <= 0) return QSize(0, 0);
    if (!enlarge && w <= AreaWidth && h <= AreaHeight) return picture;
    // Compared as w / h >= 432 / 96 without rounding: the width is the limit.
    if (w * AreaHeight >= h * AreaWidth)
        return QSize(AreaWidth, std::clamp(RoundedRatio(h * AreaWidth, w), 1, AreaHeight));
    return QSize(std::clamp(RoundedRatio(w * AreaHeight, h), 1, AreaWidth), AreaHeight);
}

QPoint Placement(QSize placed, Align align, VAlign valign) {
    const int freeX = AreaWidth - placed.width();
    const int freeY = AreaHeight - placed.height();
    return QPoint(freeX * HalvesBefore[static_cast<int>(align)] / 2,
                  freeY * HalvesBefore[static_cast<int>(valign)] / 2);
}

}  // namespace logo
