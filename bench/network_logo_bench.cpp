// network_logo_bench — a full logo through ser2net's RFC 2217 port (in front
// of the paced emulator's pseudo-terminal) against the same logo sent to that
// pseudo-terminal directly, at 19200 and 115200 baud, in one run.
//
// Each measurement runs in a child process of its own, since a process opens
// its port once. Everything stays on 127.0.0.1. Prints figures; never fails on
// them.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "emulator_process.h"
#include "full_logo_timing.h"
#include "printer_link.h"
#include "ser2net_process.h"

namespace {

// Writes the measured seconds to FD; 1 when the port did not open.
int Measure(int baud, int way, int fd) {
    EmulatorProcess emulator({"--pace", "--baud", std::to_string(baud)}, EmulatorFiles::None);
    if (emulator.slavePath().empty()) return 1;
    char folder[] = "/tmp/fplogo-network-bench-XXXXXX";
    if (::mkdtemp(folder) == nullptr) return 1;
    // ser2net's own line at another rate: the rate is set over the network.
    // ser2net waits a little after each character it receives before it
    // sends (chardelay, on by default): measured both ways.
    Ser2net server(folder, emulator.slavePath(), Ser2net::Accepter::Rfc2217, baud == 19200 ? 9600 : 19200,
                   way == 2 ? "chardelay: false" : "");
    const std::string device = way == 0 ? emulator.slavePath() : server.rfc2217();
    if (OpenDevicePort(device.c_str(), baud) == -1) {
        std::fprintf(stderr, "%s did not open (error %d)\n", device.c_str(), PortOpenError());
        return 1;
    }
    const LogoRunFigures figures = RunFullLogo(baud);
    if (figures.failedRows != 0) std::fprintf(stderr, "%s: %d rows failed\n", device.c_str(), figures.failedRows);
    [[maybe_unused]] const ssize_t written = ::write(fd, &figures.measuredSeconds, sizeof figures.measuredSeconds);
    server.Stop();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}

// WAY: 0 the pseudo-terminal directly, 1 ser2net as it comes, 2 ser2net without chardelay.
double InChild(int baud, int way) {
    int ends[2];
    if (::pipe(ends) != 0) return 0;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        ::_exit(Measure(baud, way, ends[1]));
    }
    ::close(ends[1]);
    double seconds = 0;
    if (::read(ends[0], &seconds, sizeof seconds) != sizeof seconds) seconds = 0;
    ::close(ends[0]);
    ::waitpid(child, nullptr, 0);
    return seconds;
}

}  // namespace

int main() {
    std::printf("Full logo (96 rows), emulator with --pace; ser2net with RFC 2217 on 127.0.0.1\n");
    std::printf("%8s  %10s  %11s  %7s  %22s  %7s\n", "baud", "direct, s", "ser2net, s", "ratio",
                "ser2net chardelay off, s", "ratio");
    std::fflush(stdout);
    for (const int baud : {19200, 115200}) {
        const double direct = InChild(baud, 0);
        const double network = InChild(baud, 1);
        const double quick = InChild(baud, 2);
        const double base = direct > 0 ? direct : 1;
        std::printf("%8d  %10.2f  %11.2f  %6.3fx  %22.2f  %6.3fx\n", baud, direct, network, network / base, quick,
                    quick / base);
        std::fflush(stdout);
    }
    return 0;
}
