// file_errors.h — a file's failure in the operator's words, in the form of
// the system it happened on. The readers and the writer return numbers of
// the one space (system_errors.h); on Windows each keeps the Windows code it
// turned into that number, so that the text names the code the system gave,
// as a port's failure does: "нет такого файла или папки (ошибка Windows 2)".
// On POSIX the number is the system's own: "… (ENOENT)".
#pragma once

#include <string>

namespace files {

// The system's own code behind the last error RegularFile::Open, ReadAt or
// WriteWhole returned on this thread: a Windows code (GetLastError) on
// Windows, 0 when the error came from no system code (a folder, a file too
// long); the errno itself on POSIX.
unsigned long LastNativeError();

// ERROR, just returned by RegularFile::Open, ReadAt or WriteWhole, for a
// person (UTF-8, lower case, no full stop).
std::string ErrorText(int error);

}  // namespace files
