// os_error_text.h — the operating system's error numbers in Russian words,
// for every message a person reads: the window's, fplogo-cli's and the
// settings warnings. One table, so that one error reads the same everywhere.
//
// The text is lower case, without a full stop, and ends with the error's
// symbolic name in brackets ("нет такого файла или папки (ENOENT)"), so that
// it fits inside a sentence and can still be looked up. An error number the
// table does not know reads "ошибка системы (<number>)". The project's own
// codes (system_errors.h) are in the same table.
#pragma once

#include <string>

namespace errors {

// errnum in Russian, UTF-8.
std::string OsErrorText(int errnum);

// The words alone, without the name in brackets ("ошибка системы" for a
// number the table does not know): for a sentence that gives the name, or a
// system's own number, elsewhere.
std::string OsErrorWords(int errnum);

// A failure on Windows: the words of ERRNUM, the number space's code, with the
// Windows code it came from in brackets ("доступ запрещён (ошибка Windows 5)").
std::string WindowsErrorText(int errnum, unsigned long windowsCode);

}  // namespace errors
