// On POSIX a file's error number is the system's own errno.
#include "file_errors.h"

#include <os_error_text.h>

namespace files {

unsigned long LastNativeError() { return 0; }

std::string ErrorText(int error) { return errors::OsErrorText(error); }

}  // namespace files
