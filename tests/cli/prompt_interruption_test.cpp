// Ctrl-C (SIGINT) or SIGTERM at the password prompt of --password-file -
// gives the terminal its echo back and ends with exit 130, nothing sent.
#include "cli_test.h"
#include "emulator_process.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

// fplogo-cli with standard input on a pseudo-terminal the test holds.
class PromptedTool {
public:
    explicit PromptedTool(const std::vector<std::string>& arguments) {
        // O_NOCTTY keeps this from becoming the test's controlling terminal; O_CLOEXEC closes the
        // tool's copy of the master at exec.
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0 || ::pipe2(err_, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "no pseudo-terminal: " << errno;
            return;
        }
        const std::string slave = ::ptsname(master_);
        std::vector<std::string> words = {CliProgramPath()};
        words.insert(words.end(), arguments.begin(), arguments.end());
        // These pointers lead into the strings of `words`, which must not change or go away before
        // execv. The array is built before the fork, leaving the child little but system calls.
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        pid_ = ::fork();
        // Descriptors made by dup2 do not inherit O_CLOEXEC, so the three standard ones survive
        // execv while the pipe's originals close. If execv fails, _exit gives 127 without running
        // the test's own exit handlers.
        if (pid_ == 0) {
            const int terminal = ::open(slave.c_str(), O_RDWR | O_NOCTTY);
            ::dup2(terminal, STDIN_FILENO);
            ::dup2(::open("/dev/null", O_WRONLY), STDOUT_FILENO);
            ::dup2(err_[1], STDERR_FILENO);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(err_[1]);
    }
    // Kills and reaps a tool that a failed assertion left running. Once wait() has reaped it,
    // ended_ prevents a signal to a number that may belong to another process.
    ~PromptedTool() {
        if (pid_ > 0 && !ended_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(err_[0]);
        ::close(master_);
    }

    // Collects stderr until it holds TEXT (10 s at most).
    bool waitFor(const std::string& text) {
        // 100 turns of at most 100 ms each. The whole of err is searched every time, so a text
        // split between two reads is still found.
        for (int waited = 0; err.find(text) == std::string::npos && waited < 100; ++waited) {
            pollfd wait{err_[0], POLLIN, 0};
            if (::poll(&wait, 1, 100) != 1) continue;
            char chunk[256];
            const ssize_t got = ::read(err_[0], chunk, sizeof chunk);
            // Zero means that every write end is closed, so no more text can come.
            if (got <= 0) break;
            err.append(chunk, static_cast<std::size_t>(got));
        }
        return err.find(text) != std::string::npos;
    }
    // Both ends of a pseudo-terminal share one set of settings, so the master shows the echo flag
    // the tool changed on its side.
    bool echoes() const {
        termios settings{};
        return ::tcgetattr(master_, &settings) == 0 && (settings.c_lflag & ECHO);
    }
    void signal(int number) const { ::kill(pid_, number); }
    // The exit status, 128 + n after signal n, -1 when it did not end in 10 s.
    int wait() {
        // 1000 turns of 10 ms; WNOHANG lets the loop give up on a tool that hangs.
        for (int waited = 0; waited < 1000; ++waited) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                ended_ = true;
                // A SIGTERM the tool did not handle would give 128 + 15 = 143, not the 130 the
                // test expects.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            ::usleep(10000);
        }
        return -1;
    }

    std::string err;

private:
    int master_ = -1;
    int err_[2] = {-1, -1};
    pid_t pid_ = -1;
    bool ended_ = false;
};

TEST_F(CliTest, ASignalAtThePasswordPromptRestoresTheTerminal) {
    EmulatorProcess printer;
    QImage picture(16, 2, QImage::Format_RGB32);
    picture.fill(Qt::black);
    const std::string image = writePicture(picture, "logo.bmp");
    for (const int number : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(number);
        // A new tool and terminal for each signal, so echo lost in the first turn cannot affect
        // the second.
        PromptedTool tool({"program", image, "--device", printer.slavePath(), "--password-file", "-", "--json"});
        // The signal has to wait for the prompt: sent earlier, it could arrive before echo is
        // turned off and test nothing.
        ASSERT_TRUE(tool.waitFor("Пароль: ")) << tool.err;
        EXPECT_FALSE(tool.echoes());  // what is typed is not shown
        tool.signal(number);
        // Waits for the end first, so that the tool has had its chance to restore echo before the
        // next check.
        EXPECT_EQ(tool.wait(), 130) << tool.err;
        EXPECT_TRUE(tool.echoes()) << "the terminal was left without echo";
    }
    EXPECT_TRUE(printer.logLines().empty());
}

}  // namespace
