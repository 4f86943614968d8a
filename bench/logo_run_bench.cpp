// logo_run_bench — how long a full 432 x 96 logo takes to program through the
// printer link, against the emulator with pacing on, compared with the least
// the protocol itself allows: the wire time of every request and reply byte
// (10 bits each) plus the 100 ms of silence that ends every transaction.
//
// Each rate runs in a child process of its own with its own emulator, since
// a process opens its port once. Prints figures; never fails on them.
#include <fcntl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "elapsed.h"
#include "emulator_process.h"
#include "logo_pattern.h"
#include "printer_link.h"

namespace {

constexpr int Rows = 96;
constexpr const char* Password = "5281";
constexpr int ReplyBytes = 17;  // a reply without data
constexpr int RequestOverhead = 10;
constexpr double SilenceSeconds = 0.1;

uint32_t lastStatus = 0;
int failures = 0;
void Collect(RetData& result) {
    lastStatus = result.Status;
    if (result.Status != 0) ++failures;
}

// One rate, in a child process: prints one line of figures.
int RunRate(int baud) {
    EmulatorProcess emulator({"--pace", "--baud", std::to_string(baud)}, EmulatorFiles::None);
    if (emulator.slavePath().empty()) return 1;  // EmulatorProcess has said why
    emulator.pointCom(1);
    if (OpenPort(1, baud) == -1) {
        std::fprintf(stderr, "OpenPort on %s failed: %s\n", emulator.slavePath().c_str(),
                     std::strerror(PortOpenError()));
        return 1;
    }

    double floorSeconds = 0;
    auto start = std::chrono::steady_clock::now();
    for (int row = 0; row < Rows; ++row) {
        std::string pixels = HexText(PatternRow(row), "");
        LoadLogoRow(nullptr, Collect, 0, Password, row, pixels.c_str());
        int requestBytes = RequestOverhead + static_cast<int>(std::strlen(Password)) + 1 +
                           static_cast<int>(std::to_string(row).size()) + 1 +
                           static_cast<int>(pixels.size());
        floorSeconds += (requestBytes + ReplyBytes) * 10.0 / baud + SilenceSeconds;
    }
    double measured = SecondsSince(start);

    std::printf("%7d  %10.3f  %9.3f  %6.4f  %14.2f  %s\n", baud, measured, floorSeconds,
                measured / floorSeconds, (measured - floorSeconds) / Rows * 1000,
                failures ? "ROWS FAILED" : "all rows ok");
    std::fflush(stdout);
    return 0;
}

// How long a read with the tty's 100 ms time-out (VMIN 0, VTIME 1) really
// waits on an idle pseudo-terminal here: the kernel counts it in clock ticks,
// and every transaction ends with one such read.
double TtyTimeoutMs() {
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return 0;
    int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    if (slave < 0) return 0;
    termios tio{};
    tcgetattr(slave, &tio);
    cfmakeraw(&tio);
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 1;
    tcsetattr(slave, TCSANOW, &tio);
    constexpr int Reads = 10;
    auto start = std::chrono::steady_clock::now();
    char byte;
    for (int i = 0; i < Reads; ++i)
        if (read(slave, &byte, 1) != 0) return 0;
    double ms = SecondsSince(start) * 1000;
    close(slave);
    close(master);
    return ms / Reads;
}

}  // namespace

int main() {
    std::printf("Full logo: %d rows of %zu hex digits, emulator with --pace\n", Rows, 2 * PatternRow(0).size());
    std::printf("A 100 ms tty read time-out (VTIME 1) lasts %.2f ms here.\n", TtyTimeoutMs());
    std::printf("   baud  measured s    floor s   ratio  excess ms/row  (goal: ratio <= 1.02)\n");
    std::fflush(stdout);
    for (int baud : {9600, 19200, 57600, 115200}) {
        pid_t child = fork();
        if (child == 0) _exit(RunRate(baud));
        if (child > 0) waitpid(child, nullptr, 0);
    }
    return 0;
}
