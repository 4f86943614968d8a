// request_log.h — one JSON object per line for every request the printer saw.
#pragma once

#include <chrono>
#include <string>

namespace emulator {

// The data bytes as a JSON string body: bytes from 80h decoded as
// Windows-1251, control bytes as \u00XX, quotes and backslashes escaped.
std::string JsonText(const std::string& bytes);

// What became of a request: the printer's answer, a frame that was wrong, or
// the fault that replaced the answer.
enum class LogVerdict {
    Ok,
    SyntaxError,
    NotAllowed,
    InvalidCommand,
    BadFrame,    // answered with 15h
    Incomplete,  // stopped half-way, dropped
    NoReply,
    Nak,
    BadBcc,
    Stream,
    Hangup,
};

// The word the log writes for a verdict: "ok", "syntax-error", ...
const char* LogVerdictName(LogVerdict verdict);

// {"time":"2026-01-02T03:04:05.678Z","seq":33,"cmd":43,"data":"L1","verdict":"ok"}
std::string JsonLine(std::chrono::system_clock::time_point time, int seq, int cmd, const std::string& data,
                     LogVerdict verdict);

class RequestLog {
public:
    RequestLog() = default;
    RequestLog(const RequestLog&) = delete;
    RequestLog& operator=(const RequestLog&) = delete;
    ~RequestLog();

    // Opens PATH for appending; on failure returns false and says why.
    bool Open(const std::string& path, std::string& error);
    // Appends one line; does nothing when no log was opened.
    void Write(int seq, int cmd, const std::string& data, LogVerdict verdict);

private:
    int fd_ = -1;
};

}  // namespace emulator
