// transaction_steps_bench_win32 — where a logo row's time goes on the Win32
// serial layer: each step of the link's transaction (drain, purge, write, the
// wait for the first reply byte, the rest of the reply with the empty read
// that ends it) timed on its own, against the paced emulator on a COM port,
// and compared with the wire time of the row's bytes. The row's data and
// frame are the link's own, and so are the reading of the reply and the rule
// of where it ends; a row the printer does not confirm ends the run.
//
// Under Wine: scripts/bench-windows.sh starts the emulator for each rate.
// The port is FPLOGO_TEST_COM; the arguments are the rate and the rows.
// Prints figures; never fails on them.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <comm.h>
#include <os_error_text.h>

#include "link_state.h"
#include "logo_pattern.h"

namespace {

constexpr int ReplyBytes = 17;            // a reply without data
constexpr const char* Password = "5281";  // the emulator's when it is given none

double NowMs() {
    LARGE_INTEGER frequency, counter;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

struct Steps {
    double drain = 0, purge = 0, write = 0, firstByte = 0, rest = 0, wire = 0;
};

}  // namespace

int main(int argc, char** argv) {
    using namespace link_internal;
    const char* portText = std::getenv("FPLOGO_TEST_COM");
    const int port = portText != nullptr ? std::atoi(portText) : 0;
    const int baud = argc > 1 ? std::atoi(argv[1]) : 19200;
    const int rows = argc > 2 ? std::atoi(argv[2]) : 20;
    if (port < 1 || rows < 1 || rows > 96) {
        std::fprintf(stderr, "transaction_steps_bench_win32: no printer port (FPLOGO_TEST_COM) or rows not 1..96; "
                             "run scripts/bench-windows.sh\n");
        return 1;
    }
    if (OpenPort(port, baud) == -1) {
        std::fprintf(
            stderr, "OpenPort(COM%d) failed: %s\n", port,
            errors::WindowsErrorText(PortOpenError(), static_cast<unsigned long>(PortOpenNativeError())).c_str());
        return 1;
    }

    Steps sum;
    for (int row = 0; row < rows; ++row) {
        char data[LogoRowDataSize];
        if (ComposeLogoRowData(Password, row, HexText(PatternRow(row), "").c_str(), data) < 0) {
            std::fprintf(stderr, "row %d: the data do not fit one frame\n", row);
            return 1;
        }
        uint8_t frame[FrameBufferSize];
        const int32_t length = BeginTransaction(0, LogoRowCommand, data, frame);
        const double start = NowMs();
        comm::Drain(PortHandle);
        const double drained = NowMs();
        comm::Purge(PortHandle);
        const double purged = NowMs();
        comm::WriteAll(PortHandle, frame, static_cast<std::size_t>(length));
        const double written = NowMs();
        // The first byte read as the link reads every byte; the rest, and the
        // silence that ends the reply, by the link's own wait.
        bool byteCame = false;
        for (int empty = 0; !byteCame && empty < MaxEmptyReads; ++empty) byteCame = ReadReplyByte() == 1;
        const double first = NowMs();
        if (byteCame) WaitForReply(MaxEmptyReads, AbandonedReply::Stands);
        const double ended = NowMs();
        DecodeReply();
        ReplyFrame.LinkReady = 1;
        if (!byteCame || LinkResult.Status != 0) {
            std::fprintf(stderr, "row %d: not confirmed (status %08lx)\n", row,
                         static_cast<unsigned long>(LinkResult.Status));
            return 1;
        }
        sum.drain += drained - start;
        sum.purge += purged - drained;
        sum.write += written - purged;
        sum.firstByte += first - written;
        sum.rest += ended - first;
        sum.wire += (length + ReplyBytes) * 10000.0 / baud;
    }
    std::printf("%7d  drain %.2f  purge %.2f  write %.2f  first byte %.2f  rest of reply and its ending read %.2f"
                "  (ms a row; wire %.2f)\n",
                baud, sum.drain / rows, sum.purge / rows, sum.write / rows, sum.firstByte / rows, sum.rest / rows,
                sum.wire / rows);
    return 0;
}
