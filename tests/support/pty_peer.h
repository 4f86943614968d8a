// The printer's end of a real pseudo-terminal, run by a script in its own
// thread: it reads what the link sends and compares it byte for byte, pauses
// exactly as told and answers with scripted bytes.
//
// The link opens the other end as COM<port> through FPLOGO_COM<port>.
#pragma once

#include "frames.h"

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

class PtyPeer {
public:
    using Duration = std::chrono::milliseconds;

    explicit PtyPeer(int port = 1);
    ~PtyPeer();
    PtyPeer(const PtyPeer&) = delete;
    PtyPeer& operator=(const PtyPeer&) = delete;

    const std::string& DevicePath() const { return devicePath_; }

    // Script steps, run in order by Start().
    PtyPeer& Expect(Bytes bytes);                    // exactly these bytes must arrive next
    PtyPeer& Send(Bytes bytes);                      // written at once
    PtyPeer& SendSlowly(Bytes bytes, Duration gap);  // one byte, a pause, the next...
    PtyPeer& Pause(Duration duration);
    PtyPeer& ExpectSilence(Duration duration);         // nothing may arrive for that long
    PtyPeer& Stream(uint8_t byte, std::size_t count);  // as fast as the link reads
    PtyPeer& HangUp();                                 // closes the peer's end
    PtyPeer& Call(std::function<void()> action);       // runs in the peer's thread

    // Writes now, from the calling thread (for bytes that precede a request).
    void WriteNow(const Bytes& bytes);

    void Start();

    // Waits for the script to end and returns what went wrong ("" when
    // nothing), including anything the link sent beyond what was expected.
    // The script is then empty again, ready for the next one.
    std::string Finish();

private:
    struct Step {
        enum Kind { Expect, Send, SendSlowly, Pause, ExpectSilence, Stream, HangUp, Call } kind;
        Bytes bytes;
        Duration duration{};
        std::size_t count = 0;
        std::function<void()> action;
    };

    PtyPeer& Add(Step::Kind kind, Bytes bytes = {}, Duration duration = {}, std::size_t count = 0,
                 std::function<void()> action = {});
    void Run();
    void RunExpect(const Bytes& expected);
    void Fail(const std::string& problem);

    int master_ = -1;
    std::string devicePath_;
    std::vector<Step> steps_;
    std::thread thread_;
    std::string problems_;
};
