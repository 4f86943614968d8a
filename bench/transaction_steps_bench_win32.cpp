// transaction_steps_bench_win32 — where a logo row's time goes on the Win32
// serial layer: each step of the link's transaction (drain, purge, write, the
// wait for the first reply byte, the rest of the reply, the empty read that
// ends it) timed on its own, against the paced emulator on a COM port, and
// compared with the wire time of the row's bytes.
//
// Under Wine: scripts/bench-windows.sh starts the emulator for each rate.
// The port is FPLOGO_TEST_COM; the arguments are the rate and the rows.
// Prints figures; never fails on them.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <comm.h>

#include "link_state.h"
#include "logo_pattern.h"

namespace {

constexpr int32_t LogoRowCommand = 115;
constexpr int ReplyBytes = 17;  // a reply without data
constexpr uint8_t Terminator = 0x03;

double NowMs() {
    LARGE_INTEGER frequency, counter;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

struct Steps {
    double drain = 0, purge = 0, write = 0, firstByte = 0, rest = 0, endingRead = 0, wire = 0;
    int reads = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const char* portText = std::getenv("FPLOGO_TEST_COM");
    const int port = portText != nullptr ? std::atoi(portText) : 0;
    const int baud = argc > 1 ? std::atoi(argv[1]) : 19200;
    const int rows = argc > 2 ? std::atoi(argv[2]) : 20;
    if (port < 1 || rows < 1) {
        std::fprintf(
            stderr, "transaction_steps_bench_win32: no printer port (FPLOGO_TEST_COM); run scripts/bench-windows.sh\n");
        return 1;
    }
    char name[32];
    std::snprintf(name, sizeof name, "\\\\.\\COM%d", port);
    const int fd = comm::Open(name);
    if (fd < 0 || !comm::SetLine(fd, baud) || !comm::SetReadTimeout(fd)) {
        std::fprintf(stderr, "COM%d: Windows error %d\n", port, comm::LastError());
        return 1;
    }
    comm::Purge(fd);

    Steps sum;
    for (int row = 0; row < rows; ++row) {
        const std::string data = "5281;" + std::to_string(row) + ";" + HexText(PatternRow(row), "");
        uint8_t frame[link_internal::FrameBufferSize];
        const int32_t length = link_internal::BuildRequestFrame(LogoRowCommand, data.c_str(), frame);
        const double start = NowMs();
        comm::Drain(fd);
        const double drained = NowMs();
        comm::Purge(fd);
        const double purged = NowMs();
        comm::WriteAll(fd, frame, static_cast<std::size_t>(length));
        const double written = NowMs();
        double first = 0, last = 0;
        bool ended = false;
        for (int emptyReads = 0; emptyReads < 50;) {
            uint8_t byte;
            const int got = comm::ReadByte(fd, &byte);
            const double now = NowMs();
            ++sum.reads;
            if (got == 1) {
                if (first == 0) first = now;
                last = now;
                ended = ended || byte == Terminator;
                continue;
            }
            if (ended) {
                sum.endingRead += now - last;
                break;
            }
            ++emptyReads;
        }
        if (!ended) {
            std::fprintf(stderr, "row %d: no whole reply\n", row);
            return 1;
        }
        sum.drain += drained - start;
        sum.purge += purged - drained;
        sum.write += written - purged;
        sum.firstByte += first - written;
        sum.rest += last - first;
        sum.wire += (length + ReplyBytes) * 10000.0 / baud;
    }
    std::printf("%7d  drain %.2f  purge %.2f  write %.2f  first byte %.2f  rest of reply %.2f  ending read %.2f"
                "  (ms a row; wire %.2f, reads a row %.1f)\n",
                baud, sum.drain / rows, sum.purge / rows, sum.write / rows, sum.firstByte / rows, sum.rest / rows,
                sum.endingRead / rows, sum.wire / rows, static_cast<double>(sum.reads) / rows);
    return 0;
}
