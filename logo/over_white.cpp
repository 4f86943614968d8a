#include "over_white.h"

#include <algorithm>

namespace logo {

namespace {

// In premultiplied form a colour channel over white is c + (255 - alpha).
// The clamp keeps a malformed premultiplied pixel (channel above its alpha)
// white instead of wrapping round to a dark colour.
QRgb OnWhite(QRgb premultiplied) {
    const int paper = 255 - qAlpha(premultiplied);
    return qRgb(std::min(255, qRed(premultiplied) + paper), std::min(255, qGreen(premultiplied) + paper),
                std::min(255, qBlue(premultiplied) + paper));
}

}  // namespace

// Straight ARGB32 is premultiplied pixel by pixel on the way, and another
// format with alpha is converted a band of rows at a time, so no full-size
// copy is made beside the result; an opaque picture needs no blending at all.
QImage LaidOverWhite(const QImage& picture) {
    if (!picture.hasAlphaChannel()) return picture.convertToFormat(QImage::Format_RGB32);
    constexpr int BandRows = 64;
    const bool premultiplied = picture.format() == QImage::Format_ARGB32_Premultiplied;
    const bool direct = premultiplied || picture.format() == QImage::Format_ARGB32;
    QImage onWhite(picture.size(), QImage::Format_RGB32);
    for (int top = 0; top < picture.height(); top += BandRows) {
        const int rows = std::min(BandRows, picture.height() - top);
        const QImage band =
            direct ? picture : picture.copy(0, top, picture.width(), rows).convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < rows; ++y) {
            const QRgb* from = reinterpret_cast<const QRgb*>(band.constScanLine(direct ? top + y : y));
            QRgb* to = reinterpret_cast<QRgb*>(onWhite.scanLine(top + y));
            for (int x = 0; x < picture.width(); ++x) {
                // Most pixels of a picture with alpha are opaque or wholly
                // transparent: they take no arithmetic.
                const QRgb pixel = from[x];
                const int alpha = qAlpha(pixel);
                if (alpha == 255)
                    to[x] = pixel;
                else if (alpha == 0)
                    to[x] = 0xFFFFFFFFu;
                else
                    to[x] = OnWhite(premultiplied ? pixel : qPremultiply(pixel));
            }
        }
    }
    return onWhite;
}

}  // namespace logo
