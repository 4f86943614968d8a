/*
 * Builds test images from text or a single colour, and turns a logo's dots back into text for
 * comparison. The text forms mirror each other: one string a row, top first, one character a
 * pixel, so a failed comparison can be read as a picture.
 */
#include "logo_pictures.h"

#include <QColor>
#include <stdexcept>

QImage PictureFromText(const std::vector<std::string>& rows, const std::map<char, QRgb>& colours,
                       QImage::Format format) {
    // The first row sets the width; no rows at all give a 0 x 0 size, which is a null QImage.
    const int width = rows.empty() ? 0 : static_cast<int>(rows.front().size());
    QImage picture(width, static_cast<int>(rows.size()), QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        if (static_cast<int>(rows[y].size()) != width) throw std::invalid_argument("rows of unequal length");
        // at() throws std::out_of_range for a character without a colour, so a mistyped picture
        // cannot pass unnoticed.
        for (int x = 0; x < width; ++x) picture.setPixel(x, y, colours.at(rows[y][x]));
    }
    return picture.convertToFormat(format);
}

QImage SolidPicture(int width, int height, QRgb colour, QImage::Format format) {
    QImage picture(width, height, format);
    picture.fill(QColor::fromRgba(colour));
    return picture;
}

std::vector<std::string> DotsAsText(const logo::LogoBits& logo, QRect region) {
    std::vector<std::string> text;
    // QRect's bottom() and right() are inclusive, hence <=: top 2 with height 3 gives rows 2, 3
    // and 4.
    for (int y = region.top(); y <= region.bottom(); ++y) {
        std::string row;
        for (int x = region.left(); x <= region.right(); ++x) row += logo.Dot(x, y) ? '#' : '.';
        text.push_back(row);
    }
    return text;
}

int DotsOutside(const logo::LogoBits& logo, QRect region) {
    int outside = 0;
    for (int y = 0; y < logo::AreaHeight; ++y)
        for (int x = 0; x < logo::AreaWidth; ++x)
            if (logo.Dot(x, y) && !region.contains(x, y)) ++outside;
    return outside;
}
