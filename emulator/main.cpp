// fplogo-printer — a logo printer on a pseudo-terminal (or a real tty), for
// tests, for trying the tool without hardware, and for checking a logo before
// it goes to a real printer.
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "fplogo_version.h"
#include "line.h"
#include "options.h"
#include "request_log.h"
#include "server.h"

namespace {

int signalPipe[2] = {-1, -1};

void OnSignal(int) {
    int saved = errno;
    char byte = 1;
    [[maybe_unused]] ssize_t n = write(signalPipe[1], &byte, 1);
    errno = saved;
}

bool InstallSignals(std::string& error) {
    if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    signal(SIGPIPE, SIG_IGN);
    return true;
}

// Makes PATH a symlink to TARGET; a stale symlink left by an earlier run is
// replaced, anything else at PATH is left alone.
bool MakeLink(const std::string& path, const std::string& target, std::string& error) {
    struct stat st {};
    if (lstat(path.c_str(), &st) == 0) {
        if (!S_ISLNK(st.st_mode)) {
            error = path + " exists and is not a symlink; not replacing it";
            return false;
        }
        unlink(path.c_str());
    }
    if (symlink(target.c_str(), path.c_str()) != 0) {
        error = "cannot make symlink " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

// Removes the symlink only if it still points at our line.
void RemoveLink(const std::string& path, const std::string& target) {
    char buffer[PATH_MAX];
    ssize_t n = readlink(path.c_str(), buffer, sizeof buffer - 1);
    if (n < 0) return;
    buffer[n] = '\0';
    if (target == buffer) unlink(path.c_str());
}

int Fail(const std::string& why) {
    std::fprintf(stderr, "fplogo-printer: %s\n", why.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace emulator;
    Options options;
    std::string error;
    if (!ParseOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "fplogo-printer: %s\n%s", error.c_str(), UsageText);
        return 2;
    }
    if (options.help) {
        std::fputs(UsageText, stdout);
        return 0;
    }
    if (options.version) {
        std::printf("fplogo-printer %s\n", FPLOGO_VERSION);
        return 0;
    }
    if (!InstallSignals(error)) return Fail(error);

    if (!options.pngPath.empty()) {
        // Say so now rather than after the first row has been sent.
        std::filesystem::path dir = std::filesystem::path(options.pngPath).parent_path();
        if (dir.empty()) dir = ".";
        if (access(dir.c_str(), W_OK) != 0)
            return Fail("cannot write the PNG into " + dir.string() + ": " + std::strerror(errno));
    }
    if (options.pace) {
        // Paced bytes are timed in tens of microseconds; the default timer
        // slack of 50 us would blur that.
        prctl(PR_SET_TIMERSLACK, 1UL);
    }

    RequestLog log;
    if (!options.logPath.empty() && !log.Open(options.logPath, error)) return Fail(error);

    Line line;
    bool opened = !options.listen.empty()  ? OpenListener(options.listen, line, error)
                  : options.device.empty() ? OpenPseudoTerminal(line, error)
                                           : OpenDevice(options.device, options.baud, line, error);
    if (!opened) return Fail(error);
    if (!options.linkPath.empty() && !MakeLink(options.linkPath, line.path, error)) {
        CloseLine(line);
        return Fail(error);
    }

    std::printf("%s\n", line.path.c_str());
    std::fflush(stdout);
    std::fprintf(stderr, "fplogo-printer: serving %s%s%s\n", line.path.c_str(), options.linkPath.empty() ? "" : " via ",
                 options.linkPath.c_str());

    Server server(options, line, log, signalPipe[0]);
    int code = server.Run();

    CloseLine(line);
    if (!options.linkPath.empty()) RemoveLink(options.linkPath, line.path);
    return code;
}
