/*
 * Times the sending of one full logo, row by row, and adds up beside it the least time the same
 * bytes could take at that rate. Replies reach Collect, which counts the failures; the print
 * functions turn the figures into a table. The link's port must already be open at the rate passed
 * in, which here only enters the arithmetic.
 */
#include "full_logo_timing.h"

#include <chrono>
#include <cstring>
#include <string>

#include "logo_pattern.h"
#include "printer_link.h"

namespace {

constexpr int Rows = 96;
constexpr const char* Password = "5281";
constexpr int ReplyBytes = 17;  // a reply without data
constexpr int RequestOverhead = 10;
constexpr double SilenceSeconds = 0.1;

// Shared with Collect, which receives nothing but the reply; RunFullLogo resets it, so runs must
// not overlap.
int failures = 0;
void Collect(RetData& result) {
    if (result.Status != 0) ++failures;
}

}  // namespace

LogoRunFigures RunFullLogo(int baud) {
    failures = 0;
    double floorSeconds = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int row = 0; row < Rows; ++row) {
        const std::string pixels = HexText(PatternRow(row), "");
        LoadLogoRow(nullptr, Collect, 0, Password, row, pixels.c_str());
        // With 108 hex digits, row 7 makes 10 + 4 + 1 + 1 + 1 + 108 = 125 bytes; from row 10 on,
        // one more.
        const int requestBytes = RequestOverhead + static_cast<int>(std::strlen(Password)) + 1 +
                                 static_cast<int>(std::to_string(row).size()) + 1 + static_cast<int>(pixels.size());
        // Those 125 bytes at 19200 baud: 142 * 10 / 19200 + 0.1, about 0.174 s.
        floorSeconds += (requestBytes + ReplyBytes) * 10.0 / baud + SilenceSeconds;
    }
    const double measured = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return {baud, measured, floorSeconds, failures};
}

void PrintLogoRunHeading(std::FILE* out) {
    std::fprintf(out, "   baud  measured s    floor s   ratio  excess ms/row  (goal: ratio <= 1.02)\n");
}

void PrintLogoRun(std::FILE* out, const LogoRunFigures& figures, const char* remark) {
    // Excess is spread over the rows: 0.96 s above the floor shows as 10 ms per row.
    std::fprintf(out, "%7d  %10.3f  %9.3f  %6.4f  %14.2f  %s%s\n", figures.baud, figures.measuredSeconds,
                 figures.floorSeconds, figures.measuredSeconds / figures.floorSeconds,
                 (figures.measuredSeconds - figures.floorSeconds) / Rows * 1000,
                 figures.failedRows ? "ROWS FAILED" : "all rows ok", remark);
    std::fflush(out);
}
