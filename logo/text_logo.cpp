#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "printer_logo.h"

namespace logo {

namespace {

// Drawn on a canvas wider and taller than the area by this on each side, so
// that ink beyond the area is seen and said instead of cut off unseen.
constexpr int Overflow = 64;

// The shipped fonts, added to the font database once; they stand in for a
// family this machine does not have.
void AddShippedFonts() {
    static const bool added = [] {
        for (const char* file : {":/fplogo/fonts/DejaVuSans.ttf", ":/fplogo/fonts/DejaVuSans-Bold.ttf",
                                 ":/fplogo/fonts/DejaVuSerif.ttf", ":/fplogo/fonts/DejaVuSerif-Bold.ttf"})
            QFontDatabase::addApplicationFont(QString::fromLatin1(file));
        return true;
    }();
    (void)added;
}

int InkOutside(const QImage& canvas, QRect area) {
    int ink = 0;
    for (int y = 0; y < canvas.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        for (int x = 0; x < canvas.width(); ++x)
            if (line[x] != qRgb(255, 255, 255) && !area.contains(x, y)) ++ink;
    }
    return ink;
}

}  // namespace

QStringList TextFontFamilies() {
    AddShippedFonts();
    return QFontDatabase::families();
}

bool HasFontFamily(const QString& family) {
    AddShippedFonts();
    return QFontDatabase::hasFamily(family);
}

TextLogo DrawTextLogo(const TextLogoOptions& options) {
    AddShippedFonts();
    TextLogo made;
    QFont font(HasFontFamily(options.family) ? options.family : QString::fromLatin1(ShippedSans));
    font.setPixelSize(std::max(1, options.size));
    font.setBold(options.bold);
    // One bit a dot: a grey edge would print as a dot or not by chance.
    font.setStyleStrategy(static_cast<QFont::StyleStrategy>(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    made.family = QFontInfo(font).family();

    QImage canvas(AreaWidth + 2 * Overflow, AreaHeight + 2 * Overflow, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    const QRect area(Overflow, Overflow, AreaWidth, AreaHeight);
    const QFontMetrics metrics(font);
    const int lines = static_cast<int>(options.lines.size());
    // The lines as one block, centred in the area's height by their
    // ascent and descent, a line spacing apart.
    const int block = lines == 0 ? 0 : (lines - 1) * metrics.lineSpacing() + metrics.ascent() + metrics.descent();
    int baseline = area.top() + (AreaHeight - block) / 2 + metrics.ascent();
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (const QString& text : options.lines) {
        const int width = metrics.horizontalAdvance(text);
        const int free = AreaWidth - width;
        const int x = area.left() + (options.align == Align::left     ? 0
                                     : options.align == Align::center ? free / 2
                                                                      : free);
        painter.drawText(QPoint(x, baseline), text);
        baseline += metrics.lineSpacing();
    }
    painter.end();

    made.inkOutside = InkOutside(canvas, area);
    for (int y = 0; y < AreaHeight; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(canvas.constScanLine(area.top() + y));
        for (int x = 0; x < AreaWidth; ++x) made.bits.SetDot(x, y, line[area.left() + x] != qRgb(255, 255, 255));
    }
    return made;
}

}  // namespace logo
