// How long "Найти принтер" takes when nothing answers: 8 ports, each a
// pseudo-terminal whose far end stays silent, at each of the 4 rates. The
// floor is 32 tries of 0.5 s of silence; the figure shows what opening,
// configuring and giving up each port adds. Prints figures, never fails.
#include "printer_search.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

int main() {
    constexpr int PortCount = 8;
    std::vector<int> masters;
    std::vector<printing::SearchPlace> places;
    for (int port = 1; port <= PortCount; ++port) {
        const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
            std::perror("posix_openpt");
            return 1;
        }
        masters.push_back(master);
        places.push_back({port, ::ptsname(master)});
    }
    for (int run = 1; run <= 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const printing::SearchOutcome outcome = printing::SearchPrinter(places, [] { return false; }, {});
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double floor = 0.5 * static_cast<double>(outcome.tried.size());
        std::printf("run %d: %zu tries, none answered, %.3f s (floor %.1f s, %.1f ms a try over it)\n", run,
                    outcome.tried.size(), seconds, floor,
                    1000.0 * (seconds - floor) / static_cast<double>(outcome.tried.size()));
    }
    for (const int master : masters) ::close(master);
    return 0;
}
