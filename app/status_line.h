// status_line.h — a line that names a device among words that must stay
// whole: "Подключено: COM1 → ДЕВАЙС, 19200 бод". The device names under
// /dev/serial/by-id/ run to a hundred characters; when the line does not fit
// its place, the device gives way in its middle, and the port and the rate
// (the part the operator acts on) stay whole.
#pragma once

#include <QString>

class QFontMetrics;

struct StatusLine {
    QString before;  // whole
    QString device;  // shortened in its middle when the line is too long
    QString after;   // whole
    QString Whole() const { return before + device + after; }
};

// "Подключено: COM<port> → <device>, <baud> бод"
StatusLine ConnectedStatus(int port, const QString& device, int baud);

// The line as it fits in `width` pixels written with `metrics`: whole when it
// fits, else with the device shortened by "…" in its middle.
QString FittedLine(const StatusLine& line, const QFontMetrics& metrics, int width);
