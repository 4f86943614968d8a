/*
 * Starts the emulator as a child process with its stdin and stdout on two pipes, and takes the
 * first line it prints as the slave path. After that each control line written to the child is
 * paired with the next line read back, so answers must be read in the order the commands went out.
 * All reading goes through readLine, which keeps surplus bytes in pending_ for the next call.
 * waitExit reaps the child and records that in exited_, which the destructor checks before it
 * sends a signal.
 */
#include "emulator_process.h"

#include "elapsed.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

constexpr int StartTimeoutMs = 5000;
constexpr int AnswerTimeoutMs = 5000;

}  // namespace

EmulatorProcess::EmulatorProcess(std::vector<std::string> extraArgs, EmulatorFiles files) {
    signal(SIGPIPE, SIG_IGN);  // a write to an emulator that died must not kill the test
    std::string pattern = (std::filesystem::temp_directory_path() / "fplogo-emu-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        ADD_FAILURE() << "mkdtemp: " << std::strerror(errno);
        return;
    }
    dir_ = pattern;

    std::vector<std::string> args = {FPLOGO_PRINTER_BIN};
    if (files == EmulatorFiles::PngAndLog) args.insert(args.end(), {"--png", pngPath(), "--log", logPath()});
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of args, which must not change or move before execv.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int in[2], out[2];
    // Close-on-exec drops the child's original pipe ends at execv, while the dup2 copies on stdin
    // and stdout stay open. Otherwise the emulator would hold the write end of its own stdin and
    // never see it end.
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return;
    }
    // fork and exec rather than posix_spawn, for the one thing the child must
    // do first: die with the test. A test process that is killed outright
    // runs no destructor, and the emulator would otherwise serve on for ever.
    pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the test died before prctl took effect, no signal would come; a changed parent
        // reveals that.
        if (getppid() != parent) _exit(127);
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    // errno is saved before the close calls can overwrite it.
    int rc = pid_ < 0 ? errno : 0;
    close(in[0]);
    // While the test held this write end, readLine could not see the end of the emulator's output.
    close(out[1]);
    toChild_ = in[1];
    fromChild_ = out[0];
    if (rc != 0) {
        pid_ = -1;
        ADD_FAILURE() << "cannot start " << argv[0] << ": " << std::strerror(rc);
        return;
    }
    if (!readLine(slavePath_, StartTimeoutMs) || slavePath_.empty())
        ADD_FAILURE() << "fplogo-printer printed no line path within " << StartTimeoutMs << " ms";
}

EmulatorProcess::~EmulatorProcess() {
    // A reaped pid may already belong to another process, so it must not be signalled.
    if (pid_ > 0 && !exited_) {
        kill(pid_, SIGTERM);
        if (!waitExit(5000)) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status_, 0);
        }
    }
    if (toChild_ >= 0) close(toChild_);
    if (fromChild_ >= 0) close(fromChild_);
    if (!dir_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
}

void EmulatorProcess::pointCom(int n) const {
    setenv(("FPLOGO_COM" + std::to_string(n)).c_str(), slavePath_.c_str(), 1);
}

// The time limit covers the whole line, not each read. If "ok\nok ro" arrives at once, this call
// returns "ok" and "ok ro" waits for its remainder.
bool EmulatorProcess::readLine(std::string& line, int timeoutMs) {
    auto start = std::chrono::steady_clock::now();
    for (;;) {
        size_t newline = pending_.find('\n');
        if (newline != std::string::npos) {
            line = pending_.substr(0, newline);
            pending_.erase(0, newline + 1);
            return true;
        }
        int left = timeoutMs - MillisecondsSince(start);
        if (left <= 0 || fromChild_ < 0) return false;
        pollfd fd{fromChild_, POLLIN, 0};
        int ready = poll(&fd, 1, left);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        char buffer[512];
        ssize_t n = read(fromChild_, buffer, sizeof buffer);
        if (n <= 0) return false;  // the emulator closed its stdout: it has gone
        pending_.append(buffer, static_cast<size_t>(n));
    }
}

bool EmulatorProcess::control(const std::string& line) {
    // Cleared first, so that state() returns "" rather than an old answer when the exchange fails.
    lastAnswer_.clear();
    if (toChild_ < 0) return false;
    std::string text = line + "\n";
    if (write(toChild_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return false;
    if (!readLine(lastAnswer_, AnswerTimeoutMs)) return false;
    return lastAnswer_.rfind("ok", 0) == 0;
}

void EmulatorProcess::closeControl() {
    if (toChild_ >= 0) close(toChild_);
    toChild_ = -1;
}

std::string EmulatorProcess::state() {
    control("state");
    return lastAnswer_;
}

// Gives an empty list when there is no log file, as with EmulatorFiles::None.
std::vector<std::string> EmulatorProcess::logLines() const {
    std::vector<std::string> lines;
    std::ifstream file(logPath());
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

bool EmulatorProcess::waitExit(int timeoutMs) {
    if (pid_ <= 0) return false;
    // waitpid reports an exit only once, so later calls rely on the flag.
    if (exited_) return true;
    auto start = std::chrono::steady_clock::now();
    for (;;) {
        // Checked before the time limit, so a timeout of 0 still notices a child that has exited.
        pid_t done = waitpid(pid_, &status_, WNOHANG);
        if (done == pid_) {
            exited_ = true;
            return true;
        }
        if (done < 0 && errno != EINTR) return false;
        if (MillisecondsSince(start) >= timeoutMs) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}
