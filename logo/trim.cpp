#include "trim.h"

namespace logo {

namespace {

// Margin: paper white, or nothing at all. A semi-transparent colour is
// content, as it shows on the paper.
bool IsMargin(QRgb pixel) { return qAlpha(pixel) == 0 || (pixel & 0xFFFFFFu) == 0xFFFFFFu; }

// Reads the picture row by row in a 32-bit format; only the rows and columns
// that could still be margin are looked at, so a picture with narrow margins
// costs little more than its edges.
class Rows {
public:
    explicit Rows(const QImage& picture)
        : image_(picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
                     ? picture
                     : picture.convertToFormat(QImage::Format_ARGB32)) {}
    const QRgb* operator[](int y) const { return reinterpret_cast<const QRgb*>(image_.constScanLine(y)); }

private:
    QImage image_;
};

bool RowIsMargin(const QRgb* row, int from, int to) {
    for (int x = from; x < to; ++x)
        if (!IsMargin(row[x])) return false;
    return true;
}

}  // namespace

QRect ContentRect(const QImage& picture) {
    const QRect whole = picture.rect();
    if (picture.isNull()) return whole;
    const Rows rows(picture);
    const int width = picture.width();
    int top = 0;
    while (top < picture.height() && RowIsMargin(rows[top], 0, width)) ++top;
    if (top == picture.height()) return whole;
    int bottom = picture.height() - 1;
    while (RowIsMargin(rows[bottom], 0, width)) --bottom;
    // Between top and bottom, a column is margin only if it is in every row:
    // each row narrows the margins found so far.
    int left = width;
    int right = -1;
    for (int y = top; y <= bottom; ++y) {
        const QRgb* row = rows[y];
        int x = 0;
        while (x < left && IsMargin(row[x])) ++x;
        left = x;
        x = width - 1;
        while (x > right && IsMargin(row[x])) --x;
        right = x;
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace logo
