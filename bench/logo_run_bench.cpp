// logo_run_bench — how long a full 432 x 96 logo takes to program through the
// printer link, against the emulator with pacing on, compared with the least
// the protocol itself allows: the wire time of every request and reply byte
// (10 bits each) plus the 100 ms of silence that ends every transaction.
//
// Each rate runs in a child process of its own with its own emulator, since
// a process opens its port once. Prints figures; never fails on them.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "printer_link.h"

extern char** environ;

namespace {

constexpr int Rows = 96;
constexpr int RowBytes = 54;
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

std::string RowHex(int row) {
    std::string text;
    char pair[3];
    for (int c = 0; c < RowBytes; ++c) {
        auto byte = static_cast<unsigned>(((row * RowBytes + c) * 37 + (row ^ c)) & 0xFF);
        std::snprintf(pair, sizeof pair, "%02X", byte);
        text += pair;
    }
    return text;
}

// Starts the emulator; returns its pid and the slave path, or -1.
pid_t StartEmulator(int baud, std::string& slave) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return -1;
    std::string rate = std::to_string(baud);
    std::vector<std::string> args = {FPLOGO_PRINTER_BIN, "--pace", "--baud", rate};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        return -1;
    }
    char c;
    pollfd p{out[0], POLLIN, 0};
    while (poll(&p, 1, 5000) > 0 && read(out[0], &c, 1) == 1 && c != '\n') slave += c;
    close(out[0]);
    return slave.empty() ? -1 : pid;
}

// One rate, in a child process: prints one line of figures.
int RunRate(int baud) {
    std::string slave;
    pid_t emulator = StartEmulator(baud, slave);
    if (emulator < 0) {
        std::fprintf(stderr, "cannot start %s\n", FPLOGO_PRINTER_BIN);
        return 1;
    }
    setenv("FPLOGO_COM1", slave.c_str(), 1);
    if (OpenPort(1, baud) == -1) {
        std::fprintf(stderr, "OpenPort on %s failed\n", slave.c_str());
        kill(emulator, SIGTERM);
        return 1;
    }

    double floorSeconds = 0;
    auto start = std::chrono::steady_clock::now();
    for (int row = 0; row < Rows; ++row) {
        std::string pixels = RowHex(row);
        LoadLogoRow(nullptr, Collect, 0, Password, row, pixels.c_str());
        int requestBytes = RequestOverhead + static_cast<int>(std::strlen(Password)) + 1 +
                           static_cast<int>(std::to_string(row).size()) + 1 +
                           static_cast<int>(pixels.size());
        floorSeconds += (requestBytes + ReplyBytes) * 10.0 / baud + SilenceSeconds;
    }
    double measured = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::printf("%7d  %10.3f  %9.3f  %6.4f  %14.2f  %s\n", baud, measured, floorSeconds,
                measured / floorSeconds, (measured - floorSeconds) / Rows * 1000,
                failures ? "ROWS FAILED" : "all rows ok");
    std::fflush(stdout);
    kill(emulator, SIGTERM);
    waitpid(emulator, nullptr, 0);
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
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    close(slave);
    close(master);
    return ms / Reads;
}

}  // namespace

int main() {
    std::printf("Full logo: %d rows of %d hex digits, emulator with --pace\n", Rows, 2 * RowBytes);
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
