// emulator_process.h — runs fplogo-printer on a pseudo-terminal for the
// length of one test: a real printer on the other end of a real tty.
//
// The emulator writes its logo PNG and its JSON request log into a fresh
// temporary directory that goes away with the object. Control lines go to its
// stdin and each is answered by one line on its stdout; every wait here is
// bounded, and a failure to start fails the test instead of hanging it.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// What the emulator writes while it serves. Writing the PNG delays the reply
// to every stored row a little: timings are taken without it.
enum class EmulatorFiles { PngAndLog, None };

class EmulatorProcess {
public:
    // Starts the emulator with EXTRAARGS, with --png and --log in a fresh
    // temporary directory unless FILES says None; waits (bounded) for the
    // slave path. ADD_FAILURE if it cannot start.
    explicit EmulatorProcess(std::vector<std::string> extraArgs = {}, EmulatorFiles files = EmulatorFiles::PngAndLog);
    ~EmulatorProcess();  // SIGTERM, waitpid, removes the temporary directory

    EmulatorProcess(const EmulatorProcess&) = delete;
    EmulatorProcess& operator=(const EmulatorProcess&) = delete;

    const std::string& slavePath() const { return slavePath_; }
    // setenv("FPLOGO_COM<n>", slavePath)
    void pointCom(int n = 1) const;
    // Writes a control line and waits (5 s at most) for its answer; true when
    // the answer begins with "ok".
    bool control(const std::string& line);
    // The answer to "state", e.g. "ok option=1 rows=96" ("" if none came).
    std::string state();
    // The last answer control() or state() received.
    const std::string& lastAnswer() const { return lastAnswer_; }
    std::string pngPath() const { return dir_ + "/logo.png"; }
    std::string logPath() const { return dir_ + "/requests.jsonl"; }
    // The JSON log lines written so far.
    std::vector<std::string> logLines() const;
    // True once the process has exited (after a hang-up fault); waits at most
    // TIMEOUTMS for it.
    bool waitExit(int timeoutMs);
    // The exit status as waitpid reported it; valid once waitExit returned true.
    int exitStatus() const { return status_; }
    pid_t pid() const { return pid_; }
    // Closes the emulator's stdin: the end of the control channel.
    void closeControl();

private:
    bool readLine(std::string& line, int timeoutMs);

    std::string dir_;
    std::string slavePath_;
    std::string lastAnswer_;
    std::string pending_;  // bytes read from stdout after the last full line
    pid_t pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    bool exited_ = false;
    int status_ = 0;
};
