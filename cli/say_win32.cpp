// What fplogo-cli tells the person on Windows: on a console, UTF-16 through
// WriteConsoleW, whatever the console's code page; redirected to a file or a
// pipe, UTF-8 bytes, as everywhere.
#include "say.h"

#include <windows.h>

#include <cstdio>

namespace {

const QString EraseToLineEnd = QStringLiteral("\033[K");

// The rest of the line blanked by hand, without moving the cursor. A console
// is not trusted with the escape sequence: one older than Windows 10 does not
// know it, and one may take the switch to escape sequences and still show
// them raw (Wine's console does).
void EraseRestOfLine(HANDLE console) {
    CONSOLE_SCREEN_BUFFER_INFO screen;
    if (!::GetConsoleScreenBufferInfo(console, &screen)) return;
    const SHORT left = static_cast<SHORT>(screen.dwSize.X - screen.dwCursorPosition.X);
    if (left <= 0) return;
    DWORD blanked = 0;
    ::FillConsoleOutputCharacterW(console, L' ', static_cast<DWORD>(left), screen.dwCursorPosition, &blanked);
}

// True when the text went to a console.
bool ToConsole(DWORD stream, FILE* file, const QString& text) {
    const HANDLE handle = ::GetStdHandle(stream);
    DWORD mode = 0;
    if (!::GetConsoleMode(handle, &mode)) return false;
    std::fflush(file);
    QString shown = text;
    const bool erase = shown.endsWith(EraseToLineEnd);
    shown.remove(EraseToLineEnd);
    DWORD written = 0;
    ::WriteConsoleW(handle, shown.utf16(), static_cast<DWORD>(shown.size()), &written, nullptr);
    if (erase) EraseRestOfLine(handle);
    return true;
}

}  // namespace

void SayRaw(const QString& text) {
    if (ToConsole(STD_ERROR_HANDLE, stderr, text)) return;
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

void WriteOut(const QByteArray& bytes) {
    if (ToConsole(STD_OUTPUT_HANDLE, stdout, QString::fromUtf8(bytes))) return;
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
}

void Say(const QString& text) { SayRaw(QStringLiteral("fplogo-cli: ") + text + QLatin1Char('\n')); }
