// os_error_text.h — the operating system's error numbers in Russian words,
// for every message a person reads: the window's, fplogo-cli's and the
// settings warnings. One table, so that one error reads the same everywhere.
//
// The text is lower case, without a full stop, and ends with the error's
// symbolic name in brackets ("нет такого файла или папки (ENOENT)"), so that
// it fits inside a sentence and can still be looked up. An error number the
// table does not know reads "ошибка системы (<number>)".
#pragma once

#include <string>

// errnum in Russian, UTF-8.
std::string OsErrorText(int errnum);
