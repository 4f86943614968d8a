#include "conversion.h"

#include "blank_colour.h"

namespace logo {

// Qt's DiffuseDither to Format_Mono is plain Floyd-Steinberg on qGray, black
// below 128, scanning each row left to right: the method exactly. It ignores
// alpha (a transparent black pixel dithers black), which is why the picture
// arrives laid over white.
void DrawDots(const QImage& picture, const PrepareOptions& options, QPoint at, LogoBits& logo) {
    const bool dither = options.method == Method::dither;
    const QImage dithered = dither ? picture.convertToFormat(QImage::Format_Mono, Qt::DiffuseDither) : QImage();
    for (int y = 0; y < picture.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            bool dot = false;
            switch (options.method) {
            case Method::exact: dot = !IsBlankColour(line[x]); break;
            case Method::threshold: dot = qGray(line[x]) < options.level; break;
            case Method::dither: dot = dithered.pixel(x, y) == qRgb(0, 0, 0); break;
            }
            logo.SetDot(at.x() + x, at.y() + y, dot != options.invert);
        }
    }
}

}  // namespace logo
