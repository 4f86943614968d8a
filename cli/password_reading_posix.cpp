#include "password_reading.h"

#include "arguments.h"
#include "first_line.h"

#include <os_error_text.h>
#include <regular_file.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace password_reading {
namespace {

// The prompt's terminal settings as they were, for the signal handler to
// give back at once: the operator must never be left typing blind.
termios PromptSaved{};
volatile std::sig_atomic_t PromptInterrupted = 0;

// Async-signal-safe: tcsetattr is.
void StopPrompt(int) {
    PromptInterrupted = 1;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &PromptSaved);
}

QString SystemReason(int error) { return QString::fromStdString(errors::OsErrorText(error)); }

// Waits until FD has a byte, with SIGINT and SIGTERM let in only during the
// wait itself, so that a signal that came before it is not slept through.
// False when one came.
bool WaitForByte(int fd) {
    sigset_t blocked, open;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGINT);
    sigaddset(&blocked, SIGTERM);
    sigprocmask(SIG_BLOCK, &blocked, &open);
    pollfd wait{fd, POLLIN, 0};
    while (!PromptInterrupted && ::ppoll(&wait, 1, nullptr, &open) < 0 && errno == EINTR) {}
    sigprocmask(SIG_SETMASK, &open, nullptr);
    return !PromptInterrupted;
}

// The first line of FD (first_line.h). PROMPT: a signal ends the wait for
// the operator's typing.
Line ReadFirstLine(int fd, bool prompt = false) {
    FirstLine line;
    for (;;) {
        char byte = 0;
        if (prompt && !WaitForByte(fd)) return {std::nullopt, QStringLiteral("прервано"), true};
        const ssize_t n = ::read(fd, &byte, 1);
        if (n < 0 && errno == EINTR) {
            if (PromptInterrupted) return {std::nullopt, QStringLiteral("прервано"), true};
            continue;
        }
        if (n < 0) return {std::nullopt, SystemReason(errno)};
        if (std::optional<Line> whole = line.Take(n > 0, byte)) return *whole;
    }
}

}  // namespace

// Standard input; a terminal does not echo what is typed. Ctrl-C or SIGTERM
// while it waits gives the terminal its echo back and ends the wait.
Line ReadFromStandardInput() {
    termios& saved = PromptSaved;
    const bool terminal = ::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &saved) == 0;
    struct sigaction stop {};
    stop.sa_handler = StopPrompt;  // no SA_RESTART: the read must end
    sigemptyset(&stop.sa_mask);
    struct sigaction before[2]{};
    if (terminal) {
        PromptInterrupted = 0;
        sigaction(SIGINT, &stop, &before[0]);
        sigaction(SIGTERM, &stop, &before[1]);
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
        std::fputs("Пароль: ", stderr);
        std::fflush(stderr);
    }
    Line line = ReadFirstLine(STDIN_FILENO, terminal);
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        sigaction(SIGINT, &before[0], nullptr);
        sigaction(SIGTERM, &before[1], nullptr);
        std::fputs("\n", stderr);
    }
    return line;
}

// A file that only its owner, who runs this, can read: a password readable
// by others is no secret, and is refused rather than used. Only its first
// line is read, however long the file.
Line ReadFromFile(const QByteArray& path) {
    files::RegularFile file;
    if (std::optional<Line> refused = OpenPasswordFile(file, path)) return *refused;
    switch (file.WhoMayRead()) {
    case files::Privacy::OwnerOnly: break;
    case files::Privacy::OtherOwner: return {std::nullopt, QStringLiteral("файл принадлежит другому пользователю")};
    case files::Privacy::OpenToOthers:
        return {std::nullopt,
                QStringLiteral("его могут читать или менять другие пользователи (права %1); выполните chmod 600 %2")
                    .arg(file.Mode() & 0777, 3, 8, QLatin1Char('0'))
                    .arg(ArgumentText(path))};
    }
    return ReadFirstLine(file.Descriptor());
}

}  // namespace password_reading
