// What fplogo-cli tells the person on Windows: on a console, UTF-16 through
// WriteConsoleW, whatever the console's code page; redirected to a file or a
// pipe, UTF-8 bytes, as everywhere.
#include "say.h"

#include <windows.h>

#include <cstdio>

namespace {

// True when the text went to a console.
bool ToConsole(DWORD stream, FILE* file, const QString& text) {
    const HANDLE handle = ::GetStdHandle(stream);
    DWORD mode = 0;
    if (!::GetConsoleMode(handle, &mode)) return false;
    std::fflush(file);
    DWORD written = 0;
    ::WriteConsoleW(handle, text.utf16(), static_cast<DWORD>(text.size()), &written, nullptr);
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
