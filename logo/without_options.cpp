#include "printer_logo.h"

namespace logo {

std::optional<PrepareOptions> PreparationWithoutOptions(QSize picture, PictureFormat format) {
    if (format == PictureFormat::bmp) return std::nullopt;
    return FirstPreparation(picture);
}

// Pixels are read with QImage::pixel, as TakeUnprepared and PrintsAsItLooks
// read them, so every format gives the same verdict.
UnlikeItLooks HowUnlikeItLooks(const QImage& picture) {
    UnlikeItLooks unlike;
    unlike.larger = picture.width() > AreaWidth || picture.height() > AreaHeight;
    // Once all there is to find is found, the rest of a large picture is not read.
    const bool mayBeTransparent = picture.hasAlphaChannel();
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb colour = picture.pixel(x, y);
            if (qAlpha(colour) != 255) unlike.transparent = true;
            const int r = qRed(colour), g = qGreen(colour), b = qBlue(colour);
            if (r != g || g != b)
                unlike.colour = true;
            else if (r != 0 && r != 255)
                unlike.grey = true;
        }
        if (unlike.colour && unlike.grey && (unlike.transparent || !mayBeTransparent)) break;
    }
    return unlike;
}

}  // namespace logo
