#include "status_line.h"

#include <QFontMetrics>

StatusLine ConnectedStatus(int port, const QString& device, int baud) {
    return {QStringLiteral("Подключено: COM%1 → ").arg(port), device, QStringLiteral(", %1 бод").arg(baud)};
}

QString FittedLine(const StatusLine& line, const QFontMetrics& metrics, int width) {
    const QString whole = line.Whole();
    if (metrics.horizontalAdvance(whole) <= width || line.device.isEmpty()) return whole;
    // The parts measured apart may come out a pixel or two narrower than
    // joined (kerning across the seams): shrink until the joined line fits.
    int room = width - metrics.horizontalAdvance(line.before) - metrics.horizontalAdvance(line.after);
    for (; room > 0; --room) {
        const QString fitted = line.before + metrics.elidedText(line.device, Qt::ElideMiddle, room) + line.after;
        if (metrics.horizontalAdvance(fitted) <= width) return fitted;
    }
    return line.before + QStringLiteral("…") + line.after;
}
