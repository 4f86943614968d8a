// full_logo_timing.h — a full logo's run timed, for the logo-run benchmark
// on Linux and on Windows alike: a full 432 x 96 logo through the printer link on the port it has
// open, against the least the protocol itself allows (the wire time of every
// request and reply byte, 10 bits each, plus the 100 ms of silence that ends
// every transaction).
#pragma once

#include <cstdio>

struct LogoRunFigures {
    int baud;
    double measuredSeconds;
    double floorSeconds;
    int failedRows;
};

// Sends the 96 rows of the test pattern on the link's open port.
LogoRunFigures RunFullLogo(int baud);

// The heading of the figures' table, and one line of it; REMARK follows the
// line's own verdict ("" for none).
void PrintLogoRunHeading(std::FILE* out);
void PrintLogoRun(std::FILE* out, const LogoRunFigures& figures, const char* remark);
