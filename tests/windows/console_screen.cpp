// What the console this program runs in shows: each row of its screen buffer
// down to the cursor, blanks at the ends dropped, written as UTF-8 lines into
// the file named by its argument. user_path_test.sh runs it after
// fplogo-cli.exe in the same console, to read the progress line as a person
// sees it there, escape sequences shown raw included.
#include <wide_text.h>
#include <windows.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: console_screen OUTPUT_FILE\n");
        return 2;
    }
    const HANDLE screen = ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        nullptr, OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (screen == INVALID_HANDLE_VALUE || !::GetConsoleScreenBufferInfo(screen, &info)) {
        std::fprintf(stderr, "console_screen: no console (error %lu)\n", ::GetLastError());
        return 1;
    }
    std::wstring shown;
    std::wstring row(static_cast<size_t>(info.dwSize.X), L' ');
    for (SHORT y = 0; y <= info.dwCursorPosition.Y; ++y) {
        DWORD read = 0;
        ::ReadConsoleOutputCharacterW(screen, row.data(), static_cast<DWORD>(row.size()), COORD{0, y}, &read);
        std::wstring line = row.substr(0, read);
        line.erase(line.find_last_not_of(L' ') + 1);
        shown += line + L'\n';
    }
    const std::string bytes = text::Utf8(shown);
    FILE* out = std::fopen(argv[1], "wb");
    if (!out) return 1;
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    return std::fclose(out) == 0 ? 0 : 1;
}
