#include "over_white.h"

#include <algorithm>

namespace logo {

// In premultiplied form a colour channel over white is c + (255 - alpha).
// The clamp keeps a malformed premultiplied pixel (channel above its alpha)
// white instead of wrapping round to a dark colour.
QImage LaidOverWhite(const QImage& picture) {
    const QImage premultiplied = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage onWhite(premultiplied.size(), QImage::Format_RGB32);
    for (int y = 0; y < premultiplied.height(); ++y) {
        const QRgb* from = reinterpret_cast<const QRgb*>(premultiplied.constScanLine(y));
        QRgb* to = reinterpret_cast<QRgb*>(onWhite.scanLine(y));
        for (int x = 0; x < premultiplied.width(); ++x) {
            const int paper = 255 - qAlpha(from[x]);
            to[x] = qRgb(std::min(255, qRed(from[x]) + paper), std::min(255, qGreen(from[x]) + paper),
                         std::min(255, qBlue(from[x]) + paper));
        }
    }
    return onWhite;
}

}  // namespace logo
