// progress.h — how far a programming run is, on stderr: on a terminal one line
// redrawn in place (rows sent of total, a bar, elapsed and remaining time);
// elsewhere (a log, a pipe) a plain line every 10 rows; with --quiet nothing.
#pragma once

#include <QElapsedTimer>
#include <QString>

class Progress {
public:
    enum class Style { none, terminal, lines };

    // The style for this process's stderr.
    static Style StyleFor(bool quiet);

    Progress(Style style, int total);

    // ROWS rows of the total have been sent.
    void Rows(int rows);
    // Ends the terminal's line so that what follows starts on a fresh one.
    void Finish();

private:
    Style style_;
    int total_;
    bool drawn_ = false;
    QElapsedTimer clock_;
};
