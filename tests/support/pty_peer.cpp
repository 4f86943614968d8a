/*
 * Plays a scripted device on the master side of a pseudo-terminal. The constructor opens it and
 * publishes the other side's path in the environment; steps are then queued, Start runs them in a
 * thread, and Finish joins that thread and returns the problems found. The steps, the problems and
 * the descriptor have no lock, so steps are added before Start and results read only through
 * Finish. A mismatch is noted and the script goes on, so one run can report several problems.
 */
#include "pty_peer.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <unistd.h>

namespace {

constexpr int ExpectTimeoutMs = 10000;  // far beyond any wait of the link

std::string Errno(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

}  // namespace

PtyPeer::PtyPeer(int port) {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    // The other side cannot be opened until grantpt and unlockpt have succeeded.
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
        throw std::runtime_error(Errno("pseudo-terminal"));
    char name[PATH_MAX];
    if (::ptsname_r(master_, name, sizeof name) != 0) throw std::runtime_error(Errno("ptsname"));
    devicePath_ = name;
    // Has to be set before the link opens the port. A later peer with the same number replaces the
    // value.
    const std::string variable = "FPLOGO_COM" + std::to_string(port);
    ::setenv(variable.c_str(), devicePath_.c_str(), 1);
}

PtyPeer::~PtyPeer() {
    // Joined before closing, as the script still uses the descriptor; destroying a std::thread
    // that is still joinable would end the program.
    if (thread_.joinable()) thread_.join();
    if (master_ >= 0) ::close(master_);
}

PtyPeer& PtyPeer::Add(Step::Kind kind, Bytes bytes, Duration duration, std::size_t count,
                      std::function<void()> action) {
    // The step owns its bytes and action, so the caller's may go before the script runs.
    steps_.push_back(Step{kind, std::move(bytes), duration, count, std::move(action)});
    return *this;
}

PtyPeer& PtyPeer::Expect(Bytes bytes) { return Add(Step::Expect, std::move(bytes)); }
PtyPeer& PtyPeer::Send(Bytes bytes) { return Add(Step::Send, std::move(bytes)); }
PtyPeer& PtyPeer::SendSlowly(Bytes bytes, Duration gap) { return Add(Step::SendSlowly, std::move(bytes), gap); }
PtyPeer& PtyPeer::Pause(Duration duration) { return Add(Step::Pause, {}, duration); }
PtyPeer& PtyPeer::ExpectSilence(Duration duration) { return Add(Step::ExpectSilence, {}, duration); }
PtyPeer& PtyPeer::Stream(uint8_t byte, std::size_t count) { return Add(Step::Stream, {byte}, {}, count); }
PtyPeer& PtyPeer::HangUp() { return Add(Step::HangUp); }
PtyPeer& PtyPeer::Call(std::function<void()> action) { return Add(Step::Call, {}, {}, 0, std::move(action)); }

void PtyPeer::WriteNow(const Bytes& bytes) {
    if (::write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        throw std::runtime_error(Errno("write"));
}

void PtyPeer::Start() {
    thread_ = std::thread([this] { Run(); });
}

std::string PtyPeer::Finish() {
    if (thread_.joinable()) thread_.join();
    if (master_ >= 0) {
        pollfd p{master_, POLLIN, 0};
        // A zero timeout takes only what has already arrived. POLLIN is checked because poll also
        // returns 1 for a mere hang-up.
        if (::poll(&p, 1, 0) == 1 && (p.revents & POLLIN)) {
            uint8_t extra[512];
            const ssize_t got = ::read(master_, extra, sizeof extra);
            if (got > 0) Fail("unexpected bytes from the link: " + HexText(Bytes(extra, extra + got)));
        }
    }
    // The terminal stays open, so more steps and another Start can follow on the same connection.
    steps_.clear();
    std::string problems;
    problems.swap(problems_);
    return problems;
}

void PtyPeer::Fail(const std::string& problem) {
    if (!problems_.empty()) problems_ += "; ";
    problems_ += problem;
}

void PtyPeer::RunExpect(const Bytes& expected) {
    Bytes got;
    // One deadline covers the whole step, so bytes trickling in do not extend it.
    const auto deadline = std::chrono::steady_clock::now() + Duration(ExpectTimeoutMs);
    while (got.size() < expected.size()) {
        const auto left = std::chrono::duration_cast<Duration>(deadline - std::chrono::steady_clock::now());
        pollfd p{master_, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) != 1) break;
        uint8_t buffer[512];
        // Reads no more than is still missing: with 3 of 5 bytes here, at most 2. Whatever follows
        // stays queued for the next step or for Finish.
        const ssize_t n = ::read(master_, buffer, std::min(sizeof buffer, expected.size() - got.size()));
        if (n <= 0) break;
        got.insert(got.end(), buffer, buffer + n);
    }
    // A timeout, a hang-up and wrong bytes all end here, so the message shows how much did arrive.
    if (got != expected) Fail("expected " + HexText(expected) + ", got " + HexText(got));
}

void PtyPeer::Run() {
    for (const Step& step : steps_) {
        switch (step.kind) {
        case Step::Expect: RunExpect(step.bytes); break;
        case Step::Send: WriteNow(step.bytes); break;
        case Step::SendSlowly:
            for (std::size_t i = 0; i < step.bytes.size(); ++i) {
                // The gap lies between bytes only: 3 bytes make 2 gaps, with none before the first
                // or after the last.
                if (i > 0) std::this_thread::sleep_for(step.duration);
                WriteNow({step.bytes[i]});
            }
            break;
        // Nothing is read meanwhile; bytes that arrive wait for the next step that reads.
        case Step::Pause: std::this_thread::sleep_for(step.duration); break;
        case Step::ExpectSilence: {
            pollfd p{master_, POLLIN, 0};
            // Bytes queued before this step count as well, since poll reports them at once. They
            // are read out, so the next Expect does not see them.
            if (::poll(&p, 1, static_cast<int>(step.duration.count())) == 1 && (p.revents & POLLIN)) {
                uint8_t buffer[512];
                const ssize_t n = ::read(master_, buffer, sizeof buffer);
                Fail("expected silence, got " + HexText(Bytes(buffer, buffer + std::max<ssize_t>(n, 0))));
            }
            break;
        }
        case Step::Stream: {
            // Written in small pieces so that the link never sees a pause;
            // stops when the link has not read for a second.
            const Bytes piece(64, step.bytes[0]);
            std::size_t streamed = 0;
            while (streamed < step.count) {
                pollfd p{master_, POLLOUT, 0};
                // Waiting for room first keeps write from blocking forever on a full terminal,
                // which would leave Finish stuck in its join.
                if (::poll(&p, 1, 1000) != 1) break;
                // The last piece is cut to fit: a count of 100 goes out as 64 and 36.
                const std::size_t n = std::min(piece.size(), step.count - streamed);
                const ssize_t written = ::write(master_, piece.data(), n);
                if (written <= 0) break;
                streamed += static_cast<std::size_t>(written);
            }
            break;
        }
        case Step::HangUp:
            ::close(master_);
            // Marks the descriptor as closed, so Finish and the destructor neither poll nor close
            // a number the system may have reused.
            master_ = -1;
            break;
        // The script waits for the action to return before its next step.
        case Step::Call: step.action(); break;
        }
    }
}
