#include "server.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "logo_png.h"

namespace emulator {

namespace {

using namespace std::chrono_literals;

// A frame whose bytes stop coming for this long is given up.
constexpr auto FrameStallLimit = 1000ms;
// A busy printer sends 16h this often while it works.
constexpr auto BusyInterval = 60ms;

// Junk for the noise and stream faults: every byte but 01h, 03h and 15h.
uint8_t JunkByte(unsigned& state) {
    for (;;) {
        state = state * 1103515245u + 12345u;
        auto byte = static_cast<uint8_t>(state >> 16);
        if (byte != Preamble && byte != Terminator && byte != Nak) return byte;
    }
}

void Say(const std::string& text) { std::fprintf(stderr, "fplogo-printer: %s\n", text.c_str()); }

LogVerdict Logged(Verdict verdict) {
    switch (verdict) {
    case Verdict::Ok: return LogVerdict::Ok;
    case Verdict::SyntaxError: return LogVerdict::SyntaxError;
    case Verdict::NotAllowed: return LogVerdict::NotAllowed;
    case Verdict::InvalidCommand: return LogVerdict::InvalidCommand;
    }
    return LogVerdict::InvalidCommand;
}

void Answer(const std::string& text) {
    std::string line = text + "\n";
    // stdout may be a pipe whose reader is gone; SIGPIPE is ignored, so the
    // failed write is simply dropped.
    if (write(STDOUT_FILENO, line.data(), line.size()) < 0 && errno != EPIPE) std::perror("fplogo-printer: stdout");
}

}  // namespace

Server::Server(const Options& options, Line& line, RequestLog& log, int signalFd)
    : options_(options),
      line_(line),
      log_(log),
      signalFd_(signalFd),
      printer_(options.password),
      byteTime_(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(options.pace ? 10.0 / options.baud : 0.0))) {
    std::string ignored;  // ParseOptions has refused every spec that does not apply
    for (const std::string& spec : options.faults) faults_.Apply(spec, ignored);
}

std::string Server::Control(const std::string& line) {
    if (line.rfind("fault ", 0) == 0) {
        std::string why;
        if (!faults_.Apply(line.substr(6), why)) return "error: " + why;
        return "ok";
    }
    if (line == "clear") {
        faults_ = Faults{};
        StopStream();
        return "ok";
    }
    if (line == "state") {
        std::optional<bool> printing = printer_.LogoPrinting();
        return std::string("ok option=") +
               (!printing   ? "?"
                : *printing ? "1"
                            : "0") +
               " rows=" + std::to_string(printer_.RowsStored());
    }
    return "error: unknown control line '" + line + "' (fault SPEC, clear, state)";
}

void Server::SaveLogo() {
    if (options_.pngPath.empty()) return;
    std::string error;
    if (!WriteLogoPng(printer_, options_.pngPath, error)) Say(error);
}

void Server::Send(const Bytes& bytes, Clock::time_point notBefore, Clock::duration gap) {
    for (uint8_t byte : bytes) {
        // A byte is on the wire for its whole byte time before it arrives.
        Clock::time_point at = std::max(notBefore, lastOutputAt_) + byteTime_;
        output_.push_back({at, byte, false});
        lastOutputAt_ = at;
        notBefore = at + gap;
    }
}

void Server::StopStream() {
    streaming_ = false;
    std::erase_if(output_, [](const Timed& t) { return t.stream; });
}

void Server::KeepStreamGoing(Clock::time_point now) {
    // While the line is full the host is not reading: make no more junk.
    if (!streaming_ || waitWritable_) return;
    // Even on an unpaced line the stream runs at the line's rate, not flat out.
    auto spacing = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(10.0 / options_.baud));
    // After a pause (the start, or a full line) go on from now, not in a burst.
    if (lastOutputAt_ + 50ms < now) lastOutputAt_ = now - spacing;
    // Everything due by now, and one byte beyond it to wake up for.
    while (output_.empty() || output_.back().at <= now) {
        Clock::time_point at = lastOutputAt_ + spacing;
        output_.push_back({at, JunkByte(junkState_), true});
        lastOutputAt_ = at;
    }
}

void Server::Hangup() {
    SaveLogo();
    CloseLine(line_);
    hungUp_ = true;
}

void Server::OnBadFrame(const BadFrame& bad, LogVerdict verdict, Clock::time_point at) {
    Say("bad frame: " + bad.why);
    // A broken logo row begins with the password all the same.
    const std::string logged = bad.cmd == CmdLogoRow ? DataForLog(Request{0, CmdLogoRow, bad.data}) : bad.data;
    log_.Write(bad.seq, bad.cmd, logged, verdict);
    if (verdict == LogVerdict::BadFrame) Send({Nak}, at, {});
}

void Server::OnRequest(const Request& request, Clock::time_point at) {
    StopStream();  // a new request ends a stream started by an earlier one
    const int seq = request.seq;
    const int cmd = request.cmd;
    const std::string logged = DataForLog(request);
    std::optional<int> row = LogoRowNumber(request);

    // A request that gets no proper reply is not carried out.
    if (row && faults_.hangupRow == *row) {
        log_.Write(seq, cmd, logged, LogVerdict::Hangup);
        Say("hanging up on logo row " + std::to_string(*row));
        Hangup();
        return;
    }
    // A host that asks for the state at another rate than the printer's gets
    // what a real printer gives it: garbled bytes, so no answer. Hosts that
    // look for the printer rely on this; the other commands keep answering
    // at any rate, as the pty has always let them.
    const bool wrongRate = cmd == CmdPrinterStatus && !HostRateIs(line_, options_.baud);
    if (faults_.silent || wrongRate || (row && faults_.silentRows.count(*row))) {
        log_.Write(seq, cmd, logged, LogVerdict::NoReply);
        return;
    }
    if (faults_.stream) {
        log_.Write(seq, cmd, logged, LogVerdict::Stream);
        streaming_ = true;
        return;
    }
    if (faults_.nak) {
        log_.Write(seq, cmd, logged, LogVerdict::Nak);
        Send({Nak}, at, {});
        return;
    }

    Printer::Outcome outcome = printer_.Execute(request);
    if (outcome.logoChanged || outcome.optionChanged) SaveLogo();

    std::array<uint8_t, 6> status = StatusBytesFor(outcome.verdict);
    for (int i = 0; i < 6; ++i) status[i] |= faults_.extraStatus[i];
    Bytes reply = BuildReply(request.seq, request.cmd, "", status);
    if (faults_.badBcc) reply[reply.size() - 2] ^= 0x01;  // still a digit 30h..3Fh
    log_.Write(seq, cmd, logged, faults_.badBcc ? LogVerdict::BadBcc : Logged(outcome.verdict));

    Clock::time_point start = at;
    if (options_.busyMs > 0) {
        auto busy = std::chrono::milliseconds(options_.busyMs);
        for (auto t = BusyInterval; t < busy; t += BusyInterval) Send({Busy}, at + t, {});
        start = at + busy;
    }
    if (faults_.noiseBytes > 0) {
        Bytes noise;
        for (int i = 0; i < faults_.noiseBytes; ++i) noise.push_back(JunkByte(junkState_));
        Send(noise, start, {});
    }
    Send(reply, start, std::chrono::milliseconds(faults_.trickleMs));
}

void Server::ReadLine(Clock::time_point now) {
    uint8_t buffer[4096];
    ssize_t n = read(line_.fd, buffer, sizeof buffer);
    if (n < 0) {
        if (errno == EAGAIN || errno == EINTR) return;
        // No host on a tty (or a dropped line): try again a little later
        // instead of spinning on the error.
        lineQuietUntil_ = now + 50ms;
        return;
    }
    if (n == 0) {
        if (line_.listenFd >= 0) {  // the TCP client has gone: wait for the next
            DropClient(line_);
            output_.clear();
            waitWritable_ = false;
            return;
        }
        lineQuietUntil_ = now + 50ms;
        return;
    }
    Received(buffer, static_cast<size_t>(n), now);
}

void Server::Received(const uint8_t* bytes, size_t count, Clock::time_point now) {
    for (size_t i = 0; i < count; ++i) {
        // A byte that is still on the wire is not there yet.
        Clock::time_point due = std::max(now, lastInputDue_) + byteTime_;
        input_.push_back({due, bytes[i], false});
        lastInputDue_ = due;
    }
}

void Server::Advance(Clock::time_point now) {
    ParseDueInput(now);
    if (hungUp_) return;
    if (!waitWritable_) WriteDueOutput(now);
    KeepStreamGoing(now);
}

void Server::ParseDueInput(Clock::time_point now) {
    while (!input_.empty() && input_.front().at <= now && !hungUp_) {
        Timed next = input_.front();
        input_.pop_front();
        RequestParser::Result result = parser_.Feed(next.byte);
        if (result.bad) OnBadFrame(*result.bad, LogVerdict::BadFrame, next.at);
        if (result.request) OnRequest(*result.request, next.at);
    }
    if (input_.empty() && parser_.InFrame() && now - lastInputDue_ > FrameStallLimit)
        OnBadFrame(parser_.Abandon(), LogVerdict::Incomplete, now);
}

void Server::WriteDueOutput(Clock::time_point now) {
    uint8_t buffer[4096];
    size_t count = 0;
    for (const Timed& t : output_) {
        if (t.at > now || count == sizeof buffer) break;
        buffer[count++] = t.byte;
    }
    if (count == 0) return;
    if (line_.fd < 0) {  // no TCP client: nobody to hear it
        output_.clear();
        return;
    }
    ssize_t n = write(line_.fd, buffer, count);
    if (n < 0) {
        if (errno == EAGAIN) {
            waitWritable_ = true;
            return;
        }
        if (errno == EINTR) return;
        Say(std::string("write to the line failed: ") + std::strerror(errno));
        output_.clear();
        streaming_ = false;
        return;
    }
    output_.erase(output_.begin(), output_.begin() + n);
    waitWritable_ = static_cast<size_t>(n) < count;
}

void Server::ReadControl() {
    char buffer[1024];
    ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
    if (n <= 0) {
        stdinOpen_ = false;  // end of the control channel; keep serving the line
        return;
    }
    controlBuffer_.append(buffer, static_cast<size_t>(n));
    size_t newline;
    while ((newline = controlBuffer_.find('\n')) != std::string::npos) {
        std::string line = controlBuffer_.substr(0, newline);
        controlBuffer_.erase(0, newline + 1);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        Answer(Control(line));
    }
}

Server::Clock::time_point Server::NextDeadline(Clock::time_point now) const {
    Clock::time_point next = now + 1h;
    if (!input_.empty()) next = std::min(next, input_.front().at);
    if (!output_.empty() && !waitWritable_) next = std::min(next, output_.front().at);
    if (input_.empty() && parser_.InFrame()) next = std::min(next, lastInputDue_ + FrameStallLimit);
    if (lineQuietUntil_ > now) next = std::min(next, lineQuietUntil_);
    return next;
}

int Server::Run() {
    while (!hungUp_) {
        Clock::time_point now = Clock::now();
        Advance(now);
        if (hungUp_) break;

        pollfd fds[4];
        int count = 0;
        fds[count++] = {signalFd_, POLLIN, 0};
        int lineIndex = -1, stdinIndex = -1, listenIndex = -1;
        if (line_.listenFd >= 0) {
            listenIndex = count;
            fds[count++] = {line_.listenFd, POLLIN, 0};
        }
        if (lineQuietUntil_ <= now && line_.fd >= 0) {
            short events = POLLIN;
            if (waitWritable_) events |= POLLOUT;
            lineIndex = count;
            fds[count++] = {line_.fd, events, 0};
        }
        if (stdinOpen_) {
            stdinIndex = count;
            fds[count++] = {STDIN_FILENO, POLLIN, 0};
        }
        auto wait = NextDeadline(now) - now;
        if (wait < Clock::duration::zero()) wait = Clock::duration::zero();
        auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(wait).count();
        timespec timeout{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
        int ready = ppoll(fds, count, &timeout, nullptr);
        if (ready < 0) {
            if (errno == EINTR) continue;
            Say(std::string("poll: ") + std::strerror(errno));
            return 1;
        }
        now = Clock::now();
        if (fds[0].revents) return 0;  // SIGINT or SIGTERM
        if (lineIndex >= 0 && fds[lineIndex].revents) {
            short revents = fds[lineIndex].revents;
            if (revents & POLLOUT) waitWritable_ = false;
            if (revents & (POLLIN | POLLHUP | POLLERR)) ReadLine(now);
        }
        if (stdinIndex >= 0 && fds[stdinIndex].revents) ReadControl();
        if (listenIndex >= 0 && fds[listenIndex].revents) AcceptClient(line_);
    }
    return 0;
}

}  // namespace emulator
