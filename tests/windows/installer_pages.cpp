// The installer's pages clicked through as a user clicks them: SETUP.exe
// started with no option, each page's texts read, "Установить" pressed on
// the folder page, the finish page's "run the program" box found ticked and
// cleared, then "Готово". Each page's texts go to the standard output, for
// the caller to check; a page that never comes, a run box not ticked or an
// installer that fails ends it with 1. Whether a text fits its place is not
// measured here: the controls' fonts belong to the installer's process and
// cannot be read from another.
//
//   installer_pages SETUP.exe
#include <wide_text.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int NextButton = 1;  // "Установить", "Далее", "Готово"

DWORD installer = 0;
bool failed = false;

using text::Utf8;

std::wstring Text(HWND window) {
    wchar_t text[1024] = {};
    ::GetWindowTextW(window, text, 1024);
    return text;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    return name;
}

// The installer's visible top-level window.
HWND InstallerWindow() {
    HWND found = nullptr;
    ::EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            DWORD process = 0;
            ::GetWindowThreadProcessId(window, &process);
            if (process != installer || !::IsWindowVisible(window) || ::GetWindow(window, GW_OWNER)) return TRUE;
            *reinterpret_cast<HWND*>(data) = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// The visible control with this ID anywhere in the installer's window.
HWND Control(HWND top, int id) {
    struct Search {
        int id;
        HWND found;
    } search{id, nullptr};
    ::EnumChildWindows(
        top,
        [](HWND window, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(data);
            if (::GetDlgCtrlID(window) != s.id || !::IsWindowVisible(window)) return TRUE;
            s.found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool IsCheckbox(HWND control) {
    return ClassOf(control) == L"Button" && (::GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK) == BS_AUTOCHECKBOX;
}

// The visible check box anywhere in the installer's window: on the finish
// page, "run the program".
HWND Checkbox(HWND top) {
    HWND found = nullptr;
    ::EnumChildWindows(
        top,
        [](HWND window, LPARAM data) -> BOOL {
            if (!::IsWindowVisible(window) || !IsCheckbox(window)) return TRUE;
            *reinterpret_cast<HWND*>(data) = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// Every text of the page: its static texts and check boxes, one a line.
void ReadPage(HWND top, const char* page) {
    std::printf("== %s: %s\n", page, Utf8(Text(top)).c_str());
    std::vector<HWND> controls;
    ::EnumChildWindows(
        top,
        [](HWND window, LPARAM data) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&controls));
    for (HWND control : controls) {
        const std::wstring kind = ClassOf(control);
        const std::wstring text = Text(control);
        if (!::IsWindowVisible(control) || text.empty()) continue;
        if (kind != L"Static" && !IsCheckbox(control)) continue;
        std::printf("%s\n", Utf8(text).c_str());
    }
    std::fflush(stdout);
}

// Waits up to SECONDS for the installer's window to show what SHOWN finds.
template <class Shown>
HWND AwaitPage(Shown shown, int seconds) {
    for (int i = 0; i < seconds * 10; ++i, ::Sleep(100)) {
        const HWND top = InstallerWindow();
        if (top && shown(top)) {
            ::Sleep(500);  // the page drawn in full
            return top;
        }
    }
    return nullptr;
}

void Press(HWND top, int id) {
    const HWND button = Control(top, id);
    ::PostMessageW(top, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: installer_pages SETUP.exe\n");
        return 2;
    }
    std::string command = std::string("\"") + argv[1] + "\"";
    STARTUPINFOA start{};
    start.cb = sizeof start;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start, &process)) {
        std::printf("FAIL: the installer did not start (error %lu)\n", ::GetLastError());
        return 1;
    }
    installer = process.dwProcessId;

    // The folder page comes first: there is no welcome page.
    HWND top = AwaitPage([](HWND window) { return Control(window, NextButton); }, 120);
    if (!top) {
        std::printf("FAIL: no installer window\n");
        return 1;
    }
    ReadPage(top, "folder");
    Press(top, NextButton);

    top = AwaitPage(Checkbox, 300);
    if (!top) {
        std::printf("FAIL: no finish page with its \"run the program\" box\n");
        return 1;
    }
    ReadPage(top, "finish");
    const HWND run = Checkbox(top);
    if (::SendMessageW(run, BM_GETCHECK, 0, 0) != BST_CHECKED) {
        std::printf("FAIL: \"run the program\" is not ticked\n");
        failed = true;
    }
    ::SendMessageW(run, BM_SETCHECK, BST_UNCHECKED, 0);
    Press(top, NextButton);

    DWORD code = 1;
    if (::WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0 ||
        !::GetExitCodeProcess(process.hProcess, &code) || code != 0) {
        std::printf("FAIL: the installer did not end well (%lu)\n", code);
        return 1;
    }
    return failed ? 1 : 0;
}
