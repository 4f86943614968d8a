// Windows names its ports itself and keeps the settings in known folders; the
// title bar shows the icon at 16 px, the taskbar and Alt-Tab larger: every
// size of the program's .ico.
#include "system_help.h"

#include <settings.h>

#include <windows.h>

#include <cstdio>
#include <string>

std::string PortHelp() {
    return "Порты COM1..COM8: переменная FPLOGO_COMn, строка COMn= в " + settings::UserFileAsWritten() +
           ",\n"
           "иначе \\\\.\\COMn. Без окна: fplogo-cli --help.\n"
           "Руководство: guide\\guide.html в папке программы.\n";
}

namespace {

std::wstring Wide(const std::string& text) {
    const int size = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

}  // namespace

void WriteHelp(const std::string& text) {
    // Redirected to a file or a pipe: UTF-8 bytes, as fplogo-cli writes them.
    const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (out != nullptr && out != INVALID_HANDLE_VALUE && ::GetFileType(out) != FILE_TYPE_UNKNOWN &&
        !::GetConsoleMode(out, &mode)) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
        return;
    }
    // Typed in a console: a window program has none of its own, so the text
    // goes to the one it was typed in, as UTF-16, whatever its code page.
    if (!::GetConsoleMode(out, &mode) && !::AttachConsole(ATTACH_PARENT_PROCESS)) return;
    const HANDLE console = ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                         nullptr, OPEN_EXISTING, 0, nullptr);
    if (console == INVALID_HANDLE_VALUE) return;
    // The prompt was written when the window program started: the text
    // begins on a line of its own.
    const std::wstring wide = L"\r\n" + Wide(text);
    DWORD written = 0;
    ::WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    ::CloseHandle(console);
}

const char* const WindowIcon = ":/icons/fplogo.ico";
