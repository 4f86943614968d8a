/*
 * Starts the tool with fork and execv, its standard streams on pipes or a pseudo-terminal, and
 * gathers its output until it ends. The constructor writes all input before the fork; wait() then
 * drains both outputs side by side, so that a full pipe cannot block the tool, and reaps it. A
 * pid_ above 0 marks a child not yet reaped, and the destructor kills such a child.
 */
#include "cli_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

// The slave end of a fresh pseudo-terminal; its master end in MASTER.
int OpenTerminal(int& master) {
    master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    char name[PATH_MAX];
    // ptsname_r returns an error number, not -1, so each call is tested against 0. The slave can
    // be opened only after grantpt and unlockpt.
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0 || ::ptsname_r(master, name, sizeof name) != 0)
        return -1;
    return ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
}

// Reads what is there, and closes FD once the writing end has gone (a
// terminal's master says so with EIO).
void Drain(int& fd, std::string& into) {
    char buffer[4096];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
        into.append(buffer, static_cast<size_t>(n));
        return;
    }
    // An interrupted read says nothing about the other end, so the descriptor stays open for the
    // next round.
    if (n < 0 && errno == EINTR) return;
    ::close(fd);
    fd = -1;
}

}  // namespace

const char* CliProgramPath() { return FPLOGO_CLI_BIN; }

CliProcess::CliProcess(const std::vector<std::string>& arguments, const Setup& setup) {
    std::vector<std::string> args = {CliProgramPath()};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of args, which must not be changed or moved until
    // execv.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int in[2], out[2], err[2];
    // Close-on-exec keeps the tool from inheriting spare pipe ends; a write end of its own stdin
    // would keep it from ever seeing the end of input. The copies dup2 makes do not carry the
    // flag.
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return;
    }
    if (setup.stderrOnTerminal) {
        err[1] = OpenTerminal(err[0]);
    } else if (::pipe2(err, O_CLOEXEC) != 0) {
        err[1] = -1;
    }
    if (err[1] < 0) {
        ADD_FAILURE() << "stderr: " << std::strerror(errno);
        return;
    }
    // A pipe holds far more than any password or control input a test gives.
    if (!setup.input.empty() &&
        ::write(in[1], setup.input.data(), setup.input.size()) != static_cast<ssize_t>(setup.input.size()))
        ADD_FAILURE() << "stdin: " << std::strerror(errno);
    ::close(in[1]);

    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives a test killed outright
        // The death signal is not sent for a parent that died before prctl ran; a changed parent
        // id reveals that case.
        if (::getppid() != parent) ::_exit(127);
        // putenv keeps the pointer instead of copying, which is fine as the strings live until
        // execv. With glibc a name without '=' removes the variable.
        for (const std::string& variable : setup.environment) ::putenv(const_cast<char*>(variable.c_str()));
        ::dup2(setup.input.empty() ? ::open("/dev/null", O_RDONLY) : in[0], STDIN_FILENO);
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        // Both the blocked mask and a pending signal survive execv, so the signal waits for the
        // tool to unblock it.
        if (setup.pendingSignal != 0) {
            sigset_t pending;
            sigemptyset(&pending);
            sigaddset(&pending, setup.pendingSignal);
            ::sigprocmask(SIG_BLOCK, &pending, nullptr);
            ::raise(setup.pendingSignal);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    out_ = out[0];
    err_ = err[0];
    if (pid_ < 0) ADD_FAILURE() << "fork: " << std::strerror(errno);
}

CliProcess::~CliProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) ::close(out_);
    if (err_ >= 0) ::close(err_);
}

void CliProcess::signal(int number) const {
    if (pid_ > 0) ::kill(pid_, number);
}

CliRun CliProcess::wait(int timeoutMs) {
    CliRun run;
    if (pid_ <= 0) return run;
    // One deadline covers both the reading and the wait for the exit.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // Both ends close when the tool exits; poll passes over a closed (-1) one.
    while ((out_ >= 0 || err_ >= 0) && std::chrono::steady_clock::now() < deadline) {
        pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
        // The 50 ms limit brings the loop back to check the deadline even when the tool stays
        // silent.
        if (::poll(fds, 2, 50) <= 0) continue;
        // Any event counts, not just POLLIN: a hang-up without data must also reach Drain, which
        // then closes the descriptor.
        if (fds[0].revents) Drain(out_, run.out);
        if (fds[1].revents) Drain(err_, run.err);
    }
    int status = 0;
    bool exited = false;
    // Closed outputs do not mean an ended process, so the exit is polled for separately.
    while (!(exited = ::waitpid(pid_, &status, WNOHANG) == pid_) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!exited) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
        ADD_FAILURE() << "fplogo-cli did not end within " << timeoutMs << " ms";
    }
    run.finished = exited;
    // The pid is reaped and may be reused by the system, so signal() and the destructor must no
    // longer use it.
    pid_ = -1;
    // A tool ended by SIGKILL, signal 9, gives 128 + 9 = 137.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

CliRun RunCli(const std::vector<std::string>& arguments, const CliProcess::Setup& setup) {
    return CliProcess(arguments, setup).wait();
}
