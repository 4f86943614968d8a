// What fplogo-cli tells the person on Windows: on a console, UTF-16 through
// WriteConsoleW, whatever the console's code page; redirected to a file or a
// pipe, UTF-8 bytes, as everywhere.
#include "say.h"

#include <windows.h>

#include <cstdio>

void SayRaw(const QString& text) {
    const HANDLE error = ::GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0;
    if (::GetConsoleMode(error, &mode)) {
        std::fflush(stderr);
        DWORD written = 0;
        ::WriteConsoleW(error, text.utf16(), static_cast<DWORD>(text.size()), &written, nullptr);
        return;
    }
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

void Say(const QString& text) { SayRaw(QStringLiteral("fplogo-cli: ") + text + QLatin1Char('\n')); }
