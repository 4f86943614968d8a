#include "progress.h"

#include "say.h"

#include <unistd.h>

namespace {

constexpr int RowsPerPlainLine = 10;
constexpr int BarWidth = 30;

// m:ss
QString Clock(qint64 ms) {
    const qint64 seconds = (ms + 500) / 1000;
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// What the rows left will take at the pace so far.
qint64 RemainingMs(int rows, int total, qint64 elapsedMs) { return rows > 0 ? elapsedMs * (total - rows) / rows : 0; }

// The terminal's line.
QString BarLine(int rows, int total, qint64 elapsedMs) {
    const int filled = total > 0 ? rows * BarWidth / total : BarWidth;
    return QStringLiteral("%1/%2 [%3%4] %5, осталось %6")
        .arg(rows, QString::number(total).size())
        .arg(total)
        .arg(QString(filled, QLatin1Char('#')), QString(BarWidth - filled, QLatin1Char('.')))
        .arg(Clock(elapsedMs), Clock(RemainingMs(rows, total, elapsedMs)));
}

// A line of a log.
QString PlainLine(int rows, int total, qint64 elapsedMs) {
    return QStringLiteral("отправлено строк: %1 из %2, прошло %3, осталось %4")
        .arg(rows)
        .arg(total)
        .arg(Clock(elapsedMs), Clock(RemainingMs(rows, total, elapsedMs)));
}

}  // namespace

Progress::Style Progress::StyleFor(bool quiet) {
    if (quiet) return Style::none;
    return ::isatty(STDERR_FILENO) ? Style::terminal : Style::lines;
}

Progress::Progress(Style style, int total) : style_(style), total_(total) { clock_.start(); }

void Progress::Rows(int rows) {
    switch (style_) {
    case Style::none: return;
    case Style::terminal:
        // Back to the line's start, the new text, and away with what is
        // left of a longer one.
        SayRaw(QStringLiteral("\r") + BarLine(rows, total_, clock_.elapsed()) + QStringLiteral("\033[K"));
        drawn_ = true;
        return;
    case Style::lines:
        if (rows % RowsPerPlainLine == 0 || rows == total_) Say(PlainLine(rows, total_, clock_.elapsed()));
        return;
    }
}

void Progress::Finish() {
    if (drawn_) SayRaw(QStringLiteral("\n"));
    drawn_ = false;
}
