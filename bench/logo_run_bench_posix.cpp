// logo_run_bench — how long a full 432 x 96 logo takes to program through the
// printer link, against the emulator with pacing on, compared with the least
// the protocol itself allows (full_logo_timing.h).
//
// Each rate runs in a child process of its own with its own emulator, since
// a process opens its port once. Prints figures; never fails on them.
#include <fcntl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "elapsed.h"
#include "emulator_process.h"
#include "logo_pattern.h"
#include "full_logo_timing.h"
#include "printer_link.h"

namespace {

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
    PrintLogoRun(stdout, RunFullLogo(baud), "");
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
    std::printf("Full logo: 96 rows of %zu hex digits, emulator with --pace\n", 2 * PatternRow(0).size());
    std::printf("A 100 ms tty read time-out (VTIME 1) lasts %.2f ms here.\n", TtyTimeoutMs());
    PrintLogoRunHeading(stdout);
    std::fflush(stdout);
    for (int baud : {9600, 19200, 57600, 115200}) {
        pid_t child = fork();
        if (child == 0) _exit(RunRate(baud));
        if (child > 0) waitpid(child, nullptr, 0);
    }
    return 0;
}
