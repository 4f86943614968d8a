// Serves byte streams to the printer emulator as a host would send them: its
// own command line first, then request bytes in pieces, frames cut off
// half-way, pauses long enough for a stalled frame to be given up, and
// control lines in between. The emulator runs its own main loop's steps on a
// socket for a line and writes its request log into a memory file.
//
// Checked, besides that nothing crashes:
// - a byte never ends both a request and a bad frame, and a request framed
//   again parses back the same;
// - a logo row stored by the printer has exactly the dots its hex digits say;
// - every log line is a JSON object with the fields the log promises, one
//   line for every request and every bad or abandoned frame, and a logo
//   row's password is never in it;
// - every reply frame has the reply's layout and its check digits (unless
//   bad-bcc was asked for), answers the requests in their order, and a
//   control line is answered "ok…" or "error: …".
//
// Input: ARGC-BYTES, then the command line's words separated by 00h; then
// records of KIND, LENGTH and LENGTH bytes: KIND % 4 = 0 bytes on the line,
// 1 a control line, 2 a pause of LENGTH × 20 ms (no bytes follow), 3 a whole
// request of SEQ, CMD and data, framed here with its check digits (so that
// a change to a field is not lost to a checksum that no longer matches);
// with CMD FFh it is a logo row (command 115) made of fields: ROW (in
// decimal, any byte), HOW (bit 0: the default password instead of the
// emulator's, bit 1: lower-case digits) and the dots' bytes as hex digits.
#include "faults.h"
#include "frame_codec.h"
#include "frames.h"
#include "line.h"
#include "options.h"
#include "printer.h"
#include "request_log.h"
#include "server.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = emulator::Server::Clock;
using namespace std::chrono_literals;

// Says which property failed before the fuzzer reports the input.
void Check(bool holds, int line = __builtin_LINE()) {
    if (holds) return;
    std::fprintf(stderr, "%s:%d: check failed\n", __FILE__, line);
    std::abort();
}

// The emulator gives a frame up after a second without its bytes.
constexpr auto FrameStall = 1000ms;

int LogFile() {
    static const int fd = memfd_create("requests.log", MFD_CLOEXEC);
    return fd;
}

std::string ReadLog() {
    std::string text;
    char buffer[4096];
    off_t at = 0;
    for (ssize_t n; (n = pread(LogFile(), buffer, sizeof buffer, at)) > 0; at += n)
        text.append(buffer, static_cast<size_t>(n));
    return text;
}

// Everything the emulator wrote to the line so far.
void Drain(int fd, std::string& out) {
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<size_t>(n));
}

std::vector<std::string> Words(const uint8_t* data, size_t size) {
    std::vector<std::string> words(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            words.emplace_back();
        else
            words.back() += static_cast<char>(data[i]);
    }
    if (words.back().empty()) words.pop_back();
    return words;
}

// The host's side: the requests the stream holds, parsed apart from the
// emulator, each checked on its own.
struct HostView {
    emulator::RequestParser parser;
    Clock::time_point lastByte{};
    std::vector<std::pair<int, int>> requests;  // seq, cmd, in order
    int framesEnded = 0;                        // requests and bad or abandoned frames

    void Feed(uint8_t byte, Clock::time_point now, const std::string& password) {
        lastByte = now;
        const emulator::RequestParser::Result result = parser.Feed(byte);
        Check(!(result.request && result.bad));
        if (result.bad) ++framesEnded;
        if (!result.request) return;
        ++framesEnded;
        const emulator::Request& request = *result.request;
        requests.emplace_back(request.seq, request.cmd);
        CheckReframed(request);
        if (request.cmd == emulator::CmdLogoRow) CheckLogoRow(request, password);
    }

    // What the emulator does to a frame whose bytes stopped coming.
    void Pause(Clock::time_point now) {
        if (parser.InFrame() && now - lastByte > FrameStall) {
            parser.Abandon();
            ++framesEnded;
        }
    }

    static void CheckReframed(const emulator::Request& request) {
        const Bytes frame = EncodeRequest(request.seq, request.cmd, request.data);
        emulator::RequestParser again;
        int requests = 0;
        for (size_t i = 0; i < frame.size(); ++i) {
            const emulator::RequestParser::Result result = again.Feed(frame[i]);
            Check(!result.bad);
            if (!result.request) continue;
            ++requests;
            Check(i + 1 == frame.size());
            Check(result.request->seq == request.seq && result.request->cmd == request.cmd &&
                  result.request->data == request.data);
        }
        Check(requests == 1);
    }

    // A row the printer takes has exactly the dots its digits give, the
    // digits not sent blank; a row it refuses changes nothing.
    static void CheckLogoRow(const emulator::Request& request, const std::string& password) {
        emulator::Printer printer(password);
        const emulator::Printer::Outcome outcome = printer.Execute(request);
        const std::string& data = request.data;
        const size_t first = data.find(',');
        const size_t second = first == std::string::npos ? first : data.find(',', first + 1);
        if (outcome.verdict != emulator::Verdict::Ok) {
            Check(!outcome.logoChanged && printer.RowsStored() == 0);
            return;
        }
        Check(second != std::string::npos && data.substr(0, first) == password);
        const std::string rowText = data.substr(first + 1, second - first - 1);
        const std::string hex = data.substr(second + 1);
        Check(!rowText.empty() && rowText.size() <= 3);
        const int row = std::atoi(rowText.c_str());
        Check(row >= 0 && row < emulator::LogoHeight && printer.RowsStored() == 1);
        Check(hex.size() % 2 == 0 && hex.size() <= 2 * emulator::LogoRowBytes);
        for (int x = 0; x < emulator::LogoWidth; ++x) {
            bool dot = false;
            if (static_cast<size_t>(x / 4) < hex.size()) {
                const char digit = hex[x / 4];
                Check(std::isxdigit(static_cast<unsigned char>(digit)));
                const int value =
                    std::isdigit(static_cast<unsigned char>(digit)) ? digit - '0' : std::toupper(digit) - 'A' + 10;
                dot = (value >> (3 - x % 4)) & 1;
            }
            Check(printer.Dot(x, row) == dot);
            for (int other : {0, 95})
                if (other != row) Check(!printer.Dot(x, other));
        }
    }
};

// A logo row's data from fields: ROW, HOW, dot bytes (see the input above).
std::string LogoRow(const uint8_t* fields, size_t size, const std::string& password) {
    const char* digits = fields[1] & 2 ? "0123456789abcdef" : "0123456789ABCDEF";
    std::string data = (fields[1] & 1 ? std::string("5281") : password) + ',' + std::to_string(fields[0]) + ',';
    for (size_t i = 2; i < size; ++i) {
        data += digits[fields[i] >> 4];
        data += digits[fields[i] & 0x0F];
    }
    return data;
}

// A line hung up drops what came after the request it hung up on, so its
// log ends with that request and may hold fewer lines than the host sent
// frames; otherwise every frame ended has its line.
void CheckLog(const std::string& log, int framesEnded, bool hungUp) {
    static const QStringList Verdicts = {"ok",        "syntax-error", "not-allowed", "invalid-command",
                                         "bad-frame", "incomplete",   "no-reply",    "nak",
                                         "bad-bcc",   "stream",       "hangup"};
    int lines = 0;
    QString lastVerdict;
    size_t at = 0;
    while (at < log.size()) {
        const size_t end = log.find('\n', at);
        Check(end != std::string::npos);  // every line ends
        const QByteArray line = QByteArray::fromStdString(log.substr(at, end - at));
        at = end + 1;
        ++lines;
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(line, &error);
        Check(error.error == QJsonParseError::NoError && document.isObject());
        // The text is UTF-8 as it stands: nothing was replaced on the way in.
        Check(QString::fromUtf8(line).toUtf8() == line);
        const QJsonObject record = document.object();
        Check(record.size() == 5 && record["time"].isString() && record["seq"].isDouble() && record["cmd"].isDouble() &&
              record["data"].isString() && Verdicts.contains(record["verdict"].toString()));
        lastVerdict = record["verdict"].toString();
        const int cmd = record["cmd"].toInt();
        Check(cmd >= -1 && cmd <= 255 && record["seq"].toInt() >= -1 && record["seq"].toInt() <= 255);
        if (cmd == emulator::CmdLogoRow) Check(record["data"].toString().startsWith(QLatin1String("***")));
    }
    const bool counted = hungUp ? lines <= framesEnded && lastVerdict == QLatin1String("hangup") : lines == framesEnded;
    if (!counted) std::fprintf(stderr, "%d log lines for %d frames ended:\n%s", lines, framesEnded, log.c_str());
    Check(counted);
}

// Reply frames among busy bytes, NAKs and junk (which never holds 01h):
// 01 2B SEQ CMD 04 S0..S5 05 d1 d2 d3 d4 03, each answering the next of the
// requests in their order.
void CheckReplies(const std::string& line, const std::vector<std::pair<int, int>>& requests, bool badBccAllowed,
                  bool cutAllowed) {
    size_t next = 0;
    for (size_t at = line.find('\x01'); at != std::string::npos; at = line.find('\x01', at + 1)) {
        if (line.size() - at < 17) {
            Check(cutAllowed);
            return;
        }
        const auto byte = [&](size_t i) { return static_cast<uint8_t>(line[at + i]); };
        Check(byte(1) == 0x2B && byte(4) == 0x04 && byte(11) == 0x05 && byte(16) == 0x03);
        for (size_t i = 5; i < 11; ++i) Check(byte(i) >= 0x80);
        uint32_t sum = 0;
        for (size_t i = 1; i <= 11; ++i) sum += byte(i);
        const std::array<uint8_t, 4> digits = emulator::CheckDigits(sum);
        bool same = true;
        for (size_t i = 0; i < 4; ++i) {
            Check(byte(12 + i) >= 0x30 && byte(12 + i) <= 0x3F);
            same = same && byte(12 + i) == digits[i];
        }
        Check(same || badBccAllowed);
        while (next < requests.size() && requests[next] != std::make_pair(int{byte(2)}, int{byte(3)})) ++next;
        Check(next < requests.size());
        ++next;
        at += 16;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const size_t argvBytes = std::min<size_t>(data[0], size - 1);
    const std::vector<std::string> args = Words(data + 1, argvBytes);
    data += 1 + argvBytes;
    size -= 1 + argvBytes;

    emulator::Options options;
    std::string error;
    if (!emulator::ParseOptions(args, options, error)) {
        Check(!error.empty());
        return 0;
    }
    for (const std::string& spec : options.faults) {
        emulator::Faults probe;
        Check(probe.Apply(spec, error));
    }
    // Pacing only spreads the same bytes over time; files and devices are
    // the harness's own.
    options.pace = false;
    options.pngPath.clear();
    bool badBccAllowed = false;
    for (const std::string& spec : options.faults) badBccAllowed = badBccAllowed || spec == "bad-bcc";

    int line[2];
    Check(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, line) == 0);
    emulator::Line served;
    served.fd = line[0];
    Check(ftruncate(LogFile(), 0) == 0);
    emulator::RequestLog log;
    Check(log.Open("/proc/self/fd/" + std::to_string(LogFile()), error));
    int never[2];
    Check(pipe2(never, O_CLOEXEC) == 0);

    HostView host;
    std::string written;
    bool hungUp = false;
    {
        emulator::Server server(options, served, log, never[0]);
        Clock::time_point now{};
        for (size_t at = 0; at + 2 <= size && !server.HungUp();) {
            const int kind = data[at] % 4;
            const size_t length = std::min<size_t>(data[at + 1], size - at - 2);
            const uint8_t* payload = data + at + 2;
            at += 2;
            if (kind == 2) {
                now += length * 20ms;
                host.Pause(now);
            } else if (kind == 1) {
                at += length;
                const std::string controlLine(reinterpret_cast<const char*>(payload), length);
                const std::string answer = server.Control(controlLine);
                Check(answer.rfind("ok", 0) == 0 || answer.rfind("error: ", 0) == 0);
                if (controlLine == "fault bad-bcc" && answer == "ok") badBccAllowed = true;
            } else {
                at += length;
                Bytes bytes(payload, payload + length);
                if (kind == 3 && length >= 4 && payload[1] == 0xFF)
                    bytes = EncodeRequest(payload[0], emulator::CmdLogoRow,
                                          LogoRow(payload + 2, length - 2, options.password));
                else if (kind == 3 && length >= 2)
                    bytes = EncodeRequest(payload[0], payload[1],
                                          std::string_view(reinterpret_cast<const char*>(payload + 2), length - 2));
                server.Received(bytes.data(), bytes.size(), now);
                for (const uint8_t byte : bytes) host.Feed(byte, now, options.password);
            }
            server.Advance(now);
            if (served.fd >= 0) Drain(line[1], written);
        }
        // Whatever is still due: a stream stopped, a stalled frame given up,
        // the last reply bytes written however slowly they trickle.
        if (!server.HungUp()) {
            server.Control("clear");
            for (int turn = 0; turn < 64 && !server.HungUp(); ++turn) {
                now += 1h;
                if (turn == 0) host.Pause(now);
                server.Advance(now);
                if (served.fd >= 0) Drain(line[1], written);
            }
        }
        if (!server.HungUp()) Drain(line[1], written);
        hungUp = server.HungUp();
        CheckReplies(written, host.requests, badBccAllowed, hungUp);
    }
    CheckLog(ReadLog(), host.framesEnded, hungUp);
    if (served.fd >= 0) close(served.fd);
    close(line[1]);
    close(never[0]);
    close(never[1]);
    return 0;
}
