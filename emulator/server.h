// server.h — the emulator's main loop: one poll() over the line, the control
// channel on stdin and a self-pipe for signals. Incoming bytes are parsed as
// they become due, requests are carried out, and reply bytes are written at
// the times the pacing, busy time and faults give them.
#pragma once

#include <chrono>
#include <deque>
#include <string>

#include "faults.h"
#include "frame_codec.h"
#include "line.h"
#include "options.h"
#include "printer.h"
#include "request_log.h"

namespace emulator {

class Server {
public:
    // Faults given in OPTIONS are on from the start.
    Server(const Options& options, Line& line, RequestLog& log, int signalFd);

    // Serves until a signal or a hang-up fault; returns the exit code.
    int Run();

    // Answers one control line (without its newline).
    std::string Control(const std::string& line);

    using Clock = std::chrono::steady_clock;

    // The main loop's two steps without its waiting, so that bytes can be
    // served at times of the caller's choosing (the request fuzzer does):
    // COUNT bytes read from the line at NOW; then everything due by NOW
    // carried out and written to the line.
    void Received(const uint8_t* bytes, size_t count, Clock::time_point now);
    void Advance(Clock::time_point now);
    // The line was dropped (the hang-up fault): nothing more is served.
    bool HungUp() const { return hungUp_; }

private:
    struct Timed {
        Clock::time_point at;
        uint8_t byte;
        bool stream;
    };

    void ReadLine(Clock::time_point now);
    void ReadControl();
    void ParseDueInput(Clock::time_point now);
    void OnRequest(const Request& request, Clock::time_point at);
    void OnBadFrame(const BadFrame& bad, LogVerdict verdict, Clock::time_point at);
    void Send(const Bytes& bytes, Clock::time_point notBefore, Clock::duration gap);
    void Hangup();
    void KeepStreamGoing(Clock::time_point now);
    void StopStream();
    void WriteDueOutput(Clock::time_point now);
    void SaveLogo();
    Clock::time_point NextDeadline(Clock::time_point now) const;

    const Options& options_;
    Line& line_;
    RequestLog& log_;
    Faults faults_;
    int signalFd_;
    Printer printer_;
    RequestParser parser_;
    Clock::duration byteTime_;

    std::deque<Timed> input_;  // bytes read, each with the time it is due
    Clock::time_point lastInputDue_{};
    std::deque<Timed> output_;  // bytes to write, each with the time it goes
    Clock::time_point lastOutputAt_{};
    bool streaming_ = false;
    bool waitWritable_ = false;           // the line's buffer was full
    Clock::time_point lineQuietUntil_{};  // after a hang-up report on a tty
    bool stdinOpen_ = true;
    std::string controlBuffer_;
    bool hungUp_ = false;
    unsigned junkState_ = 1;  // the noise and stream bytes' generator
};

}  // namespace emulator
