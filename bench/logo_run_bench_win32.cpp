// logo_run_bench_win32 — the logo-run benchmark for the Windows build: a full
// 432 x 96 logo through the printer link on the Win32 serial layer, against
// the paced printer emulator reached as a COM port, compared with the least
// the protocol allows (the wire time of every request and reply byte, 10
// bits each, plus the 100 ms of silence that ends every transaction).
//
// Under Wine: scripts/bench-windows.sh starts the emulator for each rate.
// The port is FPLOGO_TEST_COM, the rate the one argument. Prints figures;
// never fails on them.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <comm.h>

#include "logo_pattern.h"
#include "printer_link.h"

namespace {

constexpr int Rows = 96;
constexpr const char* Password = "5281";
constexpr int ReplyBytes = 17;  // a reply without data
constexpr int RequestOverhead = 10;
constexpr double SilenceSeconds = 0.1;

int failures = 0;
void Collect(RetData& result) {
    if (result.Status != 0) ++failures;
}

}  // namespace

int main(int argc, char** argv) {
    const char* portText = std::getenv("FPLOGO_TEST_COM");
    const int port = portText != nullptr ? std::atoi(portText) : 0;
    const int baud = argc > 1 ? std::atoi(argv[1]) : 19200;
    if (port < 1) {
        std::fprintf(stderr, "logo_run_bench_win32: no printer port (FPLOGO_TEST_COM); run scripts/bench-windows.sh\n");
        return 1;
    }
    const int handle = OpenPort(port, baud);
    if (handle == -1) {
        std::fprintf(stderr, "OpenPort(COM%d) failed: Windows error %d\n", port, PortOpenError());
        return 1;
    }
    // How long a read that gets nothing really waits here: every transaction
    // ends with one.
    constexpr int EmptyReads = 5;
    const auto emptyStart = std::chrono::steady_clock::now();
    uint8_t byte;
    for (int i = 0; i < EmptyReads; ++i) comm::ReadByte(handle, &byte);
    const double emptyMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - emptyStart).count() / EmptyReads;

    double floorSeconds = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int row = 0; row < Rows; ++row) {
        const std::string pixels = HexText(PatternRow(row), "");
        LoadLogoRow(nullptr, Collect, 0, Password, row, pixels.c_str());
        const int requestBytes = RequestOverhead + static_cast<int>(std::strlen(Password)) + 1 +
                                 static_cast<int>(std::to_string(row).size()) + 1 + static_cast<int>(pixels.size());
        floorSeconds += (requestBytes + ReplyBytes) * 10.0 / baud + SilenceSeconds;
    }
    const double measured = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%7d  %10.3f  %9.3f  %6.4f  %14.2f  %s; an empty read waits %.1f ms\n", baud, measured, floorSeconds,
                measured / floorSeconds, (measured - floorSeconds) / Rows * 1000, failures ? "ROWS FAILED" : "all rows ok",
                emptyMs);
    return 0;
}
