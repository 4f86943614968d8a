/*
 * Turns a request and its verdict into one line of JSON and appends it to a file. Write takes the
 * current time and calls JsonLine, which escapes the data through JsonText and gets the verdict's
 * word from LogVerdictName. The descriptor set by Open is the object's whole state: while it is
 * negative, Write drops the record and the destructor has nothing to close.
 */
#include "request_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "cp1251.h"

namespace emulator {

namespace {

// Encodes one, two or three bytes, so cp must not exceed FFFFh. U+0410 takes two: 410h >> 6 is
// 10h, giving D0h, and the low six bits, also 10h, give 90h.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace

std::string JsonText(const std::string& bytes) {
    std::string out;
    for (char c : bytes) {
        // Where char is signed, a byte from 80h up would be negative and pass for a control byte
        // in the test below.
        auto byte = static_cast<unsigned char>(c);
        if (byte == '"' || byte == '\\') {
            out.push_back('\\');
            out.push_back(static_cast<char>(byte));
        } else if (byte < 0x20 || byte == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", byte);
            out += escape;
        } else {
            AppendUtf8(out, cp1251::ToCodePoint(byte));
        }
    }
    return out;
}

const char* LogVerdictName(LogVerdict verdict) {
    switch (verdict) {
    case LogVerdict::Ok: return "ok";
    case LogVerdict::SyntaxError: return "syntax-error";
    case LogVerdict::NotAllowed: return "not-allowed";
    case LogVerdict::InvalidCommand: return "invalid-command";
    case LogVerdict::BadFrame: return "bad-frame";
    case LogVerdict::Incomplete: return "incomplete";
    case LogVerdict::NoReply: return "no-reply";
    case LogVerdict::Nak: return "nak";
    case LogVerdict::BadBcc: return "bad-bcc";
    case LogVerdict::Stream: return "stream";
    case LogVerdict::Hangup: return "hangup";
    }
    return "?";
}

std::string JsonLine(std::chrono::system_clock::time_point time, int seq, int cmd, const std::string& data,
                     LogVerdict verdict) {
    using namespace std::chrono;
    auto ms = duration_cast<milliseconds>(time.time_since_epoch()).count();
    std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[80];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(ms % 1000));
    // The data alone needs escaping: the rest is numbers, the stamp and fixed words.
    return std::string("{\"time\":\"") + stamp + "\",\"seq\":" + std::to_string(seq) +
           ",\"cmd\":" + std::to_string(cmd) + ",\"data\":\"" + JsonText(data) + "\",\"verdict\":\"" +
           LogVerdictName(verdict) + "\"}\n";
}

RequestLog::~RequestLog() {
    if (fd_ >= 0) close(fd_);
}

bool RequestLog::Open(const std::string& path, std::string& error) {
    // O_APPEND keeps the records of earlier runs; a failed open leaves fd_ at -1, which turns
    // Write off.
    fd_ = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        error = "cannot open log " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

void RequestLog::Write(int seq, int cmd, const std::string& data, LogVerdict verdict) {
    if (fd_ < 0) return;
    // One write per line, so that a reader never sees half a record.
    std::string line = JsonLine(std::chrono::system_clock::now(), seq, cmd, data, verdict);
    // A failure is reported on stderr; the caller is not told.
    if (write(fd_, line.data(), line.size()) < 0) std::perror("fplogo-printer: log");
}

}  // namespace emulator
