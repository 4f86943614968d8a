// On Windows a file's error keeps the Windows code it came from, for the text.
#include "file_errors.h"
#include "windows_file_errors.h"

#include <os_error_text.h>
#include <system_errors.h>

namespace files {
namespace {

thread_local DWORD LastCode = 0;

}  // namespace

int FromWindowsCode(DWORD code) {
    LastCode = code;
    return errors::FromWindows(code);
}

int LastWindowsError() { return FromWindowsCode(::GetLastError()); }

void ForgetWindowsCode() { LastCode = 0; }

unsigned long LastNativeError() { return LastCode; }

// An error that came from no Windows code (a file over the bound) has no
// Windows number to give: its words and its own name stay.
std::string ErrorText(int error) {
    if (LastCode != 0 && errors::FromWindows(LastCode) == error) return errors::WindowsErrorText(error, LastCode);
    return errors::OsErrorText(error);
}

}  // namespace files
