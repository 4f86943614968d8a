// Reading the password on Windows: standard input without echo when it is a
// console, a password file only from this user's own profile (the rule of the
// per-user settings file). Ctrl-C or Ctrl-Break at the prompt ends the wait,
// gives the console its echo back and counts as an interruption, as a signal
// does elsewhere.
#include "password_reading.h"

#include "first_line.h"
#include "say.h"

#include <os_error_text.h>
#include <system_errors.h>
#include <regular_file.h>

#include <windows.h>

#include <io.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <string>

namespace password_reading {
namespace {

QString SystemReason(DWORD code) {
    return QString::fromStdString(errors::WindowsErrorText(errors::FromWindows(code), code));
}

std::atomic<bool> PromptInterrupted{false};
HANDLE PromptInput = nullptr;

// Runs on a thread of its own. A key press of Ctrl-C ends the console read by
// itself; an event raised by another program does not, so an Enter is put
// into the input to end it (and dropped again when the read is over).
BOOL WINAPI NotePromptInterruption(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
    PromptInterrupted.store(true);
    INPUT_RECORD enter[2] = {};
    for (int i = 0; i < 2; ++i) {
        enter[i].EventType = KEY_EVENT;
        enter[i].Event.KeyEvent.bKeyDown = i == 0;
        enter[i].Event.KeyEvent.wRepeatCount = 1;
        enter[i].Event.KeyEvent.wVirtualKeyCode = VK_RETURN;
        enter[i].Event.KeyEvent.uChar.UnicodeChar = L'\r';
    }
    DWORD written = 0;
    ::WriteConsoleInputW(PromptInput, enter, 2, &written);
    return TRUE;
}

// The first line of a handle, a byte at a time so that nothing after it is
// taken from a shared standard input.
Line ReadFirstLine(HANDLE input) {
    FirstLine line;
    for (;;) {
        char byte = 0;
        DWORD got = 0;
        if (!::ReadFile(input, &byte, 1, &got, nullptr)) {
            const DWORD code = ::GetLastError();
            if (code != ERROR_BROKEN_PIPE && code != ERROR_HANDLE_EOF) return {std::nullopt, SystemReason(code)};
            got = 0;
        }
        if (std::optional<Line> whole = line.Take(got > 0, byte)) return *whole;
    }
}

// A console gives characters, not bytes: read as UTF-16, handed on as UTF-8.
Line ReadConsoleLine(HANDLE console) {
    std::wstring typed;
    for (;;) {
        wchar_t character;
        DWORD got = 0;
        if (!::ReadConsoleW(console, &character, 1, &got, nullptr)) {
            const DWORD code = ::GetLastError();
            if (code == ERROR_OPERATION_ABORTED) PromptInterrupted.store(true);
            return {std::nullopt, SystemReason(code)};
        }
        if (PromptInterrupted.load()) break;
        if (got == 0 || character == L'\n') break;
        if (character == L'\r') continue;
        if (typed.size() >= MaxLineBytes) return {std::nullopt, LineTooLong()};
        typed += character;
    }
    return {QString::fromStdWString(typed).toUtf8(), {}};
}

}  // namespace

Line ReadFromStandardInput() {
    const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
    DWORD saved = 0;
    if (!::GetConsoleMode(input, &saved)) return ReadFirstLine(input);
    PromptInterrupted.store(false);
    PromptInput = input;
    ::SetConsoleCtrlHandler(NotePromptInterruption, TRUE);
    ::SetConsoleMode(input,
                     (saved | ENABLE_LINE_INPUT | ENABLE_PROCESSED_INPUT) & ~static_cast<DWORD>(ENABLE_ECHO_INPUT));
    SayRaw(QStringLiteral("Пароль: "));
    Line line = ReadConsoleLine(input);
    ::SetConsoleMode(input, saved);
    ::SetConsoleCtrlHandler(NotePromptInterruption, FALSE);
    SayRaw(QStringLiteral("\n"));
    if (PromptInterrupted.load()) {
        ::FlushConsoleInputBuffer(input);  // what was typed, and the Enter put there
        return {std::nullopt, QStringLiteral("прервано"), true};
    }
    return line;
}

// Only its first line is read, however long the file.
Line ReadFromFile(const QByteArray& path) {
    files::RegularFile file;
    if (std::optional<Line> refused = OpenPasswordFile(file, path)) return *refused;
    if (file.WhoMayRead() != files::Privacy::OwnerOnly)
        return {std::nullopt, QStringLiteral("файл лежит не в вашей папке пользователя (%1), и его могут читать другие "
                                             "пользователи; положите его туда")
                                  .arg(qEnvironmentVariable("USERPROFILE"))};
    return ReadFirstLine(reinterpret_cast<HANDLE>(::_get_osfhandle(file.Descriptor())));
}

}  // namespace password_reading
