#include <algorithm>

#include "blank_colour.h"
#include "printer_logo.h"
#include "row_text.h"

namespace logo {

// Pixels are read with QImage::pixel, so that every format (a premultiplied
// pixel included) gives the same colour and the rule below decides alike.
UnpreparedLogo TakeUnprepared(const QImage& picture) {
    UnpreparedLogo taken;
    taken.rows = std::min(picture.height(), AreaHeight);
    taken.bytesPerRow = std::min(picture.width(), AreaWidth) / 8;
    const int columns = 8 * taken.bytesPerRow;
    for (int y = 0; y < taken.rows; ++y)
        for (int x = 0; x < columns; ++x) taken.bits.SetDot(x, y, !IsBlankColour(picture.pixel(x, y)));
    return taken;
}

std::vector<std::string> UnpreparedLogo::RowTexts() const { return EncodeRows(bits, rows, bytesPerRow); }

double UnpreparedLogo::DotShare() const {
    const int sent = rows * 8 * bytesPerRow;
    return sent == 0 ? 0.0 : static_cast<double>(bits.DotCount()) / sent;
}

bool PrintsAsItLooks(const QImage& picture) {
    if (picture.width() > AreaWidth || picture.height() > AreaHeight) return false;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb colour = picture.pixel(x, y);
            if (colour != qRgb(0, 0, 0) && colour != qRgb(255, 255, 255)) return false;
        }
    }
    return true;
}

}  // namespace logo
