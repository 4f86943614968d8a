// logo_run_bench_win32 — the logo-run benchmark for the Windows build: a full
// 432 x 96 logo through the printer link on the Win32 serial layer, against
// the paced printer emulator reached as a COM port, compared with the least
// the protocol allows (full_logo_timing.h).
//
// Under Wine: scripts/bench-windows.sh starts the emulator for each rate.
// The port is FPLOGO_TEST_COM, the rate the one argument. Prints figures;
// never fails on them.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <comm.h>
#include <os_error_text.h>

#include "full_logo_timing.h"
#include "printer_link.h"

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
        std::fprintf(
            stderr, "OpenPort(COM%d) failed: %s\n", port,
            errors::WindowsErrorText(PortOpenError(), static_cast<unsigned long>(PortOpenNativeError())).c_str());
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

    char remark[64];
    std::snprintf(remark, sizeof remark, "; an empty read waits %.1f ms", emptyMs);
    PrintLogoRun(stdout, RunFullLogo(baud), remark);
    return 0;
}
