// cli_process.h — runs fplogo-cli as a person or a script would: its own
// process with arguments, an environment, standard input, and stdout and
// stderr collected. stderr can be a pipe or a pseudo-terminal, since the
// tool draws its progress differently on each. Every wait is bounded.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

struct CliRun {
    bool finished = false;  // false: it did not end in time and was killed
    int exitCode = -1;      // the exit status; 128 + n after signal n
    std::string out;
    std::string err;
};

class CliProcess {
public:
    struct Setup {
        std::vector<std::string> environment;  // "NAME=value" set, "NAME" unset, for the tool only
        std::string input;                     // standard input; empty: /dev/null
        bool stderrOnTerminal = false;         // stderr on a pseudo-terminal
        int pendingSignal = 0;                 // blocked and raised before the tool starts: it arrives
                                               // as soon as the tool unblocks it
    };

    // Starts the tool; ADD_FAILURE when it cannot be started.
    explicit CliProcess(const std::vector<std::string>& arguments, const Setup& setup);
    explicit CliProcess(const std::vector<std::string>& arguments) : CliProcess(arguments, Setup{}) {}
    ~CliProcess();  // kills it if it still runs

    CliProcess(const CliProcess&) = delete;
    CliProcess& operator=(const CliProcess&) = delete;

    void signal(int number) const;
    // Collects stdout and stderr until the tool has ended (TIMEOUTMS at most).
    CliRun wait(int timeoutMs = 60000);

private:
    pid_t pid_ = -1;
    int out_ = -1;
    int err_ = -1;
};

// Where the built fplogo-cli is.
const char* CliProgramPath();

// Starts the tool and waits for its end.
CliRun RunCli(const std::vector<std::string>& arguments, const CliProcess::Setup& setup = {});
