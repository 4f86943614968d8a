// windows_file_errors.h — the Windows file backends' edge: a Windows code
// turned into the one number space, the code kept for the text.
#pragma once

#include <windows.h>

namespace files {

// CODE in the one number space; remembered as this thread's last code.
int FromWindowsCode(DWORD code);
// GetLastError's code, the same way.
int LastWindowsError();
// Forgets the last code: the next error comes from no Windows code unless
// one is given.
void ForgetWindowsCode();

}  // namespace files
